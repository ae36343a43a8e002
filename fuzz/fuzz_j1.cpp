// Any bytes as the service's answer: parsing, reading the report, the details
// text and the page never crash, and the page holds the details text escaped
// inside its fixed markup.

#include "exigir.h"

#include "weather/archivos_reporte.h"
#include "weather/reporte.h"

#include <QJsonDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(datos),
                                                     qsizetype(tamano));
    const LecturaClima lectura = leer_datos_clima(QJsonDocument::fromJson(bytes),
                                                  QStringLiteral("buenos AIRES"));
    if (!lectura.datos) {
        EXIGIR(!lectura.error.isEmpty());
        return 0;
    }
    const DatosClima &d = *lectura.datos;
    EXIGIR(lectura.error.isEmpty());
    EXIGIR(d.icono == obtener_icono_clima(d.condition));
    const QString detalles = texto_detalles(d);
    EXIGIR(detalles == d.contenido_texto);
    EXIGIR(detalles.startsWith(QLatin1String("Location: Buenos aires\nCondition: ")));

    static const QString vacia = pagina_html(QString());
    static const qsizetype fin_pre = vacia.indexOf(QLatin1String("</pre>"));
    const QString pagina = pagina_html(detalles);
    EXIGIR(pagina.startsWith(QStringView(vacia).left(fin_pre)));
    EXIGIR(pagina.endsWith(QStringView(vacia).mid(fin_pre)));
    QString dentro = pagina.mid(fin_pre, pagina.size() - vacia.size());
    EXIGIR(!dentro.contains(u'<') && !dentro.contains(u'>'));
    dentro.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    EXIGIR(dentro == detalles);
    return 0;
}
