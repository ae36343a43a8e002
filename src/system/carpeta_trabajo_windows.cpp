// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "system/carpeta_trabajo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString carpeta_de_trabajo(const QString &actual, const QString &programa, const QString &perfil)
{
    // Windows' file names ignore case, and the entry may spell it otherwise.
    const bool en_la_instalacion = QDir(actual).canonicalPath().compare(
                                       QDir(programa).canonicalPath(), Qt::CaseInsensitive)
                                   == 0;
    // The installer's uninstaller: the ZIP unpacked has none.
    if (!en_la_instalacion
        || !QFileInfo::exists(QDir(programa).filePath(QStringLiteral("Uninstall.exe"))))
        return actual;
    return QDir(perfil).filePath(QStringLiteral("Clima"));
}

void ir_a_la_carpeta_de_trabajo()
{
    const QString actual = QDir::currentPath();
    const QString carpeta = carpeta_de_trabajo(actual, QCoreApplication::applicationDirPath(),
                                               QDir::homePath());
    // Made on first use; a folder that cannot be made leaves Clima where it
    // started, whose updates then say why they fail.
    if (carpeta != actual && QDir().mkpath(carpeta))
        QDir::setCurrent(carpeta);
}
