// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <optional>

// The program's own options, --help and --version, answered before the
// application object exists: QApplication needs a display, they need none.
// Qt's own options (-platform, -style, ...) are recognised and left in argv
// for QApplication. Prints the answer on standard output, or what is wrong on
// standard error, and gives the exit status; nothing when the window is to
// start. Without arguments it builds nothing.
std::optional<int> atender_opciones(int argc, const char *const *argv);

// For an argument QApplication left in argv: one that Qt takes only on
// another platform (-display without X11). Says so on standard error; 1.
int rechazar_argumento(const char *argumento);
