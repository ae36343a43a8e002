// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "system/pantalla.h"

// A Windows session always has its desktop.
bool hay_pantalla(int /*argc*/, const char *const * /*argv*/)
{
    return true;
}

// Qt shows its own box for a platform plugin missing from the installation,
// which no desktop session would mend.
void vigilar_pantalla() { }
void dejar_de_vigilar_pantalla() { }
