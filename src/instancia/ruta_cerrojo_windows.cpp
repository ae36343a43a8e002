// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "instancia/ruta_cerrojo.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// The lock goes in the user's own temporary folder (%TEMP%, which other
// accounts cannot enter), not in the profile Qt gives as runtime folder. The
// socket is a named pipe of the same name. Windows' file names ignore case, so
// the folder's identity does too.
QString ruta_cerrojo(const QString &carpeta)
{
    const QString temporal = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    const QString canonica = QDir(carpeta).canonicalPath();
    if (temporal.isEmpty() || !QFileInfo(temporal).isDir() || canonica.isEmpty())
        return {};
    return temporal + u'/' + nombre_cerrojo(canonica.toCaseFolded());
}
