// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "servicio_remoto.h"

#include <QFile>
#include <QTcpSocket>
#include <QTimer>

namespace {

// Any command is answered at once; a minute means the program is gone.
constexpr int ESPERA_CONTROL_MS = 60'000;

} // namespace

// Connects and orders the service, blocking until the connection stands. A failure is only noted
// in `error_control`, for escuchar and error to report.
ServicioRemoto::ServicioRemoto(const QString &archivo_control, CifradoPrueba cifrado,
                               const QString &certificados, QObject *parent)
    : ServidorPrueba(parent), control(new QTcpSocket(this))
{
    QFile archivo(archivo_control);
    if (!archivo.open(QIODevice::ReadOnly)) {
        error_control = QStringLiteral("no servicio_prueba --control: %1: %2")
                            .arg(archivo_control, archivo.errorString());
        return;
    }
    control->connectToHost(QHostAddress::LocalHost, archivo.readAll().trimmed().toUShort());
    if (!control->waitForConnected(ESPERA_CONTROL_MS)) {
        error_control = QStringLiteral("servicio_prueba --control (%1): %2")
                            .arg(archivo_control, control->errorString());
        return;
    }
    connect(control, &QTcpSocket::readyRead, this, &ServicioRemoto::leer);
    // Crear has no reply, so it is sent without pedir, which would wait in vain.
    enviar_mensaje(*control, Mensaje::Crear, cifrado, certificados);
}

bool ServicioRemoto::escuchar(quint16 puerto, DireccionesPrueba direcciones)
{
    if (!error_control.isEmpty())
        return false;
    QDataStream datos(pedir(Mensaje::Escuchar, puerto, direcciones));
    datos.setVersion(VERSION_CONTROL);
    bool escucha = false;
    // The fields follow the order of Escuchado: success, port, error text. The port and error of
    // an earlier call are overwritten.
    datos >> escucha >> puerto_escucha >> error_escucha;
    return escucha;
}

QString ServicioRemoto::error() const
{
    return error_control.isEmpty() ? error_escucha : error_control;
}

quint16 ServicioRemoto::puerto() const
{
    return puerto_escucha;
}

void ServicioRemoto::responder_siempre(const Respuesta &respuesta)
{
    pedir(Mensaje::ResponderSiempre, respuesta);
}

void ServicioRemoto::encolar(const Respuesta &respuesta)
{
    pedir(Mensaje::Encolar, respuesta);
}

int ServicioRemoto::conexiones()
{
    QDataStream datos(pedir(Mensaje::Conexiones));
    datos.setVersion(VERSION_CONTROL);
    int numero = 0;
    datos >> numero;
    return numero;
}

QByteArray ServicioRemoto::esperar_respuesta()
{
    // Without a connection no reply can come, so any command other than escuchar, which checks
    // first, ends the test program here.
    if (!error_control.isEmpty())
        qFatal("%s", qPrintable(error_control));
    // readyRead is not emitted again from inside its own handler, so what
    // arrives is read here.
    for (leer(); respuestas.isEmpty(); leer()) {
        // What is already buffered was read before this wait, so it blocks only when no reply is
        // at hand. Requests that arrive meanwhile go to `pendientes` and do not end the loop.
        if (!control->waitForReadyRead(ESPERA_CONTROL_MS))
            qFatal("servicio_prueba --control does not answer: %s",
                   qPrintable(control->errorString()));
    }
    return respuestas.takeFirst();
}

void ServicioRemoto::leer()
{
    while (const std::optional<QByteArray> mensaje = leer_mensaje(*control)) {
        QDataStream datos(*mensaje);
        datos.setVersion(VERSION_CONTROL);
        Mensaje tipo{};
        datos >> tipo;
        if (tipo != Mensaje::Peticion) {
            // The kind is one byte, so mid(1) leaves just the fields. Replies carry no number;
            // they match their commands because pedir sends one and waits before the next.
            respuestas.append(mensaje->mid(1));
            continue;
        }
        // Handed on from the event loop, never from inside a command.
        if (pendientes.isEmpty())
            QTimer::singleShot(0, this, &ServicioRemoto::despachar);
        // Only the first request into an empty list starts the timer; later ones are covered by
        // the same run of despachar.
        pendientes.append(mensaje->mid(1));
    }
}

void ServicioRemoto::despachar()
{
    // The portero may send commands, and their waiting can add requests to this list. Each entry
    // is therefore taken out before it is handled and the list is checked again.
    while (!pendientes.isEmpty()) {
        QDataStream datos(pendientes.takeFirst());
        datos.setVersion(VERSION_CONTROL);
        quint32 numero = 0;
        Peticion peticion;
        datos >> numero >> peticion;
        // The number is captured by copy, so the answer can be released later; the control program
        // holds it under that number until Seguir arrives.
        const auto seguir = [this, numero] { enviar_mensaje(*control, Mensaje::Seguir, numero); };
        if (portero)
            portero(peticion, seguir);
        else
            seguir();
    }
}
