// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// When the network counts as back, from the reachabilities the system
// reports, the queries that found no network and the wake-ups, without a
// system behind them.
#include "system/aviso_red.h"

#include <QSignalSpy>
#include <QTest>

using Alcance = QNetworkInformation::Reachability;
using Cambios = QList<Alcance>;

namespace {

constexpr int ASENTAMIENTO_MS = 100;
// Within the time between two bursts.
constexpr int REINTENTO_MS = 2 * ASENTAMIENTO_MS;

// What AvisoRed hears: reachabilities, a query that found no network, or the
// machine waking up.
enum class Suceso { EnLinea, Local, Sitio, SinRed, Falla, Despierta };
using Sucesos = QList<Suceso>;

void ocurrir(AvisoRed &aviso, Suceso suceso)
{
    switch (suceso) {
    case Suceso::EnLinea:
        return aviso.alcance_cambiado(Alcance::Online);
    case Suceso::Local:
        return aviso.alcance_cambiado(Alcance::Local);
    case Suceso::Sitio:
        return aviso.alcance_cambiado(Alcance::Site);
    case Suceso::SinRed:
        return aviso.alcance_cambiado(Alcance::Disconnected);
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
    void consulta_sin_red_data();
    void consulta_sin_red();
    void espera_a_que_se_asiente();
    void lectura_tardia_data();
    void lectura_tardia();
#ifdef Q_OS_WIN
    // Linux follows NetworkManager on the system bus instead (tests/sistema).
    void sistema_de_windows();
#endif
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

    AvisoRed aviso(ASENTAMIENTO_MS, REINTENTO_MS);
    QSignalSpy vueltas(&aviso, &AvisoRed::red_recuperada);
    for (const Cambios &rafaga : rafagas) {
        for (const Alcance alcance : rafaga)
            aviso.alcance_cambiado(alcance);
        QTest::qWait(3 * ASENTAMIENTO_MS);
    }

    QCOMPARE(vueltas.size(), avisos);
}

// A query that found no network is owed a return; each burst comes at once,
// and between bursts the settling time and the wake-up's delay pass.
void TstAvisoRed::consulta_sin_red_data()
{
    QTest::addColumn<QList<Sucesos>>("rafagas");
    QTest::addColumn<int>("avisos");

    const Suceso en_linea = Suceso::EnLinea;
    const Suceso local = Suceso::Local;
    const Suceso sitio = Suceso::Sitio;
    const Suceso sin_red = Suceso::SinRed;
    const Suceso falla = Suceso::Falla;
    const Suceso despierta = Suceso::Despierta;
    Sucesos tormenta;
    Sucesos tormenta_en_linea;
    for (int i = 0; i < 10; ++i) {
        tormenta << (i % 2 ? local : sin_red);
        tormenta_en_linea << (i % 2 ? en_linea : sin_red);
    }

    QTest::newRow("a wake-up's query fails while the system still says online")
        << QList<Sucesos>{{en_linea}, {despierta, falla}} << 1;
    QTest::newRow("failing again in the same spell online waits for the system")
        << QList<Sucesos>{{en_linea}, {falla}, {falla}, {falla}} << 1;
    QTest::newRow("each wake-up gives its failed query a return")
        << QList<Sucesos>{{en_linea}, {falla}, {despierta, falla}, {despierta, falla}} << 3;
    QTest::newRow("an outage the system reports gives one more")
        << QList<Sucesos>{{en_linea}, {falla}, {sin_red}, {en_linea}, {falla}} << 3;
    // The wake-up's delay, then the return.
    QTest::newRow("offline before the sleep, failed at the wake-up, back after it")
        << QList<Sucesos>{{en_linea}, {sin_red}, {despierta, falla}, {en_linea}} << 2;
    QTest::newRow("failed while offline: the return alone brings the query")
        << QList<Sucesos>{{en_linea}, {sin_red}, {falla}, {en_linea}} << 1;
    QTest::newRow("failed while the return settles: that return is its query")
        << QList<Sucesos>{{sin_red}, {en_linea, falla}} << 1;
    QTest::newRow("failed while the return settles, and once more after it")
        << QList<Sucesos>{{sin_red}, {en_linea, falla}, {falla}} << 2;
    QTest::newRow("gone again before the retry settles")
        << QList<Sucesos>{{en_linea}, {falla, sin_red}} << 0;
    QTest::newRow("a wake-up alone brings nothing") << QList<Sucesos>{{en_linea}, {despierta}} << 0;
    QTest::newRow("where the system says nothing, a wake-up's failure is asked again")
        << QList<Sucesos>{{falla}, {despierta, falla}} << 1;

    // Windows says local or site where its own internet probe fails, while
    // HTTPS to the service works.
    QTest::newRow("failed while offline, then a local network")
        << QList<Sucesos>{{sin_red}, {falla}, {local}} << 1;
    QTest::newRow("failed on a local network, then a site")
        << QList<Sucesos>{{local}, {falla}, {sitio}} << 1;
    QTest::newRow("failed on a site, gone, then back to the site")
        << QList<Sucesos>{{sitio}, {falla}, {sin_red}, {sitio}} << 1;
    QTest::newRow("one return per failure: local, then site, then online")
        << QList<Sucesos>{{sin_red}, {falla}, {local}, {sitio}, {en_linea}} << 2;
    QTest::newRow("a local network without a failed query brings nothing")
        << QList<Sucesos>{{sin_red}, {local}, {sitio}} << 0;
    QTest::newRow("failed, then a storm of ten changes to and from a local network")
        << QList<Sucesos>{{sin_red}, {falla}, tormenta} << 1;

    // Asked again after a delay, whatever the system says, once per wake-up;
    // a return that comes first brings the query instead.
    QTest::newRow("a wake-up's query fails on a local network")
        << QList<Sucesos>{{local}, {despierta, falla}} << 1;
    QTest::newRow("a wake-up's query fails, and its return comes at once")
        << QList<Sucesos>{{sin_red}, {despierta, falla, local}} << 1;
    QTest::newRow("a wake-up's query fails, then a storm: its delay and one return")
        << QList<Sucesos>{{sin_red}, {despierta, falla}, tormenta_en_linea} << 2;
    QTest::newRow("a wake-up's query fails, then a storm before its delay")
        << QList<Sucesos>{{sin_red}, Sucesos{despierta, falla} + tormenta_en_linea} << 1;
    QTest::newRow("a failure long after the wake-up is no wake-up's")
        << QList<Sucesos>{{local}, {despierta}, {falla}} << 0;
}

void TstAvisoRed::consulta_sin_red()
{
    QFETCH(QList<Sucesos>, rafagas);
    QFETCH(int, avisos);

    AvisoRed aviso(ASENTAMIENTO_MS, REINTENTO_MS);
    QSignalSpy vueltas(&aviso, &AvisoRed::red_recuperada);
    for (const Sucesos &rafaga : rafagas) {
        for (const Suceso suceso : rafaga)
            ocurrir(aviso, suceso);
        QTest::qWait(3 * ASENTAMIENTO_MS);
    }

    QCOMPARE(vueltas.size(), avisos);
}

// The network is usable a moment after it says so, not at once.
void TstAvisoRed::espera_a_que_se_asiente()
{
    AvisoRed aviso(ASENTAMIENTO_MS, REINTENTO_MS);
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

    AvisoRed aviso(ASENTAMIENTO_MS, REINTENTO_MS);
    QSignalSpy vueltas(&aviso, &AvisoRed::red_recuperada);
    for (const Alcance alcance : antes)
        aviso.alcance_cambiado(alcance);
    aviso.alcance_leido(leido);
    for (const Alcance alcance : despues)
        aviso.alcance_cambiado(alcance);
    QTest::qWait(3 * ASENTAMIENTO_MS);

    QCOMPARE(vueltas.size(), avisos);
}

#ifdef Q_OS_WIN
// Windows's Network List Manager, through Qt's plugin: it loads, and says
// where the network stands. Under Wine it never reports a change, so that is
// all a test can see there.
void TstAvisoRed::sistema_de_windows()
{
    AvisoRed aviso(ASENTAMIENTO_MS, REINTENTO_MS);
    aviso.seguir_al_sistema();
    const QNetworkInformation *sistema = QNetworkInformation::instance();
    QVERIFY(sistema);
    QCOMPARE(sistema->backendName(), QStringLiteral("networklistmanager"));
    QCOMPARE(sistema->reachability(), Alcance::Online);
}
#endif

QTEST_GUILESS_MAIN(TstAvisoRed)
#include "tst_aviso_red.moc"
