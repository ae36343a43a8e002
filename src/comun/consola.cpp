// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "comun/consola.h"

#include <cstdio>

// Folds breaks in prefix and description before adding its own line feed; "\r\n" becomes two
// spaces.
void imprimir_linea(const QString &prefijo, const QString &descripcion)
{
    QString linea = prefijo + descripcion;
    linea.replace(u'\r', u' ').replace(u'\n', u' ');
    linea += u'\n';
    const QByteArray bytes = linea.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    // Output to a pipe or file is usually block-buffered; flushing hands over each line at once.
    std::fflush(stdout);
}
