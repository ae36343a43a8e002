// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "system/carpeta_trabajo.h"

// The menu entry starts Clima in ~/Clima itself.
void ir_a_la_carpeta_de_trabajo() { }
