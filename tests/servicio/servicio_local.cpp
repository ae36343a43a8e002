// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "servicio_local.h"

#include "conexion_prueba.h"

#include <QSslServer>

namespace {

// Base name of the certificate files for a TLS service. Ninguno never gets here, because
// crear_servidor makes a plain server for it.
QString nombre_certificado(CifradoPrueba cifrado)
{
    switch (cifrado) {
    case CifradoPrueba::Autofirmado:
        return QStringLiteral("autofirmado");
    case CifradoPrueba::OtroNombre:
        return QStringLiteral("otro_nombre");
    case CifradoPrueba::Vencido:
        return QStringLiteral("vencido");
    default:
        return QStringLiteral("servidor");
    }
}

} // namespace

ServicioLocal::ServicioLocal(CifradoPrueba cifrado, const QString &certificados, QObject *parent)
    : ServidorPrueba(parent), cifrado(cifrado), certificados(certificados)
{ }

QTcpServer *ServicioLocal::crear_servidor()
{
    QTcpServer *servidor = nullptr;
    if (cifrado == CifradoPrueba::Ninguno) {
        servidor = new QTcpServer(this);
    } else {
        auto *servidor_tls = new QSslServer(this);
        servidor_tls->setSslConfiguration(
            configuracion_servidor(certificados, nombre_certificado(cifrado)));
        // Counted when the handshake starts, so a client that refuses the
        // certificate still shows up.
        connect(
            servidor_tls, &QSslServer::startedEncryptionHandshake, this,
            [this](QSslSocket *socket) { socket->setProperty("conexion", ++numero_conexiones); });
        servidor = servidor_tls;
    }
    // A QSslServer announces a connection only after its handshake succeeds, so aceptar sees no
    // client that refused the certificate.
    connect(servidor, &QTcpServer::pendingConnectionAvailable, this,
            [this, servidor] { aceptar(servidor); });
    return servidor;
}

bool ServicioLocal::escuchar_en(const QHostAddress &direccion, quint16 puerto)
{
    QTcpServer *servidor = crear_servidor();
    // Listed even before listening succeeds, because escuchar reads the failure from
    // `servidores.last()` and cerrar must delete it.
    servidores.append(servidor);
    if (servidor->listen(direccion, puerto))
        return true;
    error_escucha = direccion.toString() + QStringLiteral(": ") + servidor->errorString();
    return false;
}

void ServicioLocal::cerrar()
{
    qDeleteAll(servidores);
    servidores.clear();
}

bool ServicioLocal::escuchar(quint16 puerto, DireccionesPrueba direcciones)
{
    // Listening again replaces the earlier servers, while the script, the fixed answer and the
    // connection count carry on.
    cerrar();
    error_escucha.clear();
    if (direcciones == DireccionesPrueba::SoloIPv4)
        return escuchar_en(QHostAddress::LocalHost, puerto);
    if (direcciones == DireccionesPrueba::SoloIPv6)
        return escuchar_en(QHostAddress::LocalHostIPv6, puerto);
    // A port free on 127.0.0.1 may be taken on ::1: then another one.
    for (int intento = 0; intento < 20; ++intento) {
        if (!escuchar_en(QHostAddress::LocalHost, puerto))
            return false;
        if (escuchar_en(QHostAddress::LocalHostIPv6, servidores.first()->serverPort()))
            return true;
        if (servidores.last()->serverError() != QAbstractSocket::AddressInUseError) {
            // A machine without IPv6: "localhost" can only be 127.0.0.1.
            delete servidores.takeLast();
            // escuchar_en has just noted the ::1 failure, which does not count as an error here.
            error_escucha.clear();
            return true;
        }
        cerrar();
        // A fixed port would collide again, so only a free choice is worth another try.
        if (puerto != 0)
            return false;
    }
    // After 20 collisions the text of the last ::1 failure is still in `error_escucha`, since
    // cerrar does not clear it.
    return false;
}

QString ServicioLocal::error() const
{
    return error_escucha;
}

quint16 ServicioLocal::puerto() const
{
    return servidores.isEmpty() ? 0 : servidores.first()->serverPort();
}

void ServicioLocal::responder_siempre(const Respuesta &respuesta)
{
    respuesta_siempre = respuesta;
}

void ServicioLocal::encolar(const Respuesta &respuesta)
{
    guion.enqueue(respuesta);
}

int ServicioLocal::conexiones()
{
    return numero_conexiones;
}

void ServicioLocal::atender(const Peticion &peticion,
                            const std::function<void(const Respuesta &)> &responder)
{
    // The answer is drawn when the request arrives, not when it is released, so the script follows
    // arrival order even if the portero holds some requests longer than others.
    const Respuesta respuesta = guion.isEmpty() ? respuesta_siempre : guion.dequeue();
    // Both values are captured by copy because the portero may call the function after atender has
    // returned.
    if (portero)
        portero(peticion, [responder, respuesta] { responder(respuesta); });
    else
        responder(respuesta);
}

void ServicioLocal::aceptar(QTcpServer *servidor)
{
    while (QTcpSocket *socket = servidor->nextPendingConnection()) {
        // A TLS socket got its number at the start of its handshake; a plain one has no such
        // property and is counted here. Either way each connection is counted once.
        const QVariant numero = socket->property("conexion");
        new ConexionPrueba(socket, numero.isValid() ? numero.toInt() : ++numero_conexiones, this);
    }
}
