// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "window/etiqueta_emoji.h"

#include "window/familia_emoji.h"

#include <QPainter>
#include <QStyle>

QFont EtiquetaEmoji::fuente_emoji(const QFont &fuente)
{
    // The platform's own family alone: with families after it, or absent ones
    // before it, Qt would ask the system for each one's fall-backs first.
    static const QString familia = familia_emoji();
    if (familia.isEmpty())
        return fuente;
    QFont emoji = fuente;
    emoji.setFamilies({familia});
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
