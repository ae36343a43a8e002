// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "window/barra_oscura.h"

// The desktop's window manager draws the title bar in its own theme.
void pedir_barra_oscura(QWidget *) { }
