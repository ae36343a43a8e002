// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <QByteArray>
#include <QString>

// Where a drawn icon's PNG is kept between runs, in `carpeta`: a file named
// for everything its bytes depend on (the emoji, the side, the emoji font's
// files with their sizes and times, Qt's version), or an empty text where the
// font's files are not known.
QString ruta_icono_guardado(const QString &emoji, int lado, const QString &carpeta);

// Whether `png` is a whole PNG file, as a kept one must be to be used.
bool png_entero(const QByteArray &png);
