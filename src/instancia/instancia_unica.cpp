// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "instancia_unica.h"

#include "instancia/ruta_cerrojo.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

namespace {

const QByteArray MENSAJE = QByteArrayLiteral("mostrar\n");

// The owner takes the lock a moment before it listens; a start that comes in
// between waits at most this long for it, well under a second in all.
constexpr int INTENTOS = 10;
constexpr unsigned long PAUSA_MS = 40;
constexpr int ESPERA_CONEXION_MS = 200;

} // namespace

InstanciaUnica::InstanciaUnica(const QString &carpeta, QObject *parent) : QObject(parent)
{
    ruta_socket = ruta_cerrojo(carpeta);
    if (ruta_socket.isEmpty())
        return;

    cerrojo = std::make_unique<QLockFile>(ruta_socket + QStringLiteral(".lock"));
    // Stale only when its process is gone, however long it has run.
    cerrojo->setStaleLockTime(0);
    for (int intento = 0; intento < INTENTOS; ++intento) {
        if (intento > 0)
            QThread::msleep(PAUSA_MS);
        if (cerrojo->tryLock(0)) {
            escuchar();
            return;
        }
        if (cerrojo->error() != QLockFile::LockFailedError)
            break;
        if (pedir_ventana()) {
            es_primera = false;
            return;
        }
    }
    // The lock cannot be had nor its owner reached: run unguarded.
    cerrojo.reset();
}

InstanciaUnica::~InstanciaUnica()
{
    // The socket goes before the lock, so that it never removes the socket of
    // a start that takes the lock after us.
    if (servidor)
        servidor->close();
}

bool InstanciaUnica::primera() const
{
    return es_primera;
}

void InstanciaUnica::escuchar()
{
    servidor = new QLocalServer(this);
    servidor->setSocketOptions(QLocalServer::UserAccessOption);
    // Left by a copy that crashed: we hold the lock, so no one listens on it.
    QLocalServer::removeServer(ruta_socket);
    if (!servidor->listen(ruta_socket)) {
        delete servidor;
        servidor = nullptr;
        // No one could reach us: let the next start run instead of waiting.
        cerrojo->unlock();
        return;
    }
    connect(servidor, &QLocalServer::newConnection, this, &InstanciaUnica::atender_conexiones);
}

bool InstanciaUnica::pedir_ventana() const
{
    QLocalSocket socket;
    socket.connectToServer(ruta_socket);
    if (!socket.waitForConnected(ESPERA_CONEXION_MS))
        return false;
    // The owner is there; the message is all it needs.
    socket.write(MENSAJE);
    socket.waitForBytesWritten(ESPERA_CONEXION_MS);
    return true;
}

void InstanciaUnica::atender_conexiones()
{
    while (QLocalSocket *conexion = servidor->nextPendingConnection()) {
        connect(conexion, &QLocalSocket::disconnected, conexion, &QObject::deleteLater);
        connect(conexion, &QLocalSocket::readyRead, this, [this, conexion] {
            if (!conexion->canReadLine() && conexion->bytesAvailable() < MENSAJE.size())
                return;
            const bool pedida = conexion->read(MENSAJE.size()) == MENSAJE;
            conexion->disconnectFromServer();
            if (pedida)
                emit ventana_pedida();
        });
    }
}
