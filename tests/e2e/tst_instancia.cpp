// One copy of the real program per working folder, on its own X server
// against the local HTTPS service: a second start in a folder where Clima runs
// brings that window to the front and leaves without a request or a write.
// Every copy runs in a private mount namespace where the test CA's folder
// stands in for /etc/ssl/certs, with a runtime folder of the test's own.
#include "servicio_prueba.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString TITULO = QStringLiteral("Clima MIRAVELO");
const QStringList ARCHIVOS = {QStringLiteral("config_gui.json"), QStringLiteral("clima.html"),
                              QStringLiteral("temperatura.txt"), QStringLiteral("humedad.txt")};
const QString MONTAR = QStringLiteral("mount --bind \"$1\" /etc/ssl/certs && exec \"$2\"");

QString confianza()
{
    return carpeta_certificados() + QStringLiteral("/confianza");
}

QMap<QString, QByteArray> leer_archivos(const QString &carpeta)
{
    QMap<QString, QByteArray> contenido;
    for (const QString &nombre : ARCHIVOS) {
        QFile archivo(QDir(carpeta).filePath(nombre));
        contenido[nombre] = archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
    }
    return contenido;
}

// A start of clima_prueba in a folder; killed by its PID if it still runs at
// the end. `unshare` and `sh` exec into it, so the PID is the program's.
class Copia
{
public:
    Copia(const QString &carpeta, const QProcessEnvironment &entorno)
    {
        proceso.setWorkingDirectory(carpeta);
        proceso.setProcessEnvironment(entorno);
        proceso.start(QStringLiteral("unshare"),
                      {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"), MONTAR,
                       QStringLiteral("sh"), confianza(), QStringLiteral(CLIMA_PRUEBA)});
        proceso.waitForStarted(30'000);
    }

    ~Copia()
    {
        if (proceso.state() == QProcess::NotRunning)
            return;
        proceso.kill();
        proceso.waitForFinished(30'000);
    }

    bool corre() const { return proceso.state() == QProcess::Running; }
    QByteArray pid() const { return QByteArray::number(proceso.processId()); }

    // Ended by itself with status 0 and printed nothing. Waits in an event
    // loop, so that the service in this process still answers meanwhile.
    bool salio_bien()
    {
        if (proceso.state() != QProcess::NotRunning) {
            QSignalSpy terminado(&proceso, &QProcess::finished);
            if (!terminado.wait(60'000))
                return false;
        }
        recoger();
        return proceso.exitStatus() == QProcess::NormalExit && proceso.exitCode() == 0
               && salida.isEmpty();
    }

    QString diagnostico()
    {
        recoger();
        return QStringLiteral("state %1, exit %2 %3, out \"%4\", err \"%5\"")
            .arg(proceso.state())
            .arg(proceso.exitStatus())
            .arg(proceso.exitCode())
            .arg(QString::fromLocal8Bit(salida), QString::fromLocal8Bit(errores));
    }

    QProcess proceso;

private:
    void recoger()
    {
        salida += proceso.readAllStandardOutput();
        errores += proceso.readAllStandardError();
    }

    QByteArray salida;
    QByteArray errores;
};

} // namespace

class TestInstancia : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void segunda_en_la_misma_carpeta_trae_la_ventana();
    void dos_arranques_a_la_vez_dejan_una_ventana();
    void copia_matada_no_impide_arrancar();

private:
    QProcessEnvironment entorno() const;
    // "FOCUS_PID TOP_PID" of the display, from ventana_al_frente.
    QByteArray al_frente() const;
    int cerrar_ventanas() const;
    // Closes the windows until `copia` has exited: on this bare X server a
    // window just raised and focused sometimes misses the first request.
    void cerrar_hasta_que_salga(Copia &copia) const;
    QString carpeta_nueva();

    QProcess xvfb;
    QString display;
    ServicioPrueba servicio;
    QTemporaryDir ejecucion;
    QTemporaryDir trabajo;
    int carpetas = 0;
};

void TestInstancia::initTestCase()
{
    {
        QProcess prueba;
        prueba.start(QStringLiteral("unshare"),
                     {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"), MONTAR,
                      QStringLiteral("sh"), confianza(), QStringLiteral("true")});
        if (!prueba.waitForFinished(30'000) || prueba.exitStatus() != QProcess::NormalExit
            || prueba.exitCode() != 0) {
            QSKIP(qPrintable(QStringLiteral("no private mount namespace here (unshare -m and mount "
                                            "--bind need CAP_SYS_ADMIN): ")
                             + QString::fromLocal8Bit(prueba.readAllStandardError()).trimmed()));
        }
    }
    // Other tests on this machine take the low display numbers, some from
    // mount namespaces that hide their lock files; a number of our own, away
    // from them, keeps our copies off their servers.
    for (int numero = 400 + int(QCoreApplication::applicationPid() % 400); display.isEmpty();
         ++numero) {
        xvfb.start(QStringLiteral("Xvfb"),
                   {u':' + QString::number(numero), QStringLiteral("-displayfd"),
                    QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp"), QStringLiteral("-noreset")});
        QVERIFY2(xvfb.waitForStarted(30'000), "Xvfb did not start");
        // -displayfd writes the display number once the server takes clients;
        // a taken number ends it at once.
        while (!xvfb.canReadLine() && xvfb.state() == QProcess::Running)
            xvfb.waitForReadyRead(30'000);
        if (xvfb.canReadLine())
            display = u':' + QString::fromLatin1(xvfb.readLine().trimmed());
        else
            QVERIFY2(numero < 1200, "Xvfb did not start");
    }
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    // QTemporaryDir makes it with mode 0700, as a runtime folder must be.
    QVERIFY(ejecucion.isValid() && trabajo.isValid());
}

void TestInstancia::init()
{
    servicio.olvidar_peticiones();
}

void TestInstancia::cleanupTestCase()
{
    if (xvfb.state() == QProcess::NotRunning)
        return;
    xvfb.terminate();
    if (!xvfb.waitForFinished(30'000))
        xvfb.kill();
}

QProcessEnvironment TestInstancia::entorno() const
{
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("DISPLAY"), display);
    entorno.insert(QStringLiteral("XDG_RUNTIME_DIR"), ejecucion.path());
    entorno.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // Under AddressSanitizer: libxkbcommon-x11 hands strndup a buffer without
    // a final NUL; the leaks of the X libraries are not ours.
    const QString asan = QStringLiteral("ASAN_OPTIONS");
    if (entorno.contains(asan))
        entorno.insert(asan, entorno.value(asan) + QStringLiteral(":strict_string_checks=0"));
    const QString lsan = QStringLiteral("LSAN_OPTIONS");
    entorno.insert(lsan, entorno.value(lsan) + QStringLiteral(":suppressions=" FUGAS_AJENAS));
    return entorno;
}

QByteArray TestInstancia::al_frente() const
{
    QProcess herramienta;
    herramienta.setProcessEnvironment(entorno());
    herramienta.start(QStringLiteral(VENTANA_AL_FRENTE));
    if (!herramienta.waitForFinished(30'000) || herramienta.exitCode() != 0)
        return {};
    return herramienta.readAllStandardOutput().trimmed();
}

int TestInstancia::cerrar_ventanas() const
{
    QProcess herramienta;
    herramienta.setProcessEnvironment(entorno());
    herramienta.start(QStringLiteral(CERRAR_VENTANA), {TITULO});
    if (!herramienta.waitForFinished(30'000))
        return -1;
    return herramienta.exitCode();
}

void TestInstancia::cerrar_hasta_que_salga(Copia &copia) const
{
    for (int intento = 0; intento < 30 && copia.corre(); ++intento) {
        cerrar_ventanas();
        QSignalSpy terminado(&copia.proceso, &QProcess::finished);
        if (copia.corre())
            terminado.wait(2'000);
    }
}

QString TestInstancia::carpeta_nueva()
{
    const QString nombre = QString::number(++carpetas);
    QDir(trabajo.path()).mkpath(nombre);
    return QDir(trabajo.path()).filePath(nombre);
}

void TestInstancia::segunda_en_la_misma_carpeta_trae_la_ventana()
{
    const QString uno = carpeta_nueva();
    const QString dos = carpeta_nueva();
    // Copies in two folders both run; each window is mapped once its first
    // update is written, on top of the ones before it.
    Copia a(uno, entorno());
    QTRY_VERIFY2_WITH_TIMEOUT(!a.corre() || al_frente().endsWith(' ' + a.pid()),
                              qPrintable(a.diagnostico()), 60'000);
    Copia b(dos, entorno());
    QTRY_VERIFY2_WITH_TIMEOUT(!b.corre() || al_frente().endsWith(' ' + b.pid()),
                              qPrintable(b.diagnostico()), 60'000);
    QVERIFY2(a.corre() && b.corre(), qPrintable(a.diagnostico() + b.diagnostico()));
    QCOMPARE(servicio.peticiones().size(), 2);
    const auto archivos_uno = leer_archivos(uno);
    QVERIFY(!archivos_uno.value(QStringLiteral("humedad.txt")).isEmpty());

    // Each second start brings its folder's window to the front: alternate.
    const struct
    {
        const char *que;
        const QString &carpeta;
        Copia &duena;
    } pasos[] = {{"again in the first folder", uno, a},
                 {"again in the second folder", dos, b},
                 {"in the first folder once more", uno, a}};
    for (const auto &paso : pasos) {
        Copia segunda(paso.carpeta, entorno());
        QVERIFY2(segunda.salio_bien(), qPrintable(paso.que + segunda.diagnostico()));
        const QByteArray esperado = paso.duena.pid() + ' ' + paso.duena.pid();
        QTRY_COMPARE_WITH_TIMEOUT(al_frente(), esperado, 60'000);
        QVERIFY2(a.corre() && b.corre(), paso.que);
        QCOMPARE(servicio.peticiones().size(), 2);
    }
    QCOMPARE(leer_archivos(uno), archivos_uno);

    // Closing lets the next start in that folder run as the first.
    QCOMPARE(cerrar_ventanas(), 0);
    cerrar_hasta_que_salga(a);
    QVERIFY2(a.salio_bien(), qPrintable(a.diagnostico()));
    QVERIFY2(b.salio_bien(), qPrintable(b.diagnostico()));
    Copia despues(uno, entorno());
    QTRY_VERIFY2_WITH_TIMEOUT(!despues.corre() || al_frente().endsWith(' ' + despues.pid()),
                              qPrintable(despues.diagnostico()), 60'000);
    QVERIFY2(despues.corre(), qPrintable(despues.diagnostico()));
    QCOMPARE(servicio.peticiones().size(), 3);
    cerrar_hasta_que_salga(despues);
    QVERIFY2(despues.salio_bien(), qPrintable(despues.diagnostico()));
}

void TestInstancia::dos_arranques_a_la_vez_dejan_una_ventana()
{
    const QString carpeta = carpeta_nueva();
    Copia una(carpeta, entorno());
    Copia otra(carpeta, entorno());
    // One of them leaves at once; the other opens its window.
    QTRY_VERIFY_WITH_TIMEOUT(!una.corre() || !otra.corre(), 60'000);
    Copia &queda = una.corre() ? una : otra;
    Copia &se_va = una.corre() ? otra : una;
    QVERIFY2(se_va.salio_bien(), qPrintable(se_va.diagnostico()));
    QTRY_VERIFY2_WITH_TIMEOUT(!queda.corre() || al_frente().endsWith(' ' + queda.pid()),
                              qPrintable(queda.diagnostico()), 60'000);
    QVERIFY2(queda.corre(), qPrintable(queda.diagnostico()));
    QCOMPARE(servicio.peticiones().size(), 1);
    cerrar_hasta_que_salga(queda);
    QVERIFY2(queda.salio_bien(), qPrintable(queda.diagnostico()));
}

void TestInstancia::copia_matada_no_impide_arrancar()
{
    const QString carpeta = carpeta_nueva();
    {
        Copia matada(carpeta, entorno());
        QTRY_VERIFY2_WITH_TIMEOUT(!matada.corre() || al_frente().endsWith(' ' + matada.pid()),
                                  qPrintable(matada.diagnostico()), 60'000);
        QVERIFY2(matada.corre(), qPrintable(matada.diagnostico()));
        matada.proceso.kill();
        QVERIFY(matada.proceso.waitForFinished(30'000));
    }
    QVERIFY(!QDir(ejecucion.path()).entryList(QDir::Files | QDir::System).isEmpty());

    Copia siguiente(carpeta, entorno());
    QTRY_VERIFY2_WITH_TIMEOUT(!siguiente.corre() || al_frente().endsWith(' ' + siguiente.pid()),
                              qPrintable(siguiente.diagnostico()), 60'000);
    QVERIFY2(siguiente.corre(), qPrintable(siguiente.diagnostico()));
    QCOMPARE(servicio.peticiones().size(), 2);
    cerrar_hasta_que_salga(siguiente);
    QVERIFY2(siguiente.salio_bien(), qPrintable(siguiente.diagnostico()));
}

QTEST_GUILESS_MAIN(TestInstancia)
#include "tst_instancia.moc"
