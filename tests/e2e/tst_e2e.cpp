// The real program, end to end: started in an empty folder on its own X
// server, against the local HTTPS service, and closed the way a desktop closes
// it. It trusts only the system's certificate folder, so it runs in a private
// mount namespace where the test CA's folder stands in for /etc/ssl/certs; the
// machine's own folder is never touched.
#include "apoyo_ventana.h"
#include "pagina_esperada.h"
#include "servicio_prueba.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString TITULO = QStringLiteral("Clima MIRAVELO");

// A private Xvfb on a display it picks itself, stopped by its PID when the
// test ends.
class ServidorX
{
public:
    bool arrancar()
    {
        proceso.start(QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                       QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                       QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!proceso.waitForStarted(30'000))
            return false;
        // -displayfd writes the display number once the server takes clients.
        QSignalSpy salida(&proceso, &QProcess::readyReadStandardOutput);
        while (!proceso.canReadLine()) {
            if (proceso.state() != QProcess::Running || !salida.wait(30'000))
                return false;
        }
        display = u':' + QString::fromLatin1(proceso.readLine().trimmed());
        return true;
    }

    ~ServidorX()
    {
        if (proceso.state() == QProcess::NotRunning)
            return;
        proceso.terminate();
        if (!proceso.waitForFinished(30'000))
            proceso.kill();
    }

    QProcess proceso;
    QString display;
};

QProcessEnvironment entorno_x(const QString &display)
{
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("DISPLAY"), display);
    entorno.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // Under AddressSanitizer: libxkbcommon-x11, which Qt's X11 platform loads,
    // hands strndup a buffer without a final NUL; strict string checks report
    // that although strndup stops at its length.
    const QString asan = QStringLiteral("ASAN_OPTIONS");
    if (entorno.contains(asan))
        entorno.insert(asan, entorno.value(asan) + QStringLiteral(":strict_string_checks=0"));
    const QString lsan = QStringLiteral("LSAN_OPTIONS");
    entorno.insert(lsan, entorno.value(lsan) + QStringLiteral(":suppressions=" FUGAS_AJENAS));
    return entorno;
}

int cerrar_ventana(const QString &display)
{
    QProcess herramienta;
    herramienta.setProcessEnvironment(entorno_x(display));
    herramienta.start(QStringLiteral(CERRAR_VENTANA), {TITULO});
    if (!herramienta.waitForFinished(30'000))
        return -1;
    return herramienta.exitCode();
}

QByteArray leer_en(const QDir &carpeta, const QString &nombre)
{
    QFile archivo(carpeta.filePath(nombre));
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

} // namespace

class TestExtremoAExtremo : public QObject
{
    Q_OBJECT

private slots:
    void arranca_actualiza_y_guarda_al_cerrar();
};

void TestExtremoAExtremo::arranca_actualiza_y_guarda_al_cerrar()
{
    const QString confianza = carpeta_certificados() + QStringLiteral("/confianza");
    const QString montar = QStringLiteral("mount --bind \"$1\" /etc/ssl/certs && exec \"$2\"");
    {
        QProcess prueba;
        prueba.start(QStringLiteral("unshare"),
                     {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"), montar,
                      QStringLiteral("sh"), confianza, QStringLiteral("true")});
        if (!prueba.waitForFinished(30'000) || prueba.exitStatus() != QProcess::NormalExit
            || prueba.exitCode() != 0) {
            QSKIP(qPrintable(QStringLiteral("no private mount namespace here (unshare -m and mount "
                                            "--bind need CAP_SYS_ADMIN): ")
                             + QString::fromLocal8Bit(prueba.readAllStandardError()).trimmed()));
        }
    }

    ServidorX x;
    QVERIFY2(x.arrancar(), "Xvfb did not start");
    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    QTemporaryDir temporal;
    QVERIFY(temporal.isValid());
    const QDir carpeta(temporal.path());

    QProcess clima;
    clima.setWorkingDirectory(carpeta.path());
    clima.setProcessEnvironment(entorno_x(x.display));
    clima.start(QStringLiteral("unshare"),
                {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"), montar,
                 QStringLiteral("sh"), confianza, QStringLiteral(CLIMA_PRUEBA)});
    QVERIFY2(clima.waitForStarted(30'000), qPrintable(clima.errorString()));
    QSignalSpy terminado(&clima, &QProcess::finished);

    // humedad.txt is the last of the three files.
    QTRY_VERIFY_WITH_TIMEOUT(clima.state() != QProcess::Running
                                 || leer_en(carpeta, QStringLiteral("humedad.txt")) == "65%",
                             60'000);
    QVERIFY2(clima.state() == QProcess::Running, clima.readAllStandardError().constData());
    QCOMPARE(leer_en(carpeta, QStringLiteral("clima.html")),
             pagina_esperada(detalles_sol(QStringLiteral("Cordoba"))));
    QCOMPARE(leer_en(carpeta, QStringLiteral("temperatura.txt")), QByteArray("23\xC2\xB0"
                                                                             "C"));
    QCOMPARE(servicio.peticiones().size(), 1);
    QCOMPARE(servicio.peticiones()[0].ruta, QByteArray("/Cordoba?format=j1"));

    // The window is mapped only after the first update: try until it is there.
    // QTRY evaluates its condition once more at the end, hence `enviado` first.
    bool enviado = false;
    QTRY_VERIFY_WITH_TIMEOUT(enviado || clima.state() != QProcess::Running
                                 || (enviado = cerrar_ventana(x.display) == 0),
                             60'000);
    QVERIFY2(enviado, clima.readAllStandardError().constData());
    QVERIFY(terminado.count() == 1 || terminado.wait(60'000));
    QVERIFY2(clima.exitStatus() == QProcess::NormalExit && clima.exitCode() == 0,
             qPrintable(QStringLiteral("exit code %1: %2")
                            .arg(clima.exitCode())
                            .arg(QString::fromLocal8Bit(clima.readAllStandardError()))));
    QCOMPARE(clima.readAllStandardOutput(), QByteArray());

    // No window manager: the window stays where the program put it, against
    // the right edge of the 1280 × 1024 screen.
    QCOMPARE(leer_en(carpeta, QStringLiteral("config_gui.json")),
             config_esperada(QStringLiteral("Cordoba"), QRect(780, 0, 500, 1024)));
}

QTEST_GUILESS_MAIN(TestExtremoAExtremo)
#include "tst_e2e.moc"
