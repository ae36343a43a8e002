// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include "certificados_prueba.h"
#include "servidor_prueba.h"

#include <QList>
#include <QObject>
#include <QString>

// The weather service of the tests: HTTP/1.1 on loopback only, over TLS
// unless told otherwise. Answers each request from a script and records every
// request and connection. It serves from the thread that creates it, so a
// client that waits in a local event loop is still answered; or, when
// CLIMA_PRUEBA_CONTROL names the port file of a `servicio_prueba --control`,
// from that program (the Windows tests under Wine, where Schannel cannot
// serve), with the same behaviour.
class ServicioPrueba : public QObject
{
    Q_OBJECT

public:
    using Cifrado = CifradoPrueba;
    using Direcciones = DireccionesPrueba;

    explicit ServicioPrueba(Cifrado cifrado = Cifrado::CertificadoDePrueba,
                            const QString &certificados = carpeta_certificados(),
                            QObject *parent = nullptr);

    // Listens on a free port of its own and publishes it (publicar_puerto):
    // the window under test asks this service. False when no port can be had;
    // `error()` says why.
    bool escuchar(Direcciones direcciones = Direcciones::Ambas);
    // Listens on `puerto` (0: any free one) of both addresses and publishes
    // nothing: a second service beside the published one.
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

signals:
    // Emitted once the request is recorded, before it is answered.
    void peticion_recibida(const Peticion &peticion);

private:
    ServidorPrueba *servidor;
    QList<Peticion> recibidas;
};
