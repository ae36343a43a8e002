// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "instancia/ficha_activacion.h"

#include <QtGlobal>

QByteArray ficha_activacion()
{
    QByteArray ficha = qgetenv("XDG_ACTIVATION_TOKEN");
    return ficha.isEmpty() ? qgetenv("DESKTOP_STARTUP_ID") : ficha;
}
