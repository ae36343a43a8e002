// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <functional>

class QWidget;

// Runs `accion` once, from the event loop, after `ventana` has drawn its first
// frame (its first paint is on the screen by then), so that work the frame
// does not need never delays it. A window that is never drawn (on another
// desktop, say) runs it after `espera_maxima_ms` all the same.
void tras_primer_cuadro(QWidget *ventana, int espera_maxima_ms, std::function<void()> accion);
