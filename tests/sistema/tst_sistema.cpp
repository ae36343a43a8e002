// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// The window hears the system through the real path: NetworkManager's state
// and logind's signal on a system bus, here a private dbus-daemon with
// sistema_falso playing both services. The network coming back and the
// machine waking up each bring one query; a wake-up whose query found no
// network brings one more when the network is back.
#include "ajustes_prueba.h"
#include "apoyo_ventana.h"
#include "servicio_prueba.h"
#include "window/app_clima.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

constexpr uint NM_CONECTADO = 70;
constexpr uint NM_LOCAL = 50;
constexpr uint NM_DESCONECTADO = 20;
// Short waits, so that the suite runs in seconds.
const Plazos PLAZOS{10'000, 60'000, 60'000, 1'500, 500, 1'000};

// A call to sistema_falso; it returns once the fake has sent its signal, and
// after every subscription this process made before it.
void mandar(const QString &metodo, const QVariant &argumento)
{
    QDBusMessage llamada = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.NetworkManager"), QStringLiteral("/prueba"),
        QStringLiteral("io.github.clima.Prueba"), metodo);
    llamada << argumento;
    const QDBusMessage respuesta = QDBusConnection::systemBus().call(llamada);
    if (respuesta.type() != QDBusMessage::ReplyMessage)
        qFatal("sistema_falso: %s", qPrintable(respuesta.errorMessage()));
}

void estado_red(uint estado)
{
    mandar(QStringLiteral("Estado"), QVariant::fromValue(estado));
}

void dormir(bool antes)
{
    mandar(QStringLiteral("Dormir"), antes);
}

void retener_respuestas(bool retener)
{
    mandar(QStringLiteral("Retener"), retener);
}

} // namespace

class TestSistema : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void vuelta_de_la_red_data();
    void vuelta_de_la_red();
    void despertar_data();
    void despertar();
    void despertar_sin_red_data();
    void despertar_sin_red();
    void aviso_durante_una_consulta_espera_data();
    void aviso_durante_una_consulta_espera();
    void estado_que_tarda_data();
    void estado_que_tarda();

private:
    // A window built against `servicio` and listening to the system.
    std::unique_ptr<AppClima> ventana_atenta();

    QTemporaryDir carpeta_bus;
    QProcess bus;
    QProcess falso;
    std::unique_ptr<CarpetaActual> carpeta;
    std::unique_ptr<ServicioPrueba> servicio;
};

