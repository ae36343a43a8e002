// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "window/archivos_stream.h"

#include "weather/clima_json.h"
#include "weather/overlay.h"
#include "window/icono_png.h"

#include <functional>
#include <utility>

QList<FalloArchivo> escribir_archivos_stream(const DatosClima &datos, const QDir &carpeta)
{
    // The two data files hold the same object: written out once.
    const QString json = texto_clima_json(datos);
    // One line per file: adding an output is adding its writer here.
    const std::pair<QString, std::function<QString()>> archivos[] = {
        {ICONO_PNG, [&] { return escribir_icono_png(datos.icono, carpeta); }},
        {CLIMA_JSON, [&] { return escribir_clima_json(json, carpeta); }},
        {CLIMA_DATOS_JS, [&] { return escribir_clima_datos_js(json, carpeta); }},
        {OVERLAY_HTML, [&] { return escribir_overlay(carpeta); }},
    };
    QList<FalloArchivo> fallos;
    for (const auto &[nombre, escribir] : archivos) {
        if (QString error = escribir(); !error.isEmpty())
            fallos.append({nombre, std::move(error)});
    }
    return fallos;
}
