// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "window/paleta_oscura.h"

QPalette paleta_oscura()
{
    // The colours of the style sheets (window, card, field, accent), and a dim
    // text that still reads on the field.
    const QColor fondo(0x12, 0x12, 0x12);
    const QColor tarjeta(0x1e, 0x1e, 0x1e);
    const QColor campo(0x2d, 0x2d, 0x2d);
    const QColor texto(0xff, 0xff, 0xff);
    const QColor acento(0x00, 0xad, 0xb5);
    const QColor apagado(0xa0, 0xa0, 0xa0);

    QPalette paleta(campo, fondo);
    paleta.setColor(QPalette::WindowText, texto);
    paleta.setColor(QPalette::Base, campo);
    paleta.setColor(QPalette::AlternateBase, tarjeta);
    paleta.setColor(QPalette::Text, texto);
    paleta.setColor(QPalette::Button, campo);
    paleta.setColor(QPalette::ButtonText, texto);
    paleta.setColor(QPalette::BrightText, texto);
    paleta.setColor(QPalette::ToolTipBase, campo);
    paleta.setColor(QPalette::ToolTipText, texto);
    paleta.setColor(QPalette::PlaceholderText, apagado);
    paleta.setColor(QPalette::Highlight, acento);
    paleta.setColor(QPalette::HighlightedText, fondo);
    paleta.setColor(QPalette::Link, acento);
    paleta.setColor(QPalette::LinkVisited, acento);
    for (const QPalette::ColorRole papel :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        paleta.setColor(QPalette::Disabled, papel, apagado);
    return paleta;
}
