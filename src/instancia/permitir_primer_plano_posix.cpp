// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "instancia/permitir_primer_plano.h"

// The window manager decides alone which window comes to the front.
void permitir_primer_plano(qint64) { }
