// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include "weather/reporte.h"

#include <QByteArray>
#include <QDir>
#include <QJsonObject>
#include <QString>

inline const QString CLIMA_JSON = QStringLiteral("clima.json");
// The same object for a page opened from a file, which may load a script but
// not read a file.
inline const QString CLIMA_DATOS_JS = QStringLiteral("clima-datos.js");

// Everything of the update, with "version": 1.
QJsonObject objeto_clima(const DatosClima &datos);

// clima.json's text, and clima-datos.js's, which assigns the same object
// (clima.json's text, `json`) to window.climaDatos.
QString texto_clima_json(const DatosClima &datos);
QString texto_clima_datos_js(const QString &json);

// Each replaces its file in `carpeta`, from clima.json's text, made once for
// both; an empty string on success, else the failure's description.
QString escribir_clima_json(const QString &json, const QDir &carpeta = QDir());
QString escribir_clima_datos_js(const QString &json, const QDir &carpeta = QDir());
