// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include "certificados_prueba.h"
#include "servidor_prueba.h"

#include <QList>
#include <QQueue>

class QTcpServer;

// The test service in this process: HTTP/1.1 on loopback, over TLS unless
// told otherwise, answering from a script. Runs on the thread that creates it.
class ServicioLocal : public ServidorPrueba
{
public:
    explicit ServicioLocal(CifradoPrueba cifrado, const QString &certificados,
                           QObject *parent = nullptr);

    bool escuchar(quint16 puerto, DireccionesPrueba direcciones) override;
    QString error() const override;
    quint16 puerto() const override;
    void responder_siempre(const Respuesta &respuesta) override;
    void encolar(const Respuesta &respuesta) override;
    int conexiones() override;

    // Takes the next answer from the script and hands it to `responder` once
    // the portero let the request go; called by the connections.
    void atender(const Peticion &peticion, const std::function<void(const Respuesta &)> &responder);

private:
    QTcpServer *crear_servidor();
    bool escuchar_en(const QHostAddress &direccion, quint16 puerto);
    void cerrar();
    void aceptar(QTcpServer *servidor);

    CifradoPrueba cifrado;
    QString certificados;
    QList<QTcpServer *> servidores; // one per address, all on one port
    QString error_escucha;
    Respuesta respuesta_siempre = Respuesta::j1();
    QQueue<Respuesta> guion;
    int numero_conexiones = 0;
};
