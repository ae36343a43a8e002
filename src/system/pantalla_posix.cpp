// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "system/pantalla.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstring>

bool hay_pantalla(int argc, const char *const *argv)
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY")
        || qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
        || qgetenv("XDG_SESSION_TYPE") == QByteArrayLiteral("wayland"))
        return true;
    // QApplication takes these with one dash or two, followed by their value.
    for (int i = 1; i + 1 < argc; ++i) {
        const char *opcion = argv[i][0] == '-' && argv[i][1] == '-' ? argv[i] + 1 : argv[i];
        if (std::strcmp(opcion, "-platform") == 0 || std::strcmp(opcion, "-display") == 0)
            return true;
    }
    return false;
}
