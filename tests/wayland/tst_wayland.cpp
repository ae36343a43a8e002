// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// The real program in a Wayland session: a headless sway (which refuses to run
// as root, so as nobody then), read from outside through its IPC, against the
// local HTTPS service. Qt's Wayland platform can neither learn nor choose a
// window's position there, and the compositor decides focus.
#include "ajustes_prueba.h"
#include "programa_real.h"
#include "servicio_prueba.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <unistd.h>

namespace {

const QString APP_ID = QStringLiteral("io.github.clima.Clima");
const QRect SALIDA(0, 0, 1280, 800);

QRect rectangulo(const QJsonValue &valor)
{
    const QJsonObject r = valor.toObject();
    return QRect(r[u"x"].toInt(), r[u"y"].toInt(), r[u"width"].toInt(), r[u"height"].toInt());
}

// One window as sway tells it.
struct Ventana
{
    QString app_id;
    QString shell;
    QRect marco;  // with its border, on the output
    QRect titulo; // the title bar sway draws, on the output
    QSize tamano; // the window's own
    bool enfocada = false;
};

// A headless sway with one 1280 × 800 output, every window floating, and
// activation that focuses.
class SesionSway
{
public:
    // Empty when it runs; otherwise why it cannot here.
    QString arrancar()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("sway")).isEmpty())
            return QStringLiteral("sway is not installed");
        if (!ejecucion.isValid() || !clientes.isValid())
            return QStringLiteral("no temporary folder");
        QFile config(ejecucion.filePath(QStringLiteral("config")));
        if (!config.open(QIODevice::WriteOnly))
            return config.errorString();
        config.write("output HEADLESS-1 resolution 1280x800\n"
                     "xwayland disable\n"
                     "for_window [app_id=\".*\"] floating enable\n"
                     "focus_on_window_activation focus\n");
        config.close();

        QProcessEnvironment entorno;
        entorno.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        entorno.insert(QStringLiteral("HOME"), ejecucion.path());
        entorno.insert(QStringLiteral("XDG_RUNTIME_DIR"), ejecucion.path());
        entorno.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
        entorno.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
        entorno.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
        sway.setProcessEnvironment(entorno);
        sway.setProcessChannelMode(QProcess::MergedChannels);
        QStringList orden{QStringLiteral("sway"), QStringLiteral("-c"), config.fileName()};
        if (geteuid() == 0) {
            constexpr int NOBODY = 65534;
            if (chown(QFile::encodeName(ejecucion.path()).constData(), NOBODY, NOBODY) != 0)
                return QStringLiteral("cannot hand the runtime folder to nobody");
            orden = QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"),
                                QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                                QStringLiteral("--")}
                    + orden;
        }
        sway.start(orden.takeFirst(), orden);
        const bool listo = QTest::qWaitFor(
            [this] {
                const QDir dir(ejecucion.path());
                const QStringList wayland = dir.entryList({QStringLiteral("wayland-?")},
                                                          QDir::System);
                const QStringList ipc = dir.entryList({QStringLiteral("sway-ipc.*.sock")},
                                                      QDir::System);
                if (wayland.isEmpty() || ipc.isEmpty())
                    return sway.state() == QProcess::NotRunning;
                pantalla = dir.filePath(wayland.constFirst());
                socket_ipc = dir.filePath(ipc.constFirst());
                return true;
            },
            30'000);
        if (!listo || sway.state() != QProcess::Running)
            return QStringLiteral("sway did not start: ") + QString::fromLocal8Bit(sway.readAll());
        return {};
    }

    ~SesionSway()
    {
        if (sway.state() == QProcess::NotRunning)
            return;
        sway.terminate();
        if (!sway.waitForFinished(10'000))
            sway.kill();
        sway.waitForFinished(10'000);
    }

    // For a client: Wayland only, the service's environment, a runtime folder
    // of its own (the session's belongs to nobody).
    QProcessEnvironment entorno() const
    {
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.remove(QStringLiteral("DISPLAY"));
        entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        entorno.insert(QStringLiteral("WAYLAND_DISPLAY"), pantalla);
        entorno.insert(QStringLiteral("XDG_RUNTIME_DIR"), clientes.path());
        // Under AddressSanitizer: Qt's Wayland platform leaves libwayland-client's
        // proxies and a plugin's buffers (unloaded, so nameless) at exit. The
        // same program's own leaks are checked on X11 (tests/e2e/).
        const QString asan = QStringLiteral("ASAN_OPTIONS");
        if (entorno.contains(asan))
            entorno.insert(asan, entorno.value(asan) + QStringLiteral(":detect_leaks=0"));
        return entorno;
    }

    QByteArray swaymsg(const QStringList &argumentos) const
    {
        QProcess orden;
        orden.start(QStringLiteral("swaymsg"),
                    QStringList{QStringLiteral("-s"), socket_ipc} + argumentos);
        orden.waitForFinished(30'000);
        return orden.readAllStandardOutput();
    }

    // The window of the process `pid`, once sway has mapped it.
    std::optional<Ventana> ventana(qint64 pid) const
    {
        std::optional<Ventana> hallada;
        buscar(QJsonDocument::fromJson(swaymsg({QStringLiteral("-t"), QStringLiteral("get_tree")}))
                   .object(),
               pid, hallada);
        return hallada;
    }

    // An activation token, as a launcher gets one for the program it starts.
    QByteArray ficha() const
    {
        QProcess herramienta;
        QProcessEnvironment entorno;
        entorno.insert(QStringLiteral("WAYLAND_DISPLAY"), pantalla);
        herramienta.setProcessEnvironment(entorno);
        herramienta.start(QStringLiteral(FICHA_WAYLAND), QStringList());
        herramienta.waitForFinished(30'000);
        return herramienta.readAllStandardOutput().trimmed();
    }

private:
    static void buscar(const QJsonObject &nodo, qint64 pid, std::optional<Ventana> &hallada)
    {
        if (nodo[u"pid"].toInteger() == pid && nodo.contains(u"app_id")) {
            const QRect ventana = rectangulo(nodo[u"window_rect"]);
            hallada = Ventana{nodo[u"app_id"].toString(),
                              nodo[u"shell"].toString(),
                              rectangulo(nodo[u"rect"]),
                              rectangulo(nodo[u"deco_rect"]),
                              ventana.size(),
                              nodo[u"focused"].toBool()};
            return;
        }
        for (const auto lista : {u"nodes", u"floating_nodes"}) {
            for (const QJsonValue hijo : nodo[lista].toArray())
                buscar(hijo.toObject(), pid, hallada);
        }
    }

    QProcess sway;
    QTemporaryDir ejecucion;
    QTemporaryDir clientes;
    QString pantalla;
    QString socket_ipc;
};

// A start of the real program in a folder, on the session; killed by its PID
// if it still runs at the end.
class CopiaWayland
{
public:
    CopiaWayland(const QString &carpeta, const SesionSway &sesion, const QByteArray &ficha = {})
    {
        proceso.setWorkingDirectory(carpeta);
        QProcessEnvironment entorno = sesion.entorno();
        if (!ficha.isEmpty())
            entorno.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), QString::fromLatin1(ficha));
        proceso.setProcessEnvironment(entorno);
        arrancar_con_ca_de_prueba(proceso, QStringLiteral(CLIMA_PRUEBA));
        proceso.waitForStarted(30'000);
    }

    ~CopiaWayland()
    {
        if (proceso.state() == QProcess::NotRunning)
            return;
        proceso.kill();
        proceso.waitForFinished(30'000);
    }

    qint64 pid() const { return proceso.processId(); }

    // Waits in an event loop, so that the service in this process answers.
    bool termino(int plazo_ms = 60'000)
    {
        return QTest::qWaitFor([this] { return proceso.state() == QProcess::NotRunning; },
                               plazo_ms);
    }

    QProcess proceso;
};

QByteArray config(const QRect &geometria)
{
    return QStringLiteral("{\n    \"ciudad\": \"Cordoba\",\n    \"geometry\": [\n        %1,\n"
                          "        %2,\n        %3,\n        %4\n    ]\n}")
        .arg(geometria.x())
        .arg(geometria.y())
        .arg(geometria.width())
        .arg(geometria.height())
        .toUtf8();
}

QByteArray leer(const QString &ruta)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

} // namespace

class TestWayland : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void nativa_con_su_nombre_dentro_de_la_salida();
    void lugar_guardado_sobrevive_data();
    void lugar_guardado_sobrevive();
    void segunda_con_ficha_trae_la_primera_data();
    void segunda_con_ficha_trae_la_primera();

private:
    QString carpeta_nueva();
    std::optional<Ventana> esperar_ventana(const CopiaWayland &copia) const;

    SesionSway sesion;
    ServicioPrueba servicio;
    QTemporaryDir trabajo;
    int carpetas = 0;
};

void TestWayland::initTestCase()
{
    if (const QString motivo = sin_montaje_privado(); !motivo.isEmpty())
        QSKIP(qPrintable(motivo));
    if (const QString motivo = sesion.arrancar(); !motivo.isEmpty())
        QSKIP(qPrintable(motivo));
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    QVERIFY(trabajo.isValid());
    servicio.responder_siempre(Respuesta::j1());
    // An update a second after the start, with the window shown.
    Plazos plazos = PLAZOS_HOLGADOS;
    plazos.intervalo_ms = 1'000;
    publicar_plazos(plazos);
}

void TestWayland::init()
{
    servicio.olvidar_peticiones();
}

QString TestWayland::carpeta_nueva()
{
    const QString nombre = QString::number(++carpetas);
    QDir(trabajo.path()).mkpath(nombre);
    return QDir(trabajo.path()).filePath(nombre);
}

std::optional<Ventana> TestWayland::esperar_ventana(const CopiaWayland &copia) const
{
    std::optional<Ventana> ventana;
    (void)QTest::qWaitFor(
        [&] {
            ventana = sesion.ventana(copia.pid());
            return ventana.has_value() || copia.proceso.state() == QProcess::NotRunning;
        },
        60'000);
    return ventana;
}

// Without a saved place: a window of Wayland's own (not XWayland's), known by
// the desktop entry's name, wholly on the output with the title bar sway
// draws, and never smaller than the minimum, however asked.
void TestWayland::nativa_con_su_nombre_dentro_de_la_salida()
{
    CopiaWayland copia(carpeta_nueva(), sesion);
    const std::optional<Ventana> ventana = esperar_ventana(copia);
    QVERIFY2(ventana, copia.proceso.readAllStandardError().constData());
    QCOMPARE(ventana->shell, QStringLiteral("xdg_shell"));
    QCOMPARE(ventana->app_id, APP_ID);
    QVERIFY2(SALIDA.contains(ventana->marco.united(ventana->titulo)),
             qPrintable(QStringLiteral("frame %1,%2 %3x%4, title from y %5")
                            .arg(ventana->marco.x())
                            .arg(ventana->marco.y())
                            .arg(ventana->marco.width())
                            .arg(ventana->marco.height())
                            .arg(ventana->titulo.y())));

    sesion.swaymsg({QStringLiteral("[pid=%1]").arg(copia.pid()), QStringLiteral("resize"),
                    QStringLiteral("set"), QStringLiteral("300"), QStringLiteral("300")});
    QTest::qWait(300);
    const std::optional<Ventana> reducida = sesion.ventana(copia.pid());
    QVERIFY(reducida);
    QVERIFY2(
        reducida->tamano.width() >= 450 && reducida->tamano.height() >= 650,
        qPrintable(
            QStringLiteral("%1x%2").arg(reducida->tamano.width()).arg(reducida->tamano.height())));
}

void TestWayland::lugar_guardado_sobrevive_data()
{
    QTest::addColumn<QStringList>("antes_de_cerrar");
    QTest::addColumn<QSize>("tamano_guardado");

    QTest::newRow("resized") << QStringList{QStringLiteral("resize"), QStringLiteral("set"),
                                            QStringLiteral("600"), QStringLiteral("720")}
                             << QSize();
    // Sway's full screen: the size it comes back to. (No size: the one sway
    // gave the window.)
    QTest::newRow("full screen") << QStringList{QStringLiteral("fullscreen"),
                                                QStringLiteral("enable")}
                                 << QSize(520, 700);
}

// A place saved elsewhere (X11, Windows) keeps its x and y through an update
// and a close on Wayland; the size saved is the window's.
void TestWayland::lugar_guardado_sobrevive()
{
    QFETCH(QStringList, antes_de_cerrar);
    QFETCH(QSize, tamano_guardado);

    const QString carpeta = carpeta_nueva();
    const QString archivo = QDir(carpeta).filePath(QStringLiteral("config_gui.json"));
    QFile guardado(archivo);
    QVERIFY(guardado.open(QIODevice::WriteOnly));
    guardado.write(config(QRect(300, 147, 520, 700)));
    guardado.close();

    CopiaWayland copia(carpeta, sesion);
    QVERIFY2(esperar_ventana(copia), copia.proceso.readAllStandardError().constData());
    // The start's update and one with the window shown.
    QTRY_VERIFY_WITH_TIMEOUT(servicio.peticiones().size() >= 2, 30'000);
    QTRY_COMPARE_WITH_TIMEOUT(leer(archivo), config(QRect(300, 147, 520, 700)), 30'000);

    sesion.swaymsg(QStringList{QStringLiteral("[pid=%1]").arg(copia.pid())} + antes_de_cerrar);
    QTRY_VERIFY_WITH_TIMEOUT(sesion.ventana(copia.pid())->tamano != QSize(520, 700), 30'000);
    const QSize tamano = sesion.ventana(copia.pid())->tamano;
    sesion.swaymsg({QStringLiteral("[pid=%1]").arg(copia.pid()), QStringLiteral("kill")});
    QVERIFY(copia.termino());
    QVERIFY2(copia.proceso.exitCode() == 0, copia.proceso.readAllStandardError().constData());
    // The place is the one saved; the size, the window's. A slow program (the
    // sanitizer build on two cores) may still be at the size before sway's
    // resize when the close comes: that one is the window's too.
    const QByteArray guardada = leer(archivo);
    if (tamano_guardado.isValid() || guardada != config(QRect(300, 147, 520, 700)))
        QCOMPARE(guardada, config(QRect(QPoint(300, 147),
                                        tamano_guardado.isValid() ? tamano_guardado : tamano)));
}

void TestWayland::segunda_con_ficha_trae_la_primera_data()
{
    QTest::addColumn<bool>("con_ficha");

    QTest::newRow("with its launcher's token") << true;
    // Sway lets no window take the focus unasked: what the token is for.
    QTest::newRow("without a token") << false;
}

// A second start in the folder of a window behind another hands that window
// its launcher's token, and the compositor brings it to the front.
void TestWayland::segunda_con_ficha_trae_la_primera()
{
    QFETCH(bool, con_ficha);

    const QString carpeta = carpeta_nueva();
    CopiaWayland primera(carpeta, sesion);
    QVERIFY(esperar_ventana(primera));
    CopiaWayland otra(carpeta_nueva(), sesion);
    QVERIFY(esperar_ventana(otra));
    QTRY_VERIFY_WITH_TIMEOUT(sesion.ventana(otra.pid())->enfocada, 30'000);
    QVERIFY(!sesion.ventana(primera.pid())->enfocada);

    const QByteArray ficha = con_ficha ? sesion.ficha() : QByteArray();
    QVERIFY(!con_ficha || !ficha.isEmpty());
    CopiaWayland segunda(carpeta, sesion, ficha);
    QVERIFY(segunda.termino());
    QVERIFY2(segunda.proceso.exitCode() == 0, segunda.proceso.readAllStandardError().constData());
    if (con_ficha) {
        QTRY_VERIFY_WITH_TIMEOUT(sesion.ventana(primera.pid())->enfocada, 30'000);
    } else {
        QTest::qWait(500);
        QVERIFY(sesion.ventana(otra.pid())->enfocada);
    }
}

QTEST_GUILESS_MAIN(TestWayland)
#include "tst_wayland.moc"
