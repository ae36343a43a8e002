// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "instancia/cerrojo_sobrante.h"

#include <QLockFile>

bool quitar_cerrojo_sobrante(QLockFile &cerrojo)
{
    // Qt locks the file before it writes it: a lock written whole is held
    // while its owner lives, and Qt's removal of a stale lock fails then.
    return cerrojo.getLockInfo(nullptr, nullptr, nullptr) && cerrojo.removeStaleLockFile();
}
