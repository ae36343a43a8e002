// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "window/activar_con_ficha.h"

// Windows has no such token: the start that asks hands its right to come to
// the front over with AllowSetForegroundWindow instead.
void activar_con_ficha(QWidget *, const QByteArray &) { }
