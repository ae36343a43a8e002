// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <QString>

// Where Clima works. On Windows the Start-menu entry starts it in its
// installation folder (the entry names no profile, so it serves every
// account), as a double click on the installed clima.exe does: no place for a
// user's files, and one for all accounts. A start there works in the folder
// Clima of the profile of the account that started it instead, made on first
// use, as the Linux menu entry does with ~/Clima. Any other folder, and the
// portable ZIP's own, stays the folder it was started in.
void ir_a_la_carpeta_de_trabajo();

#ifdef Q_OS_WIN
// The rule itself: `actual` the folder started in, `programa` the folder of
// clima.exe (an installation holds its uninstaller there), `perfil` the
// account's profile.
QString carpeta_de_trabajo(const QString &actual, const QString &programa, const QString &perfil);
#endif
