// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "respuesta_prueba.h"

// Builds common answers from status, headers and body alone; the remaining fields keep their
// defaults, so they go out undelayed and whole.
Respuesta Respuesta::j1(const QByteArray &cuerpo)
{
    return {200, {{"Content-Type", "application/json"}}, cuerpo};
}

Respuesta Respuesta::html(int estado, const QByteArray &cuerpo)
{
    return {estado, {{"Content-Type", "text/html; charset=utf-8"}}, cuerpo};
}

Respuesta Respuesta::redireccion(int estado, const QByteArray &destino)
{
    return {estado, {{"Location", destino}}, {}};
}
