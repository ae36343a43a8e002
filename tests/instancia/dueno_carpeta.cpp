// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// dueno_carpeta [--espera MS] [--ocupada MS] FOLDER: a start of Clima without
// the window, for the tests that need another process.
//
// When it owns FOLDER it prints "primera", then "pedida" for each later start
// that asks for the window (and the start's activation token after a blank,
// when it sent one), and runs until it is killed; with --ocupada its event
// loop, once running, first stands still for MS (it prints "ocupada" then), as
// a window's does while it retries a held file. With --anterior it owns FOLDER
// as the version before activation tokens did: it reads one request line of
// at most 64 bytes and hangs up on anything longer.
// When another process owns FOLDER it prints "segunda atendida" or, when the
// owner did not answer within the wait (--espera, the program's by default),
// "segunda sin respuesta", and exits 0. --ficha TOKEN is the activation token
// its launcher gave it.
#include "instancia/instancia_unica.h"
#include "instancia/ruta_cerrojo.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace {

void decir(const char *linea)
{
    std::puts(linea);
    std::fflush(stdout);
}

// The owner of the version before: "ok\n" to a first line "mostrar ..." of
// at most 64 bytes; a hang-up otherwise.
int ser_anterior(const QString &carpeta)
{
    const QString ruta = ruta_cerrojo(carpeta);
    QLockFile cerrojo(ruta + QStringLiteral(".lock"));
    QLocalServer servidor;
    if (!cerrojo.tryLock(0) || !servidor.listen(ruta))
        return 1;
    QObject::connect(&servidor, &QLocalServer::newConnection, [&servidor] {
        while (QLocalSocket *conexion = servidor.nextPendingConnection()) {
            QObject::connect(conexion, &QLocalSocket::readyRead, conexion, [conexion] {
                if (!conexion->canReadLine()) {
                    if (conexion->bytesAvailable() > 64)
                        conexion->disconnectFromServer();
                    return;
                }
                const QByteArray pedido = conexion->readLine();
                if (pedido.startsWith("mostrar ") && pedido.size() <= 64) {
                    decir("pedida");
                    conexion->write("ok\n");
                }
                conexion->disconnectFromServer();
            });
        }
    });
    decir("primera");
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser opciones;
    const QCommandLineOption espera(QStringLiteral("espera"), {}, QStringLiteral("ms"),
                                    QString::number(InstanciaUnica::ESPERA_RESPUESTA_MS));
    const QCommandLineOption ocupada(QStringLiteral("ocupada"), {}, QStringLiteral("ms"),
                                     QStringLiteral("0"));
    const QCommandLineOption ficha(QStringLiteral("ficha"), {}, QStringLiteral("token"));
    const QCommandLineOption anterior(QStringLiteral("anterior"));
    opciones.addOptions({espera, ocupada, ficha, anterior});
    opciones.addPositionalArgument(QStringLiteral("carpeta"), {});
    opciones.process(app);
    if (opciones.positionalArguments().size() != 1)
        return 2;

    if (opciones.isSet(anterior))
        return ser_anterior(opciones.positionalArguments().constFirst());
    InstanciaUnica instancia(opciones.positionalArguments().constFirst(),
                             opciones.value(ficha).toUtf8(), opciones.value(espera).toInt());
    if (!instancia.primera()) {
        decir(instancia.atendida() ? "segunda atendida" : "segunda sin respuesta");
        return 0;
    }
    QObject::connect(&instancia, &InstanciaUnica::ventana_pedida, [](const QByteArray &f) {
        decir(f.isEmpty() ? "pedida" : QByteArray("pedida " + f).constData());
    });
    decir("primera");
    if (const int ms = opciones.value(ocupada).toInt(); ms > 0) {
        QTimer::singleShot(0, [ms] {
            decir("ocupada");
            QThread::msleep(ms);
        });
    }
    return app.exec();
}
