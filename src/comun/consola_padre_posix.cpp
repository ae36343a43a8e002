// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "comun/consola_padre.h"

// A terminal's program inherits its standard streams.
bool escribir_en_consola_padre(std::FILE *, const QString &)
{
    return false;
}
