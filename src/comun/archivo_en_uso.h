// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <QFileDevice>
#include <QString>

// True when a replacement failed (QSaveFile's `error` and `descripcion`)
// because another program holds the file open in a way that keeps it from
// being replaced (on Windows: opened without delete sharing, as C's fopen and
// most readers do). Such a hold is usually a moment long, so the replacement
// is worth trying again. Told by the failure itself, not by the file: the
// reader may already have let go. Never true where an open file can always be
// replaced.
bool fallo_por_archivo_en_uso(QFileDevice::FileError error, const QString &descripcion);
