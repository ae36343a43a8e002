// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QRect>
#include <QString>

#include <optional>

inline const QString CONFIG_FILE = QStringLiteral("config_gui.json");

// The settings object read from the bytes of the settings file. Anything
// unusable (invalid JSON, a byte-order mark, a value that is not an object)
// gives the empty object; a "geometry" that is not four integers, or whose
// position lies beyond +-32767 or whose width or height is not within
// 1..16384, becomes 200, 200, 500, 750; a "ciudad" that is not a string is
// dropped.
QJsonObject parsear_config(const QByteArray &bytes);

// The settings object of the file at `ruta`; the empty object when the file
// is missing or unreadable.
QJsonObject leer_config(const QString &ruta);

// What the window starts with.
struct ValoresInicio
{
    QString ciudad;                 // "Cordoba" when the settings have none
    std::optional<QRect> geometria; // x, y, width, height as saved
};
ValoresInicio valores_inicio(const QJsonObject &config);

// The bytes of the settings file for a city and a window geometry (position of
// the frame, size of the window).
QByteArray config_json(const QString &ciudad, const QRect &geometria);
