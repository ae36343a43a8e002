// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "control_servicio.h"

#include "protocolo_control.h"
#include "servicio_local.h"

#include <QHash>
#include <QSaveFile>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

// One control connection and the test service it drives.
class SesionControl : public QObject
{
public:
    // The session owns both the socket and, later, the service, as their QObject parent. Deleting
    // it on disconnection therefore ends the service along with the control connection.
    SesionControl(QTcpSocket *socket, QObject *parent) : QObject(parent), socket(socket)
    {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, &SesionControl::leer);
        connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    }

private:
    void leer()
    {
        // One readyRead may cover several messages or only part of one, so whole messages are
        // taken until none is left.
        while (const std::optional<QByteArray> mensaje = leer_mensaje(*socket))
            atender(*mensaje);
    }

    void atender(const QByteArray &mensaje)
    {
        QDataStream datos(mensaje);
        datos.setVersion(VERSION_CONTROL);
        Mensaje tipo{};
        datos >> tipo;
        // Crear must come first and only once. Without a service, Escuchar gives true != false and
        // is refused; with one, a second Crear gives false != true and is refused too. Past this
        // check, the other cases can use `servicio` without a null test.
        if ((servicio == nullptr) != (tipo == Mensaje::Crear)) {
            qWarning("control connection: message %d out of place", int(tipo));
            socket->abort();
            return;
        }
        Respuesta respuesta;
        switch (tipo) {
        case Mensaje::Crear: {
            CifradoPrueba cifrado{};
            QString certificados;
            datos >> cifrado >> certificados;
            servicio = new ServicioLocal(cifrado, certificados, this);
            servicio->al_recibir(
                [this](const Peticion &peticion, const std::function<void()> &seguir) {
                    // The answer is stored under its number before the request is sent, so Seguir
                    // can find it. Numbers start at 1 and let several requests wait at the same
                    // time.
                    en_espera.insert(++ultima, seguir);
                    enviar_mensaje(*socket, Mensaje::Peticion, ultima, peticion);
                });
            break;
        }
        case Mensaje::Escuchar: {
            quint16 puerto = 0;
            DireccionesPrueba direcciones{};
            datos >> puerto >> direcciones;
            const bool escucha = servicio->escuchar(puerto, direcciones);
            // A failed listen is answered too, with false and the error text, because the other
            // side blocks until a reply comes.
            enviar_mensaje(*socket, Mensaje::Escuchado, escucha, servicio->puerto(),
                           servicio->error());
            break;
        }
        case Mensaje::ResponderSiempre:
            datos >> respuesta;
            servicio->responder_siempre(respuesta);
            enviar_mensaje(*socket, Mensaje::Hecho);
            break;
        case Mensaje::Encolar:
            datos >> respuesta;
            servicio->encolar(respuesta);
            enviar_mensaje(*socket, Mensaje::Hecho);
            break;
        case Mensaje::Conexiones:
            enviar_mensaje(*socket, Mensaje::Conexiones, servicio->conexiones());
            break;
        case Mensaje::Seguir: {
            quint32 numero = 0;
            datos >> numero;
            // take() removes the entry, so an answer is released at most once. An unknown or
            // repeated number yields an empty function and is ignored.
            if (const std::function<void()> seguir = en_espera.take(numero))
                seguir();
            break;
        }
        default:
            qWarning("control connection: unknown message %d", int(tipo));
            socket->abort();
        }
    }

    QTcpSocket *socket;
    ServicioLocal *servicio = nullptr;
    QHash<quint32, std::function<void()>> en_espera; // answers held until the request is recorded
    quint32 ultima = 0;
};

} // namespace

ControlServicio::ControlServicio(QObject *parent) : QObject(parent), servidor(new QTcpServer(this))
{
    connect(servidor, &QTcpServer::pendingConnectionAvailable, this, &ControlServicio::aceptar);
}

bool ControlServicio::escuchar(const QString &archivo_puerto)
{
    if (!servidor->listen(QHostAddress::LocalHost, 0))
        return false;
    QSaveFile archivo(archivo_puerto);
    // QSaveFile puts the file in place only at commit(), so a program waiting for it cannot read
    // half a port number.
    if (!archivo.open(QIODevice::WriteOnly)
        || archivo.write(QByteArray::number(servidor->serverPort()) + '\n') < 0
        || !archivo.commit()) {
        error_archivo = archivo_puerto + QStringLiteral(": ") + archivo.errorString();
        return false;
    }
    return true;
}

QString ControlServicio::error() const
{
    // A file error comes first: by then the server is listening and its own error text would
    // explain nothing.
    return error_archivo.isEmpty() ? servidor->errorString() : error_archivo;
}

void ControlServicio::aceptar()
{
    // One signal can stand for several waiting connections, so the queue is emptied each time.
    while (QTcpSocket *socket = servidor->nextPendingConnection())
        new SesionControl(socket, this);
}
