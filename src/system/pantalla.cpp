// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "system/pantalla.h"

#include <cstdio>

int avisar_sin_pantalla()
{
    std::fputs("clima: no hay pantalla: la ventana necesita una sesión gráfica (X11 o Wayland)\n",
               stderr);
    std::fflush(stderr);
    return 1;
}
