// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "window/activar_con_ficha.h"

#include <QGuiApplication>

void activar_con_ficha(const QByteArray &ficha)
{
    if (ficha.isEmpty())
        return;
    // Qt's Wayland platform hands this token to xdg_activation_v1.activate at
    // the next activateWindow() and then clears it.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        qputenv("XDG_ACTIVATION_TOKEN", ficha);
}
