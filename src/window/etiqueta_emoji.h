// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <QFont>
#include <QLabel>

// A label that shows one emoji in colour. The window's sheet names text fonts
// for every widget, and on Linux their monochrome symbols (DejaVu's ☀, say)
// would win over the colour emoji font; so the text is drawn with the
// platform's colour emoji font, while its size and colour still come from the
// sheet.
class EtiquetaEmoji : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

    // `fuente` in the platform's colour emoji family (the same for every
    // caller, found once), or `fuente` itself where there is none.
    static QFont fuente_emoji(const QFont &fuente);

protected:
    void paintEvent(QPaintEvent *event) override;
};
