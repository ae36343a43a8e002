// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <QDir>
#include <QString>

inline const QString OVERLAY_HTML = QStringLiteral("overlay.html");

// The overlay page for a stream's browser source. Its bytes never depend on
// the weather: it reads clima-datos.js.
QString pagina_overlay();

// Writes overlay.html into `carpeta` unless it already holds the page; an
// empty string on success, else the failure's description.
QString escribir_overlay(const QDir &carpeta = QDir());
