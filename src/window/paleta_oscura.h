// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <QPalette>

// The window's dark theme as a palette, for what its style sheet does not
// reach: the frame Qt draws itself where the desktop draws none (Wayland
// without server-side decorations), tooltips, the warning box's own parts.
QPalette paleta_oscura();
