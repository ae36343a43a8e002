// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "instancia/ruta_cerrojo.h"

#include <QCryptographicHash>

// Hashes the folder's identity so that the name is 38 ASCII characters however long the path
// behind it is.
QString nombre_cerrojo(const QString &identidad)
{
    const QByteArray huella =
        QCryptographicHash::hash(identidad.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return QStringLiteral("clima-") + QString::fromLatin1(huella);
}
