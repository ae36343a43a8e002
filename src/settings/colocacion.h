// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <QList>
#include <QRect>
#include <QSize>

#include <optional>

// Where a window saved at `guardada` opens when that rectangle no longer
// touches any of the screens' available areas `areas` (a monitor unplugged, a
// resolution changed): against the right edge of the primary screen's area
// `principal`, at its top, with the saved size shrunk to that area but never
// below `minimo`, and never left of the area. Nothing when the saved
// rectangle still shows, however little, on some screen: it stays as saved.
std::optional<QRect> rescatar_geometria(const QRect &guardada, const QList<QRect> &areas,
                                        const QRect &principal, const QSize &minimo);
