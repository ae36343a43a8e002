// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "instancia_unica.h"

#include "instancia/cerrojo_sobrante.h"
#include "instancia/permitir_primer_plano.h"
#include "instancia/ruta_cerrojo.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMetaMethod>
#include <QRandomGenerator>
#include <QThread>

namespace {

// A request is "mostrar <token>\n", the token this start's own: one sent
// again on a new connection, after the owner took the first after all, brings
// the window to the front once. A start that has an activation token from its
// launcher writes "mostrar <token> ficha\n" and the activation token on a line
// of its own: a copy of an earlier version, which reads the first line only,
// still answers it.
const QByteArray PEDIDO = QByteArrayLiteral("mostrar ");
const QByteArray CON_FICHA = QByteArrayLiteral(" ficha\n");
const QByteArray RESPUESTA = QByteArrayLiteral("ok\n");
// Longer, and it is no request of ours.
constexpr qint64 LARGO_MAXIMO = 64;
// Activation tokens are short (a UUID, a startup id with a host name in it).
constexpr qint64 LARGO_MAXIMO_FICHA = 1'024;

// The request line or lines for this start.
QByteArray formar_pedido(const QByteArray &ficha)
{
    const QByteArray pedido = PEDIDO
                              + QByteArray::number(QRandomGenerator::system()->generate64(), 16);
    // A token that cannot go on one line would not be one: the window is
    // still asked for, without it.
    const bool ficha_valida = !ficha.isEmpty() && ficha.size() <= LARGO_MAXIMO_FICHA
                              && !ficha.contains('\n') && !ficha.contains('\r')
                              && !ficha.contains('\0');
    return ficha_valida ? pedido + CON_FICHA + ficha + '\n' : pedido + '\n';
}
// The requests the owner remembers, the latest.
constexpr qsizetype RECORDADOS = 8;

// Between two tries while the owner is not listening yet (it takes the lock a
// moment before it listens) or is leaving.
constexpr unsigned long PAUSA_MS = 40;
// For the owner to take a request (on Windows a write ends only then).
constexpr qint64 TOMA_MS = 1'000;

} // namespace

InstanciaUnica::InstanciaUnica(const QString &carpeta, const QByteArray &ficha, int espera_ms,
                               QObject *parent)
    : QObject(parent)
{
    ruta_socket = ruta_cerrojo(carpeta);
    if (ruta_socket.isEmpty())
        return;

    cerrojo = std::make_unique<QLockFile>(ruta_socket + QStringLiteral(".lock"));
    // Stale only when its process is gone, however long it has run.
    cerrojo->setStaleLockTime(0);
    const QDeadlineTimer plazo(espera_ms);
    QByteArray pedido;
    bool quitado = false;
    for (;;) {
        // Also taken from a copy whose process is gone.
        if (cerrojo->tryLock(0)) {
            escuchar();
            return;
        }
        // Just after a removal, a lock file that another start still reads is
        // on its way out (Windows refuses a new one meanwhile): tried again.
        if (cerrojo->error() != QLockFile::LockFailedError && !quitado) {
            // The lock cannot be had at all: run unguarded.
            cerrojo.reset();
            return;
        }
        // A live copy holds the lock: this start asks it and never opens a
        // second window beside it.
        if (pedido.isEmpty())
            pedido = formar_pedido(ficha);
        const Pedido respuesta = pedir_ventana(pedido, plazo);
        if (respuesta != Pedido::SinDueno) {
            es_atendida = respuesta == Pedido::Atendido;
            break;
        }
        // No one answers and no process holds the lock: a leftover, whatever
        // process it names. Taken at once.
        if (quitar_cerrojo_sobrante(*cerrojo)) {
            quitado = true;
            continue;
        }
        if (plazo.hasExpired()) {
            // A leftover was removed, no one answers and no new lock can be
            // made (a scanner may hold the old file on Windows): run unguarded
            // rather than leave without a window.
            if (quitado) {
                cerrojo.reset();
                return;
            }
            // A lock that names no process is one left half written by a
            // crash: removed, unless a process still holds it open.
            if (!cerrojo->getLockInfo(nullptr, nullptr, nullptr)) {
                cerrojo->removeStaleLockFile();
                if (cerrojo->tryLock(0)) {
                    escuchar();
                    return;
                }
            }
            break;
        }
        // Not listening yet, or leaving: ask again, or take the lock once it
        // is free.
        QThread::msleep(PAUSA_MS);
    }
    es_primera = false;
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

bool InstanciaUnica::atendida() const
{
    return es_atendida;
}

void InstanciaUnica::connectNotify(const QMetaMethod &senal)
{
    if (!pedido_guardado || senal != QMetaMethod::fromSignal(&InstanciaUnica::ventana_pedida))
        return;
    pedido_guardado = false;
    QMetaObject::invokeMethod(
        this, [this, ficha = std::move(ficha_guardada)] { emit ventana_pedida(ficha); },
        Qt::QueuedConnection);
}

void InstanciaUnica::escuchar()
{
    servidor = new QLocalServer(this);
    servidor->setSocketOptions(QLocalServer::UserAccessOption);
    // Left by a copy that crashed: we hold the lock, so no one listens on it.
    QLocalServer::removeServer(ruta_socket);
    if (!servidor->listen(ruta_socket)) {
        // The lock is kept: a later start in this folder finds a live owner it
        // cannot reach and leaves after its wait, rather than open a second
        // window here.
        delete servidor;
        servidor = nullptr;
        return;
    }
    connect(servidor, &QLocalServer::newConnection, this, &InstanciaUnica::atender_conexiones);
}

InstanciaUnica::Pedido InstanciaUnica::pedir_ventana(const QByteArray &pedido,
                                                     const QDeadlineTimer &plazo) const
{
    QLocalSocket socket;
    socket.connectToServer(ruta_socket);
    if (!socket.waitForConnected(int(plazo.remainingTime())))
        return Pedido::SinDueno;
    if (qint64 pid = 0; cerrojo->getLockInfo(&pid, nullptr, nullptr))
        permitir_primer_plano(pid);
    // Written and answered within the wait: on Windows the write itself ends
    // only once the owner's event loop takes it.
    socket.write(pedido);
    // Under Wine an owner now and then misses one of several connections made
    // at once: a request it has not taken within a moment goes again on a new
    // one, and the write left pending goes with this socket.
    const QDeadlineTimer toma(qMin<qint64>(plazo.remainingTime(), TOMA_MS));
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(int(toma.remainingTime())))
            return Pedido::SinDueno;
    }
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(int(plazo.remainingTime()))) {
            // Still connected: the owner lives but is busy. Gone: it was
            // leaving or has died.
            return socket.state() == QLocalSocket::ConnectedState ? Pedido::SinRespuesta
                                                                  : Pedido::SinDueno;
        }
    }
    return socket.readLine() == RESPUESTA ? Pedido::Atendido : Pedido::SinDueno;
}

