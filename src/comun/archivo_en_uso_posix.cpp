// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "comun/archivo_en_uso.h"

// A rename replaces a file whoever has it open.
bool archivo_en_uso(const QString &)
{
    return false;
}
