// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "servicio_prueba.h"

#include "entorno_prueba.h"
#include "servicio_local.h"
#include "servicio_remoto.h"

// Gives tests one service whether it runs in this process or behind a control connection, a choice
// made once from the environment at construction. Calls are forwarded to that service, while
// requests come back through the handler set here and are kept in this object's own list.
ServicioPrueba::ServicioPrueba(Cifrado cifrado, const QString &certificados, QObject *parent)
    : QObject(parent)
{
    const QString control = qEnvironmentVariable(VARIABLE_CONTROL);
    if (control.isEmpty())
        servidor = new ServicioLocal(cifrado, certificados, this);
    else
        servidor = new ServicioRemoto(control, cifrado, certificados, this);
    servidor->al_recibir([this](const Peticion &peticion, const std::function<void()> &seguir) {
        // Recording and the signal come before seguir() releases the answer, so a client that has
        // its answer can count on the request being in peticiones().
        recibidas.append(peticion);
        emit peticion_recibida(peticion);
        seguir();
    });
}

bool ServicioPrueba::escuchar(Direcciones direcciones)
{
    // On failure nothing is published, and any port published earlier stays in force.
    if (!servidor->escuchar(0, direcciones))
        return false;
    publicar_puerto(servidor->puerto());
    return true;
}

bool ServicioPrueba::escuchar(quint16 puerto)
{
    return servidor->escuchar(puerto, Direcciones::Ambas);
}

QString ServicioPrueba::error() const
{
    return servidor->error();
}

quint16 ServicioPrueba::puerto() const
{
    return servidor->puerto();
}

void ServicioPrueba::responder_siempre(const Respuesta &respuesta)
{
    servidor->responder_siempre(respuesta);
}

void ServicioPrueba::encolar(const Respuesta &respuesta)
{
    servidor->encolar(respuesta);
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
    return servidor->conexiones();
}
