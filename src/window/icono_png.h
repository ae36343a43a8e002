// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QString>

inline const QString ICONO_PNG = QStringLiteral("icono.png");
// Large enough for an image source to scale down from on a 1080p scene.
constexpr int LADO_ICONO_PNG = 256;

// The emoji in colour, with the window's emoji font, centred on a transparent
// square of `lado` pixels.
QImage dibujar_icono(const QString &emoji, int lado = LADO_ICONO_PNG);

// The drawn emoji as a PNG file's bytes, kept in `carpeta` for the runs
// after (icono_guardado.h), and taken from there when it was.
QByteArray icono_png_guardado(const QString &emoji, const QString &carpeta);

// The same, once per emoji in a run, kept in the user's cache folder.
QByteArray icono_png(const QString &emoji);

// Replaces icono.png in `carpeta` with the drawn emoji, unless it already
// holds it; an empty string on success, else the failure's description.
QString escribir_icono_png(const QString &emoji, const QDir &carpeta = QDir());
