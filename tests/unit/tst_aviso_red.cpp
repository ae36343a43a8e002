// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// When the network counts as back, from the reachabilities the system
// reports, the queries that found no network and the wake-ups, without a
// system behind them; on Windows, also from the system itself.
#include "system/aviso_red.h"

#include <QSignalSpy>
#include <QTest>

using Alcance = QNetworkInformation::Reachability;

namespace {

constexpr int ASENTAMIENTO_MS = 100;

// What AvisoRed hears: a reachability the system reports, a query that found
// no network, or the machine waking up.
enum class Suceso { EnLinea, SinRed, Desconocido, Local, Sitio, Falla, Despierta };
using Rafaga = QList<Suceso>;

void ocurrir(AvisoRed &aviso, Suceso suceso)
{
    switch (suceso) {
    case Suceso::EnLinea:
        return aviso.alcance_cambiado(Alcance::Online);
    case Suceso::SinRed:
        return aviso.alcance_cambiado(Alcance::Disconnected);
    case Suceso::Desconocido:
        return aviso.alcance_cambiado(Alcance::Unknown);
    case Suceso::Local:
        return aviso.alcance_cambiado(Alcance::Local);
    case Suceso::Sitio:
        return aviso.alcance_cambiado(Alcance::Site);
    case Suceso::Falla:
        return aviso.consulta_sin_red();
    case Suceso::Despierta:
        return aviso.despertado();
    }
}

} // namespace

class TstAvisoRed : public QObject
{
    Q_OBJECT

private slots:
    void vuelta_de_la_red_data();
    void vuelta_de_la_red();
    void espera_a_que_se_asiente();
#ifdef Q_OS_WIN
    void red_de_windows();
#endif
};

// Each burst comes at once; between bursts the settling time passes.
void TstAvisoRed::vuelta_de_la_red_data()
{
    QTest::addColumn<QList<Rafaga>>("rafagas");
    QTest::addColumn<int>("avisos");

    const Suceso en_linea = Suceso::EnLinea;
    const Suceso sin_red = Suceso::SinRed;
    const Suceso falla = Suceso::Falla;
    const Suceso despierta = Suceso::Despierta;
    Rafaga tormenta;
    for (int i = 0; i < 10; ++i)
        tormenta << (i % 2 ? en_linea : sin_red);

    QTest::newRow("online from the start") << QList<Rafaga>{{en_linea}} << 0;
    QTest::newRow("offline from the start") << QList<Rafaga>{{sin_red}} << 0;
    QTest::newRow("unknown from the start, then online")
        << QList<Rafaga>{{Suceso::Desconocido}, {en_linea}} << 1;
    QTest::newRow("offline and back") << QList<Rafaga>{{en_linea}, {sin_red}, {en_linea}} << 1;
    QTest::newRow("local network, then online") << QList<Rafaga>{{Suceso::Local}, {en_linea}} << 1;
    QTest::newRow("site, then online") << QList<Rafaga>{{Suceso::Sitio}, {en_linea}} << 1;
    QTest::newRow("online again without a loss")
        << QList<Rafaga>{{en_linea}, {en_linea}, {en_linea}} << 0;
    QTest::newRow("back and gone before it settles")
        << QList<Rafaga>{{en_linea}, {sin_red, en_linea, sin_red}} << 0;
    QTest::newRow("a storm of ten changes") << QList<Rafaga>{{en_linea}, tormenta} << 1;
    QTest::newRow("back twice, well apart")
        << QList<Rafaga>{{en_linea}, {sin_red}, {en_linea}, {sin_red}, {en_linea}} << 2;

    // Queries that found no network.
    QTest::newRow("a wake-up's query fails while the system still says online")
        << QList<Rafaga>{{en_linea}, {despierta, falla}} << 1;
    QTest::newRow("failing again in the same spell online waits for the system")
        << QList<Rafaga>{{en_linea}, {falla}, {falla}, {falla}} << 1;
    QTest::newRow("each wake-up gives its failed query a return")
        << QList<Rafaga>{{en_linea}, {falla}, {despierta, falla}, {despierta, falla}} << 3;
    QTest::newRow("an outage the system reports gives one more")
        << QList<Rafaga>{{en_linea}, {falla}, {sin_red}, {en_linea}, {falla}} << 3;
    QTest::newRow("offline before the sleep, failed at the wake-up, back after it")
        << QList<Rafaga>{{en_linea}, {sin_red}, {despierta, falla}, {en_linea}} << 1;
    QTest::newRow("failed while offline: the return alone brings the query")
        << QList<Rafaga>{{en_linea}, {sin_red}, {falla}, {en_linea}} << 1;
    QTest::newRow("failed while the return settles: that return is its query")
        << QList<Rafaga>{{sin_red}, {en_linea, falla}} << 1;
    QTest::newRow("failed while the return settles, and once more after it")
        << QList<Rafaga>{{sin_red}, {en_linea, falla}, {falla}} << 2;
    QTest::newRow("gone again before the retry settles")
        << QList<Rafaga>{{en_linea}, {falla, sin_red}} << 0;
    QTest::newRow("a wake-up alone brings nothing") << QList<Rafaga>{{en_linea}, {despierta}} << 0;
    QTest::newRow("where the system says nothing, a failure brings nothing")
        << QList<Rafaga>{{falla}, {despierta, falla}} << 0;
}

void TstAvisoRed::vuelta_de_la_red()
{
    QFETCH(QList<Rafaga>, rafagas);
    QFETCH(int, avisos);

    AvisoRed aviso(ASENTAMIENTO_MS);
    QSignalSpy vueltas(&aviso, &AvisoRed::red_recuperada);
    for (const Rafaga &rafaga : rafagas) {
        for (const Suceso suceso : rafaga)
            ocurrir(aviso, suceso);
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

#ifdef Q_OS_WIN
// The Network List Manager's backend loads beside the program and says where
// the machine stands; its changes cannot be made to happen here (under Wine
// they never come), but a query that fails while it says online must bring
// a return, which proves its word reached AvisoRed.
void TstAvisoRed::red_de_windows()
{
    AvisoRed aviso(ASENTAMIENTO_MS);
    QSignalSpy vueltas(&aviso, &AvisoRed::red_recuperada);
    aviso.seguir_al_sistema();

    const QNetworkInformation *sistema = QNetworkInformation::instance();
    QVERIFY(sistema);
    QCOMPARE(sistema->backendName(), QStringLiteral("networklistmanager"));
    QCOMPARE(sistema->reachability(), Alcance::Online);
    aviso.consulta_sin_red();
    QVERIFY(vueltas.wait(10 * ASENTAMIENTO_MS));
}
#endif

QTEST_GUILESS_MAIN(TstAvisoRed)
#include "tst_aviso_red.moc"
