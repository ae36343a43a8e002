// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include "j1_prueba.h"

#include <QByteArray>
#include <QList>
#include <QPair>

using Cabeceras = QList<QPair<QByteArray, QByteArray>>;

// How an answer goes wrong on the wire.
enum class Falla {
    Ninguna,         // the whole answer at once
    NoResponder,     // the request is read and never answered
    CabecerasYPausa, // status line and headers, then silence on an open connection
    CortarCuerpo,    // headers and half the body, then the connection is closed
    Goteo,           // the whole answer, one byte every `intervalo_goteo_ms`
    GoteoCuerpo,     // status line and headers at once, then the body one byte
                     // every `intervalo_goteo_ms`
};

// One scripted answer of the test service. Content-Length is always added.
struct Respuesta
{
    int estado = 200;
    Cabeceras cabeceras;
    QByteArray cuerpo;
    int retraso_ms = 0; // before the first byte
    Falla falla = Falla::Ninguna;
    int intervalo_goteo_ms = 50;

    // Status 200 with a JSON body.
    static Respuesta j1(const QByteArray &cuerpo = documento_j1());
    // Any status with an HTML body.
    static Respuesta html(int estado, const QByteArray &cuerpo = "<html><body>Hola</body></html>");
    // A redirect to `destino`, absolute or relative.
    static Respuesta redireccion(int estado, const QByteArray &destino);
};

// One request as the service read it.
struct Peticion
{
    QByteArray metodo;
    QByteArray ruta; // the target of the request line, query included, as sent
    Cabeceras cabeceras;
    int conexion = 0; // which connection it came on: 1, 2, ... in order of arrival
};
