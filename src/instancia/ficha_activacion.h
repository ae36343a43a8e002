// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <QByteArray>

// The activation token this start's launcher gave it, which lets the window
// that answers it come to the front: XDG_ACTIVATION_TOKEN on Wayland,
// DESKTOP_STARTUP_ID on X11; empty when there is none. Read before the
// application object, which takes the X11 one out of the environment.
QByteArray ficha_activacion();
