// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "instancia/permitir_primer_plano.h"

#include <windows.h>

void permitir_primer_plano(qint64 pid)
{
    // Fails when this start has no such right itself: the window then flashes
    // in the taskbar instead, as before.
    AllowSetForegroundWindow(static_cast<DWORD>(pid));
}