void InstanciaUnica::atender_conexiones()
{
    while (QLocalSocket *conexion = servidor->nextPendingConnection()) {
        connect(conexion, &QLocalSocket::disconnected, conexion, &QObject::deleteLater);
        connect(conexion, &QLocalSocket::readyRead, this,
                [this, conexion] { leer_pedido(conexion); });
    }
}

void InstanciaUnica::leer_pedido(QLocalSocket *conexion)
{
    // Read once whole: the token's line may come after the request's.
    const QByteArray recibido = conexion->peek(conexion->bytesAvailable());
    const qsizetype fin = recibido.indexOf('\n');
    if (fin < 0) {
        if (recibido.size() > LARGO_MAXIMO)
            conexion->disconnectFromServer();
        return;
    }
    const QByteArray pedido = recibido.left(fin + 1);
    QByteArray ficha;
    bool valido = pedido.startsWith(PEDIDO) && pedido.size() <= LARGO_MAXIMO;
    if (valido && pedido.endsWith(CON_FICHA)) {
        const qsizetype fin_ficha = recibido.indexOf('\n', fin + 1);
        if (fin_ficha < 0) {
            if (recibido.size() - fin - 1 > LARGO_MAXIMO_FICHA)
                conexion->disconnectFromServer();
            return;
        }
        ficha = recibido.mid(fin + 1, fin_ficha - fin - 1);
        valido = ficha.size() <= LARGO_MAXIMO_FICHA;
    }
    conexion->readAll();
    if (valido) {
        avisar_pedido(pedido, ficha);
        // After the window was asked for: the later start, which waits for
        // this, gave us the right to come to the front.
        conexion->write(RESPUESTA);
    }
    // Once the answer is written.
    conexion->disconnectFromServer();
}

void InstanciaUnica::avisar_pedido(const QByteArray &pedido, const QByteArray &ficha)
{
    // Sent again by a start that did not see it taken: told once.
    if (atendidos.contains(pedido))
        return;
    atendidos.append(pedido);
    if (atendidos.size() > RECORDADOS)
        atendidos.removeFirst();
    if (isSignalConnected(QMetaMethod::fromSignal(&InstanciaUnica::ventana_pedida))) {
        emit ventana_pedida(ficha);
    } else {
        pedido_guardado = true;
        ficha_guardada = ficha;
    }
}
