// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "window/etiqueta_emoji.h"

#include <QPainter>
#include <QStyle>

QFont EtiquetaEmoji::fuente_emoji(const QFont &fuente)
{
    // Windows' and macOS's own, then the one Debian ships (fonts-noto-color-emoji);
    // the first one installed draws the emoji.
    static const QStringList familias_emoji = {
        QStringLiteral("Segoe UI Emoji"),
        QStringLiteral("Apple Color Emoji"),
        QStringLiteral("Noto Color Emoji"),
    };
    QFont emoji = fuente;
    emoji.setFamilies(familias_emoji + fuente.families());
    return emoji;
}

void EtiquetaEmoji::paintEvent(QPaintEvent * /*event*/)
{
    // What QLabel paints for a plain text, with the emoji font in the painter.
    QPainter pintor(this);
    drawFrame(&pintor);
    pintor.setFont(fuente_emoji(font()));
    const Qt::Alignment alineacion = QStyle::visualAlignment(layoutDirection(), alignment());
    style()->drawItemText(&pintor, contentsRect(), int(alineacion), palette(), isEnabled(), text(),
                          foregroundRole());
}
