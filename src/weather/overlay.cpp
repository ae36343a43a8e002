// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "weather/overlay.h"

#include "comun/archivo.h"

#include <QFile>

QString pagina_overlay()
{
    // Kept as a page of its own in the sources, to be read and restyled as one.
    QFile recurso(QStringLiteral(":/clima/overlay.html"));
    if (!recurso.open(QIODevice::ReadOnly))
        qFatal("overlay.html missing from the program's resources");
    return QString::fromUtf8(recurso.readAll());
}

QString escribir_overlay(const QDir &carpeta)
{
    return escribir_archivo_si_cambia(carpeta.filePath(OVERLAY_HTML),
                                      texto_para_disco(pagina_overlay()));
}
