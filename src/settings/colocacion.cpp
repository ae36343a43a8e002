// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "settings/colocacion.h"

#include <algorithm>

std::optional<QRect> rescatar_geometria(const QRect &guardada, const QList<QRect> &areas,
                                        const QRect &principal, const QSize &minimo)
{
    const bool visible = std::any_of(areas.cbegin(), areas.cend(),
                                     [&](const QRect &area) { return area.intersects(guardada); });
    if (visible)
        return std::nullopt;

    const int ancho = std::max(std::min(guardada.width(), principal.width()), minimo.width());
    const int alto = std::max(std::min(guardada.height(), principal.height()), minimo.height());
    const int x = std::max(principal.x() + principal.width() - ancho, principal.x());
    return QRect(x, principal.y(), ancho, alto);
}
