// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// Any bytes as a typed city (UTF-8): its segment is the one canonical
// encoding of the city with "+" for its spaces (each byte as it is when it may
// stand in a path segment, else as "%" and two upper-case hex digits), and the
// request URL keeps the service's host, one path segment and "?format=j1".

#include "exigir.h"

#include "weather/consulta.h"

#include <cstddef>
#include <cstdint>

namespace {

// Unreserved characters, sub-delimiters, ":" and "@".
bool literal(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
           || QByteArrayView("-._~!$&'()*+,;=:@").contains(c);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    const QString ciudad = QString::fromUtf8(reinterpret_cast<const char *>(datos),
                                             qsizetype(tamano));
    const QByteArray segmento = segmento_ciudad(ciudad);

    QString con_mas = ciudad;
    con_mas.replace(u' ', u'+');
    const QByteArray bytes = con_mas.toUtf8();
    qsizetype i = 0;
    for (const char byte : bytes) {
        EXIGIR(i < segmento.size());
        if (literal(byte)) {
            EXIGIR(segmento.at(i) == byte);
            i += 1;
        } else {
            EXIGIR(segmento.mid(i, 3) == '%' + QByteArray(1, byte).toHex().toUpper());
            i += 3;
        }
    }
    EXIGIR(i == segmento.size());

    static const QString base = QStringLiteral("https://localhost:48443");
    const QUrl url = url_consulta(base, ciudad);
    EXIGIR(url.isValid());
    EXIGIR(url.toEncoded() == base.toUtf8() + '/' + segmento + "?format=j1");
    EXIGIR(url.host() == QLatin1String("localhost") && url.port() == 48443);
    EXIGIR(url.userInfo().isEmpty());
    EXIGIR(url.query(QUrl::FullyEncoded) == QLatin1String("format=j1"));
    EXIGIR(!url.hasFragment());
    return 0;
}
