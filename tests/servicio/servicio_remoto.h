// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include "protocolo_control.h"
#include "servidor_prueba.h"

#include <QList>

class QTcpSocket;

// The test service in a `servicio_prueba --control` of its own, reached over
// loopback: the way of the Windows tests under Wine, whose Schannel cannot
// serve TLS. Each request is recorded here before that program answers it.
class ServicioRemoto : public ServidorPrueba
{
public:
    // `archivo_control` holds the port that program listens on for control.
    ServicioRemoto(const QString &archivo_control, CifradoPrueba cifrado,
                   const QString &certificados, QObject *parent = nullptr);

    bool escuchar(quint16 puerto, DireccionesPrueba direcciones) override;
    QString error() const override;
    quint16 puerto() const override;
    void responder_siempre(const Respuesta &respuesta) override;
    void encolar(const Respuesta &respuesta) override;
    int conexiones() override;

private:
    // Sends a command and waits for its reply without an event loop, so that
    // no request is heard in the middle of a command.
    template<typename... Campos>
    QByteArray pedir(Mensaje tipo, const Campos &...campos)
    {
        enviar_mensaje(*control, tipo, campos...);
        return esperar_respuesta();
    }
    QByteArray esperar_respuesta();
    void leer();
    void despachar();

    QTcpSocket *control;
    QString error_control; // why there is no service, when there is none
    QString error_escucha;
    quint16 puerto_escucha = 0;
    QList<QByteArray> respuestas;
    QList<QByteArray> pendientes; // requests heard, for the event loop to hand on
};
