// Any bytes as a typed city (UTF-8): its segment is printable ASCII without
// "/", "?", "#" or a space, decodes back to the city with "+" for spaces, and
// the request URL keeps its host, one path segment and "?format=j1".

#include "exigir.h"

#include "weather/consulta.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    const QString ciudad = QString::fromUtf8(reinterpret_cast<const char *>(datos),
                                             qsizetype(tamano));
    const QByteArray segmento = segmento_ciudad(ciudad);
    for (const char c : segmento) {
        EXIGIR(c > ' ' && c < 0x7F);
        EXIGIR(c != '/' && c != '?' && c != '#');
    }
    QString con_mas = ciudad;
    con_mas.replace(u' ', u'+');
    EXIGIR(QString::fromUtf8(QByteArray::fromPercentEncoding(segmento)) == con_mas);

    static const QString base = QStringLiteral("https://localhost:48443");
    const QUrl url = url_consulta(base, ciudad);
    EXIGIR(url.isValid());
    EXIGIR(url.host() == QLatin1String("localhost") && url.port() == 48443);
    EXIGIR(url.userInfo().isEmpty());
    EXIGIR(url.path(QUrl::FullyEncoded).toLatin1() == '/' + segmento);
    EXIGIR(url.query(QUrl::FullyEncoded) == QLatin1String("format=j1"));
    EXIGIR(!url.hasFragment());
    return 0;
}
