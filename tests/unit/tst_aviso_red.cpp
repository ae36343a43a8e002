// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// When the network counts as back, from the reachabilities the system
// reports, without a system behind them.
#include "system/aviso_red.h"

#include <QSignalSpy>
#include <QTest>

using Alcance = QNetworkInformation::Reachability;
using Cambios = QList<Alcance>;

namespace {

constexpr int ASENTAMIENTO_MS = 100;

} // namespace

class TstAvisoRed : public QObject
{
    Q_OBJECT

private slots:
    void vuelta_de_la_red_data();
    void vuelta_de_la_red();
    void espera_a_que_se_asiente();
    void lectura_tardia_data();
    void lectura_tardia();
};

// Each burst comes at once; between bursts the settling time passes.
void TstAvisoRed::vuelta_de_la_red_data()
{
    QTest::addColumn<QList<Cambios>>("rafagas");
    QTest::addColumn<int>("avisos");

    const Alcance en_linea = Alcance::Online;
    const Alcance sin_red = Alcance::Disconnected;
    Cambios tormenta;
    for (int i = 0; i < 10; ++i)
        tormenta << (i % 2 ? en_linea : sin_red);

    QTest::newRow("online from the start") << QList<Cambios>{{en_linea}} << 0;
    QTest::newRow("offline from the start") << QList<Cambios>{{sin_red}} << 0;
    QTest::newRow("unknown from the start, then online")
        << QList<Cambios>{{Alcance::Unknown}, {en_linea}} << 1;
    QTest::newRow("offline and back") << QList<Cambios>{{en_linea}, {sin_red}, {en_linea}} << 1;
    QTest::newRow("local network, then online")
        << QList<Cambios>{{Alcance::Local}, {en_linea}} << 1;
    QTest::newRow("site, then online") << QList<Cambios>{{Alcance::Site}, {en_linea}} << 1;
    QTest::newRow("online again without a loss")
        << QList<Cambios>{{en_linea}, {en_linea}, {en_linea}} << 0;
    QTest::newRow("back and gone before it settles")
        << QList<Cambios>{{en_linea}, {sin_red, en_linea, sin_red}} << 0;
    QTest::newRow("a storm of ten changes") << QList<Cambios>{{en_linea}, tormenta} << 1;
    QTest::newRow("back twice, well apart")
        << QList<Cambios>{{en_linea}, {sin_red}, {en_linea}, {sin_red}, {en_linea}} << 2;
}

void TstAvisoRed::vuelta_de_la_red()
{
    QFETCH(QList<Cambios>, rafagas);
    QFETCH(int, avisos);

    AvisoRed aviso(ASENTAMIENTO_MS);
    QSignalSpy vueltas(&aviso, &AvisoRed::red_recuperada);
    for (const Cambios &rafaga : rafagas) {
        for (const Alcance alcance : rafaga)
            aviso.alcance_cambiado(alcance);
        QTest::qWait(3 * ASENTAMIENTO_MS);
    }

    QCOMPARE(vueltas.size(), avisos);
}

// The network is usable a moment after it says so, not at once.
void TstAvisoRed::espera_a_que_se_asiente()
{
    AvisoRed aviso(ASENTAMIENTO_MS);
    QSignalSpy vueltas(&aviso, &AvisoRed::red_recuperada);
    aviso.alcance_cambiado(Alcance::Disconnected);
    aviso.alcance_cambiado(Alcance::Online);
    QCoreApplication::processEvents();

    QCOMPARE(vueltas.size(), 0);
    QVERIFY(vueltas.wait(10 * ASENTAMIENTO_MS));
}

// The state read at the start answers after the changes that came meanwhile,
// which are newer: it only counts when nothing came before it.
void TstAvisoRed::lectura_tardia_data()
{
    QTest::addColumn<Cambios>("antes"); // changes that came before the answer
    QTest::addColumn<Alcance>("leido");
    QTest::addColumn<Cambios>("despues");
    QTest::addColumn<int>("avisos");

    const Alcance en_linea = Alcance::Online;
    const Alcance sin_red = Alcance::Disconnected;

    QTest::newRow("read offline, then back") << Cambios{} << sin_red << Cambios{en_linea} << 1;
    QTest::newRow("read online") << Cambios{} << en_linea << Cambios{} << 0;
    QTest::newRow("read online, then lost and back")
        << Cambios{} << en_linea << Cambios{sin_red, en_linea} << 1;
    QTest::newRow("lost before an older online answer: no return")
        << Cambios{sin_red} << en_linea << Cambios{} << 0;
    QTest::newRow("lost and back before an older offline answer: still back")
        << Cambios{sin_red, en_linea} << sin_red << Cambios{} << 1;
}

void TstAvisoRed::lectura_tardia()
{
    QFETCH(Cambios, antes);
    QFETCH(Alcance, leido);
    QFETCH(Cambios, despues);
    QFETCH(int, avisos);

    AvisoRed aviso(ASENTAMIENTO_MS);
    QSignalSpy vueltas(&aviso, &AvisoRed::red_recuperada);
    for (const Alcance alcance : antes)
        aviso.alcance_cambiado(alcance);
    aviso.alcance_leido(leido);
    for (const Alcance alcance : despues)
        aviso.alcance_cambiado(alcance);
    QTest::qWait(3 * ASENTAMIENTO_MS);

    QCOMPARE(vueltas.size(), avisos);
}

QTEST_GUILESS_MAIN(TstAvisoRed)
#include "tst_aviso_red.moc"
