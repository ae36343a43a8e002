// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include "weather/reporte.h"

#include <QDir>
#include <QString>

inline const QString CLIMA_HTML = QStringLiteral("clima.html");
inline const QString TEMP_FILE = QStringLiteral("temperatura.txt");
inline const QString HUM_FILE = QStringLiteral("humedad.txt");

// The report page, with the details text escaped inside its pre element.
QString pagina_html(const QString &contenido_texto);

// Writes clima.html, temperatura.txt and humedad.txt into `carpeta`, in that
// order, stopping at the first that fails. Returns an empty string on success,
// else the failure's description.
QString escribir_archivos_reporte(const DatosClima &datos, const QDir &carpeta = QDir());
