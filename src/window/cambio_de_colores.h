// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <functional>

class QWidget;

// Runs `pedir` once after each change of the system's colours or theme, or
// of the palette, that `ventana` sees, once Qt has handled it: Qt re-applies
// its own title-bar rule then (on a palette change, and on Windows' switch
// between light and dark), and that rule wants a dark palette, not a style
// sheet. Watched as long as `ventana` lives; its native window is to exist
// already. Windows only.
void al_cambiar_colores(QWidget *ventana, std::function<void()> pedir);
