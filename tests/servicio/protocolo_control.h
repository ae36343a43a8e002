// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include "respuesta_prueba.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

#include <optional>

// The control connection between a test program's ServicioPrueba (→) and
// `servicio_prueba --control` (←): one test service per connection, gone when
// it closes. Each message is one QByteArray: its kind, then its fields.
enum class Mensaje : quint8 {
    Crear,            // → CifradoPrueba, certificate folder
    Escuchar,         // → port, DireccionesPrueba; ← Escuchado: bool, port, error text
    Escuchado,        //
    ResponderSiempre, // → Respuesta; ← Hecho
    Encolar,          // → Respuesta; ← Hecho
    Hecho,            //
    Conexiones,       // → ; ← Conexiones: their count
    Peticion,         // ← its number, Peticion; its answer waits for Seguir
    Seguir,           // → that number
};

inline constexpr QDataStream::Version VERSION_CONTROL = QDataStream::Qt_6_4;

QDataStream &operator<<(QDataStream &salida, const Respuesta &respuesta);
QDataStream &operator>>(QDataStream &entrada, Respuesta &respuesta);
QDataStream &operator<<(QDataStream &salida, const Peticion &peticion);
QDataStream &operator>>(QDataStream &entrada, Peticion &peticion);

// Writes one message: `tipo`, then `campos`.
template<typename... Campos>
void enviar_mensaje(QIODevice &canal, Mensaje tipo, const Campos &...campos)
{
    QByteArray mensaje;
    QDataStream datos(&mensaje, QIODevice::WriteOnly);
    datos.setVersion(VERSION_CONTROL);
    ((datos << tipo) << ... << campos);
    QDataStream salida(&canal);
    salida.setVersion(VERSION_CONTROL);
    salida << mensaje;
}

// The next whole message that arrived on `canal`; none while it is still on
// its way.
std::optional<QByteArray> leer_mensaje(QIODevice &canal);
