// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "settings/colocacion.h"

#include <algorithm>

// Computes where a window opens and what is saved for it, purely from the values passed in, with
// no state kept between calls.
std::optional<QRect> rescatar_geometria(const QRect &guardada, const QList<QRect> &areas,
                                        const QRect &principal, const QSize &minimo)
{
    const bool visible = std::any_of(areas.cbegin(), areas.cend(),
                                     [&](const QRect &area) { return area.intersects(guardada); });
    if (visible)
        return std::nullopt;

    // The minimum is applied last, so it wins over a smaller screen: saved 500, screen 400,
    // minimum 450 gives 450.
    const int ancho = std::max(std::min(guardada.width(), principal.width()), minimo.width());
    const int alto = std::max(std::min(guardada.height(), principal.height()), minimo.height());
    // A window wider than the area would start left of it (400 - 450 = -50); this makes it
    // overflow on the right.
    const int x = std::max(principal.x() + principal.width() - ancho, principal.x());
    return QRect(x, principal.y(), ancho, alto);
}

QRect geometria_por_defecto(const QRect &area, const QMargins &marco, int ancho)
{
    return QRect(area.x() + area.width() - marco.right() - ancho, area.y() + marco.top(), ancho,
                 area.height() - marco.top() - marco.bottom());
}

QRect geometria_a_guardar(const VentanaAGuardar &ventana)
{
    const QSize tamano = ventana.normal ? ventana.tamano : ventana.geometria_normal.size();
    if (ventana.posicion_fija)
        return QRect(*ventana.posicion_fija, tamano);
    // The normal geometry excludes the frame, so the border is subtracted: (108, 130) less (8, 30)
    // saves (100, 100).
    const QPoint pos = ventana.normal ? ventana.pos
                                      : ventana.geometria_normal.topLeft() - ventana.borde;
    return QRect(pos, tamano);
}
