// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <QtGlobal>

// Lets the process `pid` bring its window to the front. On Windows only the
// process the user just started may do so, and this start hands that right to
// the copy it asks; elsewhere nothing is needed.
void permitir_primer_plano(qint64 pid);
