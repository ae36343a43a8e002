// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <QByteArray>

// Has the next activateWindow() of this program use `ficha`, the activation
// token of the start that asked for the window, so that the desktop lets it
// come to the front. Where there is no such token, or the system needs none,
// nothing.
void activar_con_ficha(const QByteArray &ficha);
