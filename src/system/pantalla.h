// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

// Without a display Qt ends the process with an abort of its own (status 134)
// and a hint to reinstall; clima says what is missing instead.

// False when QApplication is bound to find no display: no platform chosen
// (-platform, QT_QPA_PLATFORM) and nothing names an X or Wayland display
// (DISPLAY, -display, WAYLAND_DISPLAY, XDG_SESSION_TYPE=wayland), as Qt decides
// it on Linux. Always true on Windows.
bool hay_pantalla(int argc, const char *const *argv);

// Says on standard error, in one line, that the window needs a desktop
// session; the exit status, 1.
int avisar_sin_pantalla();

// While QApplication is being built: a platform that still cannot start (a
// display named but not there) ends the process with that line and status 1
// instead of Qt's abort (Linux; on Windows Qt's own box stays).
// dejar_de_vigilar_pantalla() once it is built.
void vigilar_pantalla();
void dejar_de_vigilar_pantalla();
