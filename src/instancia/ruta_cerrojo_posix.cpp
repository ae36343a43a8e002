// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "instancia/ruta_cerrojo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// sun_path holds 108 bytes with its final NUL.
constexpr int LARGO_MAXIMO_SOCKET = 107;

} // namespace

QString ruta_cerrojo(const QString &carpeta)
{
    // Qt gives a runtime folder only when it belongs to the user and no one
    // else may enter it, so no other account can take or answer the socket.
    const QString ejecucion = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString canonica = QDir(carpeta).canonicalPath();
    if (ejecucion.isEmpty() || !QFileInfo(ejecucion).isDir() || canonica.isEmpty())
        return {};
    QString ruta = ejecucion + u'/' + nombre_cerrojo(canonica);
    if (QFile::encodeName(ruta).size() > LARGO_MAXIMO_SOCKET)
        return {};
    return ruta;
}
