// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "window/icono_png.h"

#include "comun/archivo.h"
#include "window/etiqueta_emoji.h"
#include "window/icono_guardado.h"
#include "window/png_rapido.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QStandardPaths>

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

QByteArray icono_png_guardado(const QString &emoji, const QString &carpeta)
{
    const QString ruta = ruta_icono_guardado(emoji, LADO_ICONO_PNG, carpeta);
    if (QFile guardado(ruta); !ruta.isEmpty() && guardado.open(QIODevice::ReadOnly)) {
        if (QByteArray png = guardado.readAll(); png_entero(png))
            return png;
    }
    QByteArray png = png_rapido(dibujar_icono(emoji));
    // One that cannot be kept only costs the next run the drawing again.
    if (!ruta.isEmpty() && QDir().mkpath(carpeta))
        escribir_archivo(ruta, png);
    return png;
}

QByteArray icono_png(const QString &emoji)
{
    // The condition seldom changes between updates, and drawing it costs more
    // than all the rest of an update: each emoji is drawn once, and kept for
    // the runs after.
    static QHash<QString, QByteArray> hechos;
    if (const auto hecho = hechos.constFind(emoji); hecho != hechos.cend())
        return *hecho;
    QByteArray png = icono_png_guardado(
        emoji, QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
                   .filePath(QStringLiteral("iconos")));
    hechos.insert(emoji, png);
    return png;
}

QString escribir_icono_png(const QString &emoji, const QDir &carpeta)
{
    const QByteArray png = icono_png(emoji);
    // The same picture is left as it is: an image source reloads none.
    return escribir_archivo_si_cambia(carpeta.filePath(ICONO_PNG), png);
}
