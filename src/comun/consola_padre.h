// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <QString>

#include <cstdio>

// Writes `texto`, meant for `flujo` (stdout or stderr), on the console the
// user typed the command in, when that is not where the stream's bytes go
// already: a Windows GUI program started from cmd or PowerShell has no
// standard output at all, so it attaches to the console of the program that
// started it. True when the text was written so; false when the stream's
// bytes are to be written as they are (always on POSIX; on Windows a pipe, a
// file, NUL, or no console to attach to).
bool escribir_en_consola_padre(std::FILE *flujo, const QString &texto);
