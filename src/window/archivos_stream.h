// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include "weather/reporte.h"

#include <QDir>
#include <QList>
#include <QString>

// A file a stream shows that could not be written, and why.
struct FalloArchivo
{
    QString archivo;
    QString error;
};

// Writes icono.png, clima.json, clima-datos.js and overlay.html into
// `carpeta`, each on its own: one that fails stops none of the others.
// Gives the ones that failed, in that order.
QList<FalloArchivo> escribir_archivos_stream(const DatosClima &datos, const QDir &carpeta = QDir());
