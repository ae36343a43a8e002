// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include "respuesta_prueba.h"

#include <QObject>
#include <QString>

#include <functional>

// The certificate the test service presents.
enum class CifradoPrueba {
    CertificadoDePrueba, // servidor.pem, signed by the test CA
    Autofirmado,         // autofirmado.pem: no client trusts it
    OtroNombre,          // otro_nombre.pem: signed by the test CA for another host
    Vencido,             // vencido.pem: signed by the test CA, expired in 2020
    Ninguno,             // plain HTTP
};

// The loopback addresses the test service listens on, with one port. A
// client's "localhost" names 127.0.0.1, ::1 or both, as /etc/hosts says.
enum class DireccionesPrueba : quint8 {
    Ambas,    // 127.0.0.1, and ::1 where the machine has it
    SoloIPv4, // 127.0.0.1
    SoloIPv6, // ::1
};

// Where the test service really serves: in this process (ServicioLocal) or in
// a servicio_prueba of its own on this machine (ServicioRemoto).
class ServidorPrueba : public QObject
{
public:
    // Hears each request before it is answered; the answer goes out once
    // `seguir` is called.
    using Portero = std::function<void(const Peticion &peticion, std::function<void()> seguir)>;

    using QObject::QObject;

    // On `direcciones`, `puerto` or any port free on all of them when 0.
    virtual bool escuchar(quint16 puerto, DireccionesPrueba direcciones) = 0;
    virtual QString error() const = 0;
    virtual quint16 puerto() const = 0;
    virtual void responder_siempre(const Respuesta &respuesta) = 0;
    virtual void encolar(const Respuesta &respuesta) = 0;
    virtual int conexiones() = 0; // may ask another process

    void al_recibir(Portero nuevo) { portero = std::move(nuevo); }

protected:
    Portero portero;
};
