// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "conexion_prueba.h"

#include "servicio_local.h"

#include <QPointer>

#include <QTcpSocket>
#include <QTimer>

namespace {

// An unlisted status still gets a phrase, so the status line stays well formed; 500 gives
// "HTTP/1.1 500 Estado".
QByteArray motivo(int estado)
{
    switch (estado) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 404:
        return "Not Found";
    case 503:
        return "Service Unavailable";
    default:
        return "Estado";
    }
}

QByteArray cabeza(const Respuesta &respuesta)
{
    QByteArray texto = "HTTP/1.1 " + QByteArray::number(respuesta.estado) + ' '
                       + motivo(respuesta.estado) + "\r\n";
    for (const auto &[nombre, valor] : respuesta.cabeceras)
        texto += nombre + ": " + valor + "\r\n";
    // Announces the size of the whole body even when `enviar` will hold back part of it: that is
    // how the client knows that more was due.
    texto += "Content-Length: " + QByteArray::number(respuesta.cuerpo.size()) + "\r\n\r\n";
    return texto;
}

} // namespace

ConexionPrueba::ConexionPrueba(QTcpSocket *socket, int numero, ServicioLocal *servicio)
    : QObject(servicio), socket(socket), numero(numero), servicio(servicio), goteo(new QTimer(this))
{
    // The socket now dies with this object, which deletes itself once the socket disconnects.
    socket->setParent(this);
    connect(socket, &QTcpSocket::readyRead, this, &ConexionPrueba::leer);
    connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    connect(goteo, &QTimer::timeout, this, &ConexionPrueba::gotear);
    leer(); // what arrived together with the handshake
}

void ConexionPrueba::leer()
{
    // Bytes are kept even while an answer is pending; the loop below takes them up later.
    recibido += socket->readAll();
    // One request at a time, in order of arrival. An answer finished inside `atender` clears the
    // flag, so the loop goes on to a second request already in the buffer.
    while (!respondiendo) {
        const qsizetype fin_cabeza = recibido.indexOf("\r\n\r\n");
        if (fin_cabeza < 0)
            return;
        const QList<QByteArray> lineas = recibido.left(fin_cabeza).split('\n');
        const QList<QByteArray> inicio = lineas.first().trimmed().split(' ');
        Peticion peticion;
        peticion.metodo = inicio.value(0);
        peticion.ruta = inicio.value(1);
        peticion.conexion = numero;
        qsizetype largo_cuerpo = 0;
        for (qsizetype i = 1; i < lineas.size(); ++i) {
            // Only the first colon separates: "Host: localhost:8080" keeps "localhost:8080" as its
            // value.
            const qsizetype dos_puntos = lineas[i].indexOf(':');
            if (dos_puntos < 0)
                continue;
            const QByteArray nombre = lineas[i].left(dos_puntos).trimmed();
            const QByteArray valor = lineas[i].mid(dos_puntos + 1).trimmed();
            if (nombre.compare("Content-Length", Qt::CaseInsensitive) == 0)
                largo_cuerpo = valor.toLongLong();
            peticion.cabeceras.append({nombre, valor});
        }
        // A head of 40 bytes, the 4 of the blank line and a body of 10 make 54. With fewer,
        // nothing is removed, and the head is parsed again when more arrives.
        const qsizetype largo_total = fin_cabeza + 4 + largo_cuerpo;
        if (recibido.size() < largo_total)
            return;
        recibido.remove(0, largo_total);

        // Set before the call, because the answer may come during it; set afterwards, it would
        // undo the reset in `terminar_respuesta` and block the connection.
        respondiendo = true;
        // The answer may wait for the one who hears the request; the client
        // may have gone meanwhile.
        servicio->atender(peticion, [conexion = QPointer(this)](const Respuesta &respuesta) {
            if (conexion)
                conexion->responder(respuesta);
        });
    }
}

void ConexionPrueba::responder(const Respuesta &respuesta)
{
    // The timer belongs to this object, so a delayed answer is dropped if the connection goes
    // first.
    if (respuesta.retraso_ms > 0)
        QTimer::singleShot(respuesta.retraso_ms, this, [this, respuesta] { enviar(respuesta); });
    else
        enviar(respuesta);
}

void ConexionPrueba::enviar(const Respuesta &respuesta)
{
    // Cases that never reach `terminar_respuesta` leave `respondiendo` set: later requests on this
    // connection are stored but not handled.
    switch (respuesta.falla) {
    case Falla::Ninguna:
        socket->write(cabeza(respuesta) + respuesta.cuerpo);
        terminar_respuesta();
        break;
    case Falla::NoResponder:
        break;
    case Falla::CabecerasYPausa:
        socket->write(cabeza(respuesta));
        break;
    case Falla::CortarCuerpo:
        // Half rounds down: 5 bytes of body send 2. Disconnecting waits until what was written has
        // gone out.
        socket->write(cabeza(respuesta) + respuesta.cuerpo.left(respuesta.cuerpo.size() / 2));
        socket->disconnectFromHost();
        break;
    case Falla::Goteo:
        por_gotear = cabeza(respuesta) + respuesta.cuerpo;
        goteo->start(respuesta.intervalo_goteo_ms);
        break;
    case Falla::GoteoCuerpo:
        socket->write(cabeza(respuesta));
        por_gotear = respuesta.cuerpo;
        goteo->start(respuesta.intervalo_goteo_ms);
        break;
    }
}

// The first byte leaves one interval after the start; "abc" takes three ticks, and the third ends
// the answer. An empty body ends at the first tick, having written nothing.
void ConexionPrueba::gotear()
{
    socket->write(por_gotear.left(1));
    por_gotear.remove(0, 1);
    if (por_gotear.isEmpty()) {
        goteo->stop();
        terminar_respuesta();
    }
}

void ConexionPrueba::terminar_respuesta()
{
    respondiendo = false;
    // A request that arrived meanwhile is read from the event loop, not from
    // inside the answer that is finishing.
    QTimer::singleShot(0, this, &ConexionPrueba::leer);
}
