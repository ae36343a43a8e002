// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "protocolo_control.h"

// Turns answers and requests into bytes and back, and cuts whole messages out of the control
// stream. Each reading operator must take the fields in exactly the order its writing twin puts
// them, since the stream carries no field names.
QDataStream &operator<<(QDataStream &salida, const Respuesta &respuesta)
{
    return salida << respuesta.estado << respuesta.cabeceras << respuesta.cuerpo
                  << respuesta.retraso_ms << respuesta.falla << respuesta.intervalo_goteo_ms;
}

QDataStream &operator>>(QDataStream &entrada, Respuesta &respuesta)
{
    return entrada >> respuesta.estado >> respuesta.cabeceras >> respuesta.cuerpo
           >> respuesta.retraso_ms >> respuesta.falla >> respuesta.intervalo_goteo_ms;
}

QDataStream &operator<<(QDataStream &salida, const Peticion &peticion)
{
    return salida << peticion.metodo << peticion.ruta << peticion.cabeceras << peticion.conexion;
}

QDataStream &operator>>(QDataStream &entrada, Peticion &peticion)
{
    return entrada >> peticion.metodo >> peticion.ruta >> peticion.cabeceras >> peticion.conexion;
}

std::optional<QByteArray> leer_mensaje(QIODevice &canal)
{
    QDataStream entrada(&canal);
    entrada.setVersion(VERSION_CONTROL);
    // The transaction puts back the bytes of an incomplete message: if 8 of 14 have arrived,
    // nothing is consumed and a later call starts again from the length.
    entrada.startTransaction();
    QByteArray mensaje;
    entrada >> mensaje;
    if (!entrada.commitTransaction())
        return std::nullopt;
    return mensaje;
}
