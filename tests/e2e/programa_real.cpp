// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "programa_real.h"

#include "servicio_prueba.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

const QStringList ARCHIVOS = {QStringLiteral("config_gui.json"), QStringLiteral("clima.html"),
                              QStringLiteral("temperatura.txt"), QStringLiteral("humedad.txt")};
const QString TITULO = QStringLiteral("Clima MIRAVELO");
// $1 is the folder to mount, dropped by shift before the rest is run. The && chain keeps the
// program from starting on the machine's own certificates when the mount fails.
const QString MONTAR = QStringLiteral("mount --bind \"$1\" /etc/ssl/certs && shift && exec \"$@\"");

} // namespace

void arrancar_con_ca_de_prueba(QProcess &proceso, const QString &programa,
                               const QStringList &argumentos)
{
    // The word after the script becomes the shell's $0, so "sh" fills that place and the folder
    // lands in $1. This only starts the process; the caller waits.
    proceso.start(QStringLiteral("unshare"),
                  QStringList{QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
                              MONTAR, QStringLiteral("sh"),
                              carpeta_certificados() + QStringLiteral("/confianza"), programa}
                      + argumentos);
}

QString sin_montaje_privado()
{
    // Tries the same command line the copies use, with a program that does nothing, so a refusal
    // by either unshare or mount shows here.
    QProcess prueba;
    arrancar_con_ca_de_prueba(prueba, QStringLiteral("true"));
    if (prueba.waitForFinished(30'000) && prueba.exitStatus() == QProcess::NormalExit
        && prueba.exitCode() == 0)
        return {};
    return QStringLiteral("no private mount namespace here (unshare -m and mount --bind need "
                          "CAP_SYS_ADMIN): ")
           + QString::fromLocal8Bit(prueba.readAllStandardError()).trimmed();
}

QMap<QString, QByteArray> leer_archivos(const QString &carpeta)
{
    QMap<QString, QByteArray> contenido;
    for (const QString &nombre : ARCHIVOS) {
        QFile archivo(QDir(carpeta).filePath(nombre));
        // Each name gets an entry even when its file cannot be opened, so two results always
        // compare key by key.
        contenido[nombre] = archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
    }
    return contenido;
}

bool EscritorioPrueba::arrancar()
{
    xvfb.start(QStringLiteral("Xvfb"),
               {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                QStringLiteral("tcp"), QStringLiteral("-noreset")});
    if (!xvfb.waitForStarted(30'000))
        return false;
    // -displayfd writes the display number once the server takes clients.
    while (!xvfb.canReadLine()) {
        // The 30 s limit is for each wait, and a server that dies first ends the loop at once.
        if (xvfb.state() != QProcess::Running || !xvfb.waitForReadyRead(30'000))
            return false;
    }
    // A line "99" becomes ":99", the form DISPLAY takes.
    display = u':' + QString::fromLatin1(xvfb.readLine().trimmed());
    // QTemporaryDir makes it with mode 0700, as a runtime folder must be.
    return ejecucion.isValid();
}

EscritorioPrueba::~EscritorioPrueba()
{
    if (xvfb.state() == QProcess::NotRunning)
        return;
    xvfb.terminate();
    if (!xvfb.waitForFinished(30'000))
        xvfb.kill();
}

QProcessEnvironment EscritorioPrueba::entorno() const
{
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("DISPLAY"), display);
    entorno.insert(QStringLiteral("XDG_RUNTIME_DIR"), ejecucion.path());
    // An inherited platform, such as offscreen, would keep the program's windows off this display.
    entorno.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // Under AddressSanitizer: libxkbcommon-x11, which Qt's X11 platform loads,
    // hands strndup a buffer without a final NUL; strict string checks report
    // that although strndup stops at its length. The leaks of the X libraries
    // are not ours.
    const QString asan = QStringLiteral("ASAN_OPTIONS");
    // Appended at the end because the sanitizer lets a later option override an earlier one;
    // without the variable, nothing is added.
    if (entorno.contains(asan))
        entorno.insert(asan, entorno.value(asan) + QStringLiteral(":strict_string_checks=0"));
    const QString lsan = QStringLiteral("LSAN_OPTIONS");
    entorno.insert(lsan, entorno.value(lsan) + QStringLiteral(":suppressions=" FUGAS_AJENAS));
    return entorno;
}

int EscritorioPrueba::cerrar_ventanas() const
{
    QProcess herramienta;
    herramienta.setProcessEnvironment(entorno());
    herramienta.start(QStringLiteral(CERRAR_VENTANA), {TITULO});
    // -1 also stands for a tool that could not be started, apart from its own exit statuses.
    if (!herramienta.waitForFinished(30'000))
        return -1;
    return herramienta.exitCode();
}

QByteArray EscritorioPrueba::al_frente() const
{
    QProcess herramienta;
    herramienta.setProcessEnvironment(entorno());
    herramienta.start(QStringLiteral(VENTANA_AL_FRENTE));
    if (!herramienta.waitForFinished(30'000) || herramienta.exitCode() != 0)
        return {};
    return herramienta.readAllStandardOutput().trimmed();
}

// `escritorio` is kept as a reference and asked again by later calls, so it must outlive the copy.
// Folder and environment are set before the start, since a running process no longer takes them.
Copia::Copia(const QString &carpeta, const EscritorioPrueba &escritorio,
             const QStringList &argumentos, Pantalla pantalla)
    : escritorio(escritorio)
{
    proceso.setWorkingDirectory(carpeta);
    QProcessEnvironment entorno = escritorio.entorno();
    if (pantalla == Pantalla::Ninguna) {
        entorno.remove(QStringLiteral("DISPLAY"));
        entorno.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // Qt also looks at the session type when it picks a platform.
        entorno.remove(QStringLiteral("XDG_SESSION_TYPE"));
    }
    proceso.setProcessEnvironment(entorno);
    arrancar_con_ca_de_prueba(proceso, QStringLiteral(CLIMA_PRUEBA), argumentos);
    proceso.waitForStarted(30'000);
}

Copia::~Copia()
{
    if (proceso.state() == QProcess::NotRunning)
        return;
    proceso.kill();
    proceso.waitForFinished(30'000);
}

bool Copia::ventana_arriba(int plazo_ms) const
{
    // An ended copy satisfies the condition too, which stops the wait early; the corre() after it
    // turns that into false. The space makes the whole number match: PID 123 fits "7 123" but not
    // "7 4123".
    return QTest::qWaitFor(
               [this] { return !corre() || escritorio.al_frente().endsWith(' ' + pid()); },
               plazo_ms)
           && corre();
}

bool Copia::cerrar(int plazo_ms)
{
    const QDeadlineTimer plazo(plazo_ms);
    while (corre() && !plazo.hasExpired()) {
        escritorio.cerrar_ventanas();
        QSignalSpy terminado(&proceso, &QProcess::finished);
        // Waits up to 2 s for the exit before asking again, or less near the deadline: with 500 ms
        // left, 500 ms.
        if (corre())
            terminado.wait(int(qMin<qint64>(2'000, plazo.remainingTime())));
    }
    return !corre();
}

bool Copia::termino(int plazo_ms)
{
    // A process already over emits no second finished signal, so waiting for one would use up the
    // whole time and fail.
    if (proceso.state() != QProcess::NotRunning) {
        QSignalSpy terminado(&proceso, &QProcess::finished);
        if (!terminado.wait(plazo_ms))
            return false;
    }
    return true;
}

bool Copia::salio_bien(int plazo_ms)
{
    // Waits first, so the output is complete when checked. Text on standard error does not count
    // against the copy.
    return termino(plazo_ms) && proceso.exitStatus() == QProcess::NormalExit
           && proceso.exitCode() == 0 && salida_estandar().isEmpty();
}

QByteArray Copia::salida_estandar()
{
    recoger();
    return salida;
}

QByteArray Copia::errores_estandar()
{
    recoger();
    return errores;
}

QString Copia::diagnostico()
{
    recoger();
    // Both texts go into one arg() call, so a "%5" printed by the program is not taken for a
    // placeholder.
    return QStringLiteral("state %1, exit %2 %3, out \"%4\", err \"%5\"")
        .arg(proceso.state())
        .arg(proceso.exitStatus())
        .arg(proceso.exitCode())
        .arg(QString::fromLocal8Bit(salida), QString::fromLocal8Bit(errores));
}

void Copia::recoger()
{
    // Reading empties the process's buffers, so the pieces are added up here and every caller sees
    // the output from the start, however often it was asked for before.
    salida += proceso.readAllStandardOutput();
    errores += proceso.readAllStandardError();
}
