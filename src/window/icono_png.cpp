// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "window/icono_png.h"

#include "comun/archivo.h"
#include "window/etiqueta_emoji.h"

#include <QBuffer>
#include <QPainter>

QImage dibujar_icono(const QString &emoji, int lado)
{
    QImage imagen(lado, lado, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    QFont fuente = EtiquetaEmoji::fuente_emoji(QFont());
    // An emoji's line is taller than its glyph: this fills the square, uncut.
    fuente.setPixelSize(lado * 3 / 4);
    QPainter pintor(&imagen);
    pintor.setRenderHint(QPainter::SmoothPixmapTransform);
    pintor.setFont(fuente);
    pintor.drawText(imagen.rect(), Qt::AlignCenter, emoji);
    return imagen;
}

QString escribir_icono_png(const QString &emoji, const QDir &carpeta)
{
    QByteArray png;
    QBuffer salida(&png);
    salida.open(QIODevice::WriteOnly);
    if (!dibujar_icono(emoji).save(&salida, "PNG"))
        return QStringLiteral("%1: no se pudo codificar la imagen").arg(ICONO_PNG);
    return escribir_archivo(carpeta.filePath(ICONO_PNG), png);
}
