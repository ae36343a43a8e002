// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "comun/archivo_en_uso.h"

#include <windows.h>

// QSaveFile replaces the file with MoveFileEx, which refuses while another
// handle denies delete sharing: with access denied (Windows, Wine), or a
// sharing violation. Qt keeps only the system's text for the code, which
// qt_error_string() gives for the same code word for word.
bool fallo_por_archivo_en_uso(QFileDevice::FileError error, const QString &descripcion)
{
    return error == QFileDevice::RenameError
           && (descripcion == qt_error_string(ERROR_ACCESS_DENIED)
               || descripcion == qt_error_string(ERROR_SHARING_VIOLATION));
}
