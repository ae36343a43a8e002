// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "window/icono_guardado.h"

#include "window/etiqueta_emoji.h"
#include "window/familia_emoji.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

// Raised whenever the drawing or the encoding changes what a PNG holds.
constexpr int VERSION_ICONO = 1;

} // namespace

QString ruta_icono_guardado(const QString &emoji, int lado, const QString &carpeta)
{
    const QString familia = EtiquetaEmoji::fuente_emoji(QFont()).families().value(0);
    // The same for every emoji of a run.
    static const QString archivos = archivos_familia(familia);
    if (archivos.isEmpty() || carpeta.isEmpty())
        return {};
    QStringList clave{QString::number(VERSION_ICONO), QString::fromLatin1(qVersion()),
                      QString::number(lado), emoji, familia};
    for (const QString &archivo : archivos.split(u'\n')) {
        const QFileInfo info(archivo);
        clave << archivo << QString::number(info.size())
              << QString::number(info.lastModified().toMSecsSinceEpoch());
    }
    const QByteArray nombre =
        QCryptographicHash::hash(clave.join(u'\n').toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDir(carpeta).filePath(QString::fromLatin1(nombre) + QLatin1String(".png"));
}

bool png_entero(const QByteArray &png)
{
    // The signature, and the empty IEND chunk with its CRC as the file's end.
    return png.startsWith(QByteArrayLiteral("\x89PNG\r\n\x1A\n"))
           && png.endsWith(QByteArrayLiteral("\0\0\0\0IEND\xAE\x42\x60\x82"));
}
