// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "system/plataforma.h"

// Qt's own choice serves here.
void preparar_plataforma() { }
