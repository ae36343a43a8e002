// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include "respuesta_prueba.h"

#include <QObject>

class QTcpSocket;
class QTimer;
class ServicioLocal;

// One client connection of the test service: reads HTTP/1.1 requests one after
// another on it (keep-alive) and writes each scripted answer.
class ConexionPrueba : public QObject
{
    Q_OBJECT

public:
    ConexionPrueba(QTcpSocket *socket, int numero, ServicioLocal *servicio);

private:
    void leer();
    void responder(const Respuesta &respuesta);
    void enviar(const Respuesta &respuesta);
    void gotear();
    void terminar_respuesta();

    QTcpSocket *socket;
    int numero;
    ServicioLocal *servicio;
    QTimer *goteo;
    QByteArray recibido;
    QByteArray por_gotear;
    bool respondiendo = false; // a request waits for its answer; later ones wait behind it
};
