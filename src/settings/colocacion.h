// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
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

// Where a window with no saved place opens: against the right edge of the
// available area `area`, `ancho` wide (without frame) and as tall as the area,
// its frame `marco` (title bar, borders) inside the area too. The rectangle is
// the window's own, for setGeometry().
QRect geometria_por_defecto(const QRect &area, const QMargins &marco, int ancho);

// What a window looks like when its place is saved.
struct VentanaAGuardar
{
    QPoint pos;             // its frame's top-left corner
    QSize tamano;           // its size, without frame
    bool normal = true;     // neither maximized nor full screen
    QRect geometria_normal; // where it goes back to from either (without frame)
    QPoint borde;           // its own corner less its frame's, when last normal
    // Where the platform tells no window its position (Wayland): the one read
    // or computed at start-up, which is kept.
    std::optional<QPoint> posicion_fija;
};

// The place saved for it: its frame's position and its size as they are when
// it is neither maximized nor full screen, never a position nobody knows.
QRect geometria_a_guardar(const VentanaAGuardar &ventana);
