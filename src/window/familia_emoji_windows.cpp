// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "window/familia_emoji.h"

// Every Windows Qt 6 runs on (10 and later) has it.
QString familia_emoji()
{
    return QStringLiteral("Segoe UI Emoji");
}

// Windows keeps its fonts where only DirectWrite knows them.
QString archivos_familia(const QString & /*familia*/)
{
    return {};
}
