// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "comun/archivo_en_uso.h"

// A rename replaces a file whoever has it open: a failure here (a read-only
// folder, a full disk) is for good, and is told at once.
bool fallo_por_archivo_en_uso(QFileDevice::FileError, const QString &)
{
    return false;
}
