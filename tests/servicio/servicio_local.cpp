// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "servicio_local.h"

#include "conexion_prueba.h"

#include <QSslServer>

namespace {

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
    : ServidorPrueba(parent)
{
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
    connect(servidor, &QTcpServer::pendingConnectionAvailable, this, &ServicioLocal::aceptar);
}

bool ServicioLocal::escuchar(quint16 puerto)
{
    return servidor->listen(QHostAddress::LocalHost, puerto);
}

QString ServicioLocal::error() const
{
    return servidor->errorString();
}

quint16 ServicioLocal::puerto() const
{
    return servidor->serverPort();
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
    const Respuesta respuesta = guion.isEmpty() ? respuesta_siempre : guion.dequeue();
    if (portero)
        portero(peticion, [responder, respuesta] { responder(respuesta); });
    else
        responder(respuesta);
}

void ServicioLocal::aceptar()
{
    while (QTcpSocket *socket = servidor->nextPendingConnection()) {
        const QVariant numero = socket->property("conexion");
        new ConexionPrueba(socket, numero.isValid() ? numero.toInt() : ++numero_conexiones, this);
    }
}
