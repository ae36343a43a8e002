// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include "certificados_prueba.h"
#include "respuesta_prueba.h"

#include <QList>
#include <QObject>
#include <QQueue>
#include <QString>

class QTcpServer;

// The weather service of the tests: HTTP/1.1 on 127.0.0.1 only, over TLS
// unless told otherwise. Answers each request from a script and records every
// request and connection. Runs on the thread that creates it, so a client that
// waits in a local event loop is still answered.
class ServicioPrueba : public QObject
{
    Q_OBJECT

public:
    enum class Cifrado {
        CertificadoDePrueba, // servidor.pem, signed by the test CA
        Autofirmado,         // autofirmado.pem: no client trusts it
        OtroNombre,          // otro_nombre.pem: signed by the test CA for another host
        Vencido,             // vencido.pem: signed by the test CA, expired in 2020
        Ninguno,             // plain HTTP
    };

    explicit ServicioPrueba(Cifrado cifrado = Cifrado::CertificadoDePrueba,
                            const QString &certificados = carpeta_certificados(),
                            QObject *parent = nullptr);

    // Listens on a free port of its own and publishes it (publicar_puerto):
    // the window under test asks this service. False when no port can be had;
    // `error()` says why.
    bool escuchar();
    // Listens on `puerto` (0: any free one) and publishes nothing: a service
    // run on its own, or a second one beside the published one.
    bool escuchar(quint16 puerto);
    QString error() const;
    quint16 puerto() const;

    // The answer to every request that the queue does not cover; at first the
    // sample j1 document.
    void responder_siempre(const Respuesta &respuesta);
    // Answers the next requests, one each, in order.
    void encolar(const Respuesta &respuesta);

    const QList<Peticion> &peticiones() const;
    // Forgets the requests recorded so far, so that a long run keeps its
    // memory flat.
    void olvidar_peticiones();
    int conexiones() const;

    // Records a request and gives its answer; called by the connections.
    Respuesta atender(const Peticion &peticion);

signals:
    // Emitted once the request is recorded, before it is answered.
    void peticion_recibida(const Peticion &peticion);

private:
    void aceptar();

    QTcpServer *servidor;
    Respuesta respuesta_siempre = Respuesta::j1();
    QQueue<Respuesta> guion;
    QList<Peticion> recibidas;
    int numero_conexiones = 0;
};
