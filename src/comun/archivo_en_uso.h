// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <QString>

// True when another program holds the file open in a way that keeps it from
// being replaced (on Windows: opened without delete sharing, as C's fopen and
// most readers do). Such a hold is usually a moment long, so a replacement
// that failed is worth trying again. Never true where an open file can always
// be replaced.
bool archivo_en_uso(const QString &ruta);
