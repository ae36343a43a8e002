// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "servicio_prueba.h"

#include "conexion_prueba.h"
#include "entorno_prueba.h"

#include <QSslServer>

namespace {

QString nombre_certificado(ServicioPrueba::Cifrado cifrado)
{
    switch (cifrado) {
    case ServicioPrueba::Cifrado::Autofirmado:
        return QStringLiteral("autofirmado");
    case ServicioPrueba::Cifrado::OtroNombre:
        return QStringLiteral("otro_nombre");
    case ServicioPrueba::Cifrado::Vencido:
        return QStringLiteral("vencido");
    default:
        return QStringLiteral("servidor");
    }
}

} // namespace

ServicioPrueba::ServicioPrueba(Cifrado cifrado, const QString &certificados, QObject *parent)
    : QObject(parent)
{
    if (cifrado == Cifrado::Ninguno) {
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
    connect(servidor, &QTcpServer::pendingConnectionAvailable, this, &ServicioPrueba::aceptar);
}

bool ServicioPrueba::escuchar()
{
    return escuchar_y_publicar(*servidor);
}

bool ServicioPrueba::escuchar(quint16 puerto)
{
    return servidor->listen(QHostAddress::LocalHost, puerto);
}

QString ServicioPrueba::error() const
{
    return servidor->errorString();
}

quint16 ServicioPrueba::puerto() const
{
    return servidor->serverPort();
}

void ServicioPrueba::responder_siempre(const Respuesta &respuesta)
{
    respuesta_siempre = respuesta;
}

void ServicioPrueba::encolar(const Respuesta &respuesta)
{
    guion.enqueue(respuesta);
}

const QList<Peticion> &ServicioPrueba::peticiones() const
{
    return recibidas;
}

void ServicioPrueba::olvidar_peticiones()
{
    recibidas.clear();
}

int ServicioPrueba::conexiones() const
{
    return numero_conexiones;
}

Respuesta ServicioPrueba::atender(const Peticion &peticion)
{
    recibidas.append(peticion);
    emit peticion_recibida(peticion);
    return guion.isEmpty() ? respuesta_siempre : guion.dequeue();
}

void ServicioPrueba::aceptar()
{
    while (QTcpSocket *socket = servidor->nextPendingConnection()) {
        const QVariant numero = socket->property("conexion");
        new ConexionPrueba(socket, numero.isValid() ? numero.toInt() : ++numero_conexiones, this);
    }
}
