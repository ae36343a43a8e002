// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <QByteArray>
#include <QImage>

// `imagen` as a PNG file: 8-bit RGBA, rows unfiltered, zlib's fastest level.
// Qt's writer tries every filter on every row, which costs several times the
// drawing of the picture; a mostly transparent square compresses well without.
// Taken by value and let go before the compression, which needs as much
// memory again: a picture passed in by moving is converted in place.
QByteArray png_rapido(QImage imagen);