void TestSistema::initTestCase()
{
    const QString dbus_daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (dbus_daemon.isEmpty())
        QSKIP("no dbus-daemon here (Debian's dbus package)");
    confiar_en_ca_prueba();
    QVERIFY(carpeta_bus.isValid());
    // A bus of its own that allows every name, in place of the system's.
    bus.start(dbus_daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                            QStringLiteral("--print-address=1"),
                            QStringLiteral("--address=unix:path=%1/bus").arg(carpeta_bus.path())});
    QVERIFY2(bus.waitForReadyRead(30'000), qPrintable(bus.errorString()));
    const QByteArray direccion = bus.readLine().trimmed();
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", direccion);

    falso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    falso.start(QStringLiteral(SISTEMA_FALSO), {});
    QVERIFY2(falso.waitForReadyRead(30'000), qPrintable(falso.errorString()));
    QCOMPARE(falso.readLine(), QByteArray("listo\n"));
    QVERIFY(QDBusConnection::systemBus().isConnected());
}

void TestSistema::init()
{
    carpeta = std::make_unique<CarpetaActual>();
    servicio = std::make_unique<ServicioPrueba>();
    QVERIFY2(servicio->escuchar(), qPrintable(servicio->error()));
    publicar_plazos(PLAZOS);
    // Every window starts online, and is told so at once.
    retener_respuestas(false);
    estado_red(NM_CONECTADO);
}

void TestSistema::cleanup()
{
    publicar_plazos(Plazos{});
    servicio.reset();
    carpeta.reset();
}

void TestSistema::cleanupTestCase()
{
    for (QProcess *proceso : {&falso, &bus}) {
        proceso->kill();
        proceso->waitForFinished();
    }
}

std::unique_ptr<AppClima> TestSistema::ventana_atenta()
{
    auto ventana = std::make_unique<AppClima>();
    // It starts listening once its first frame is drawn.
    ventana->show();
    if (!QTest::qWaitForWindowExposed(ventana.get()))
        qFatal("the window was never exposed");
    QCoreApplication::processEvents();
    return ventana;
}

void TestSistema::vuelta_de_la_red_data()
{
    QTest::addColumn<QList<uint>>("estados");
    QTest::addColumn<int>("minimo"); // queries after the start-up one
    QTest::addColumn<int>("maximo");

    QList<uint> tormenta;
    for (int i = 0; i < 10; ++i)
        tormenta << (i % 2 ? NM_CONECTADO : NM_DESCONECTADO);

    QTest::newRow("online all along") << QList<uint>{} << 0 << 0;
    QTest::newRow("offline and back") << QList<uint>{NM_DESCONECTADO, NM_CONECTADO} << 1 << 1;
    QTest::newRow("local network, then online") << QList<uint>{NM_LOCAL, NM_CONECTADO} << 1 << 1;
    QTest::newRow("offline and staying so") << QList<uint>{NM_DESCONECTADO} << 0 << 0;
    QTest::newRow("a storm of ten changes") << tormenta << 1 << 2;
}

void TestSistema::vuelta_de_la_red()
{
    QFETCH(QList<uint>, estados);
    QFETCH(int, minimo);
    QFETCH(int, maximo);

    const auto ventana = ventana_atenta();
    QCOMPARE(servicio->peticiones().size(), 1);

    // A change every 150 ms: ten in a second and a half.
    for (const uint estado : estados) {
        estado_red(estado);
        QTest::qWait(150);
    }
    // Long enough for the network to settle and the query to end, twice over.
    QTest::qWait(4 * PLAZOS.asentamiento_red_ms);

    const int consultas = int(servicio->peticiones().size()) - 1;
    QVERIFY2(consultas >= minimo && consultas <= maximo, qPrintable(QString::number(consultas)));
    if (consultas > 0)
        QCOMPARE(estado(*ventana), ESTADO_ACTUALIZADO);
}

void TestSistema::despertar_data()
{
    QTest::addColumn<QList<bool>>("avisos"); // PrepareForSleep's argument, in order
    QTest::addColumn<int>("consultas");      // after the start-up one

    QTest::newRow("going to sleep") << QList<bool>{true} << 0;
    QTest::newRow("asleep and awake") << QList<bool>{true, false} << 1;
    QTest::newRow("awake without a word before") << QList<bool>{false} << 1;
}

void TestSistema::despertar()
{
    QFETCH(QList<bool>, avisos);
    QFETCH(int, consultas);

    const auto ventana = ventana_atenta();
    QTimer *reloj = reloj_de(*ventana);
    QVERIFY(reloj);
    // Time for the ten-minute timer (a minute here) to run down a second.
    QTest::qWait(1'000);
    const int restante_antes = reloj->remainingTime();

    for (const bool antes : avisos)
        dormir(antes);
    QTRY_COMPARE(servicio->peticiones().size(), 1 + consultas);
    const int restante_despues = reloj->remainingTime();
    QTest::qWait(300);

    QCOMPARE(servicio->peticiones().size(), 1 + consultas);
    QCOMPARE(estado(*ventana), ESTADO_ACTUALIZADO);
    // On waking the interval starts again from the query.
    QCOMPARE(restante_despues > restante_antes, consultas > 0);
}

void TestSistema::despertar_sin_red_data()
{
    QTest::addColumn<QList<uint>>("antes");   // NetworkManager's states before the sleep
    QTest::addColumn<QList<uint>>("despues"); // and once the wake-up's query has failed
    QTest::addColumn<int>("consultas");       // after the start-up one

    QTest::newRow("the system still says online")
        << QList<uint>{NM_CONECTADO} << QList<uint>{} << 2;
    QTest::newRow("offline before the sleep, back after the wake-up")
        << QList<uint>{NM_DESCONECTADO} << QList<uint>{NM_CONECTADO} << 2;
    // Windows' word where its own internet probe fails.
    QTest::newRow("offline before the sleep, a local network after the wake-up")
        << QList<uint>{NM_DESCONECTADO} << QList<uint>{NM_LOCAL} << 2;
    // Asked again after a delay all the same, once.
    QTest::newRow("offline before the sleep and staying so")
        << QList<uint>{NM_DESCONECTADO} << QList<uint>{} << 2;
}

// The machine wakes up before its network: the query it brings fails, and the
// network's return, whether the system saw the outage or not, brings another,
// or else the wake-up's delay does.
void TestSistema::despertar_sin_red()
{
    QFETCH(QList<uint>, antes);
    QFETCH(QList<uint>, despues);
    QFETCH(int, consultas);

    const auto ventana = ventana_atenta();
    for (const uint estado : antes)
        estado_red(estado);
    dormir(true);
    Respuesta cortada = Respuesta::j1();
    cortada.falla = Falla::CortarCuerpo;
    servicio->encolar(cortada);
    dormir(false);
    QTRY_COMPARE(estado(*ventana), ESTADO_ERROR_RED);
    for (const uint estado : despues)
        estado_red(estado);

    QTRY_COMPARE(servicio->peticiones().size(), 1 + consultas);
    // Long enough for the network to settle and a query to end, twice over.
    QTest::qWait(4 * PLAZOS.asentamiento_red_ms);
    QCOMPARE(servicio->peticiones().size(), 1 + consultas);
    QCOMPARE(estado(*ventana), consultas > 1 ? ESTADO_ACTUALIZADO : ESTADO_ERROR_RED);
}

void TestSistema::aviso_durante_una_consulta_espera_data()
{
    QTest::addColumn<bool>("red"); // the network comes back; otherwise the machine wakes up

    QTest::newRow("the network comes back") << true;
    QTest::newRow("the machine wakes up") << false;
}

// As a timer tick does: the query waits for the one running and runs after it.
void TestSistema::aviso_durante_una_consulta_espera()
{
    QFETCH(bool, red);

    const auto ventana = ventana_atenta();
    Respuesta lenta = Respuesta::j1();
    lenta.retraso_ms = 3 * PLAZOS.asentamiento_red_ms;
    servicio->encolar(lenta);
    bool avisado = false;
    connect(servicio.get(), &ServicioPrueba::peticion_recibida, this, [&] {
        if (avisado)
            return;
        avisado = true;
        if (red) {
            estado_red(NM_DESCONECTADO);
            estado_red(NM_CONECTADO);
        } else {
            dormir(false);
        }
    });

    boton_actualizar(*ventana)->click();

    QVERIFY(avisado);
    QTRY_COMPARE(servicio->peticiones().size(), 3);
    QTest::qWait(4 * PLAZOS.asentamiento_red_ms);
    QCOMPARE(servicio->peticiones().size(), 3);
    QCOMPARE(estado(*ventana), ESTADO_ACTUALIZADO);
}

void TestSistema::estado_que_tarda_data()
{
    QTest::addColumn<uint>("al_preguntar"); // NetworkManager's state when the window asks
    QTest::addColumn<QList<uint>>("antes"); // changes before the answer comes
    QTest::addColumn<bool>("responde");
    QTest::addColumn<QList<uint>>("despues");
    QTest::addColumn<int>("consultas"); // after the start-up one

    QTest::newRow("answered late: offline, then back")
        << NM_DESCONECTADO << QList<uint>{} << true << QList<uint>{NM_CONECTADO} << 1;
    QTest::newRow("a change before the answer wins over it")
        << NM_CONECTADO << QList<uint>{NM_DESCONECTADO} << true << QList<uint>{} << 0;
    QTest::newRow("never answered: the changes alone")
        << NM_CONECTADO << QList<uint>{NM_DESCONECTADO, NM_CONECTADO} << false << QList<uint>{}
        << 1;
}

// The window asks NetworkManager for its state without waiting: one that is
// slow to answer, or never does, keeps nothing from going on meanwhile.
void TestSistema::estado_que_tarda()
{
    QFETCH(uint, al_preguntar);
    QFETCH(QList<uint>, antes);
    QFETCH(bool, responde);
    QFETCH(QList<uint>, despues);
    QFETCH(int, consultas);

    estado_red(al_preguntar);
    retener_respuestas(true);
    // Back here only once the window has asked; a window that waited for the
    // answer would wait for good (until D-Bus gives up on it).
    const auto ventana = ventana_atenta();
    QCOMPARE(servicio->peticiones().size(), 1);
    for (const uint estado : antes)
        estado_red(estado);
    if (responde)
        retener_respuestas(false);
    for (const uint estado : despues)
        estado_red(estado);
    QTest::qWait(4 * PLAZOS.asentamiento_red_ms);

    QCOMPARE(servicio->peticiones().size(), 1 + consultas);
    QCOMPARE(estado(*ventana), ESTADO_ACTUALIZADO);
}

QTEST_MAIN(TestSistema)
#include "tst_sistema.moc"
