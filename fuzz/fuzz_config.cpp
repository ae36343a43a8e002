// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// Any bytes as the settings file: the window gets a city and either no
// geometry or one within bounds, and what it would save reads back the same.

#include "exigir.h"

#include "settings/config.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(datos),
                                                     qsizetype(tamano));
    const ValoresInicio inicio = valores_inicio(parsear_config(bytes));
    const QRect geometria = inicio.geometria.value_or(QRect(200, 200, 500, 750));
    EXIGIR(geometria.x() >= -32767 && geometria.x() <= 32767);
    EXIGIR(geometria.y() >= -32767 && geometria.y() <= 32767);
    EXIGIR(geometria.width() >= 1 && geometria.width() <= 16384);
    EXIGIR(geometria.height() >= 1 && geometria.height() <= 16384);

    // Qt's JSON writer cannot keep a lone surrogate, and drops a U+FEFF that
    // opens a string.
    if (!inicio.ciudad.isValidUtf16() || inicio.ciudad.startsWith(QChar(0xFEFF)))
        return 0;
    const ValoresInicio releido = valores_inicio(
        parsear_config(config_json(inicio.ciudad, geometria)));
    EXIGIR(releido.ciudad == inicio.ciudad);
    EXIGIR(releido.geometria == geometria);
    return 0;
}
