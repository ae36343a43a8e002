// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// Any bytes as the service's answer. A document that has every member the
// report reads, each a string or a number, gives twelve lines with the fixed
// labels in order, each showing the value sent, and one of the seven icons;
// any other gives no report and a reason. The page holds the details text
// escaped inside its fixed markup.

#include "exigir.h"

#include "weather/archivos_reporte.h"
#include "weather/reporte.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

// The value at `camino`, where "0" is the first element of a list that must
// be a non-empty list of objects; nothing when the path does not lead there.
std::optional<QJsonValue> en(const QJsonObject &raiz, const char *camino)
{
    QJsonValue nodo(raiz);
    for (const QString &paso : QString::fromLatin1(camino).split(u'/')) {
        if (paso == u"0") {
            if (!nodo.isArray() || nodo.toArray().isEmpty() || !nodo.toArray().first().isObject())
                return std::nullopt;
            nodo = nodo.toArray().first();
        } else {
            if (!nodo.isObject() || !nodo.toObject().contains(paso))
                return std::nullopt;
            nodo = nodo.toObject().value(paso);
        }
    }
    return nodo;
}

// What a line shows of a value: a string as it is; a number in plain decimal
// notation that reads back as the same number.
bool muestra(const QString &mostrado, const QJsonValue &valor)
{
    if (valor.isString())
        return mostrado == valor.toString();
    bool es_numero = false;
    const double leido = mostrado.toDouble(&es_numero);
    return es_numero && leido == valor.toDouble() && !mostrado.contains(u'e')
           && !mostrado.contains(u'E');
}

struct Linea
{
    const char *etiqueta;
    const char *camino; // nullptr: the city
    const char *unidad;
};
const Linea LINEAS[] = {
    {"Location: ", nullptr, ""},
    {"Condition: ", "current_condition/0/weatherDesc/0/value", ""},
    {"Temperature: ", "current_condition/0/temp_C", "\u00B0C"},
    {"Feels Like: ", "current_condition/0/FeelsLikeC", "\u00B0C"},
    {"Dew Point: ", "current_condition/0/DewPointC", "\u00B0C"},
    {"Humidity: ", "current_condition/0/humidity", "%"},
    {"Wind: ", "current_condition/0/windspeedKmph", " km/h ("},
    {"Visibility: ", "current_condition/0/visibility", " km"},
    {"Barometer: ", "current_condition/0/pressure", " mb"},
    {"UV Index: ", "current_condition/0/uvIndex", ""},
    {"Sunrise: ", "weather/0/astronomy/0/sunrise", ""},
    {"Sunset: ", "weather/0/astronomy/0/sunset", ""},
};
const char *const DIRECCION = "current_condition/0/winddir16Point";

const QStringList ICONOS{
    QStringLiteral("\u2600\uFE0F"),     QStringLiteral("\U0001F327\uFE0F"),
    QStringLiteral("\u26A1"),           QStringLiteral("\u2744\uFE0F"),
    QStringLiteral("\u2601\uFE0F"),     QStringLiteral("\U0001F32B\uFE0F"),
    QStringLiteral("\U0001F324\uFE0F"),
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(datos),
                                                     qsizetype(tamano));
    const QJsonDocument documento = QJsonDocument::fromJson(bytes);
    const LecturaClima lectura = leer_datos_clima(documento, QStringLiteral("buenos AIRES"));

    // Which documents make a report, decided here from the members alone.
    const QJsonObject raiz = documento.object();
    bool legible = documento.isObject();
    for (const char *camino :
         {LINEAS[1].camino, LINEAS[2].camino, LINEAS[3].camino, LINEAS[5].camino, LINEAS[6].camino,
          DIRECCION, LINEAS[7].camino, LINEAS[8].camino, LINEAS[9].camino, LINEAS[10].camino,
          LINEAS[11].camino}) {
        const std::optional<QJsonValue> valor = en(raiz, camino);
        legible = legible && valor && (valor->isString() || valor->isDouble());
    }
    // DewPointC may be missing, but not of another kind.
    const std::optional<QJsonValue> rocio = en(raiz, LINEAS[4].camino);
    legible = legible && (!rocio || rocio->isString() || rocio->isDouble());

    if (!legible) {
        EXIGIR(!lectura.datos);
        EXIGIR(!lectura.error.isEmpty());
        return 0;
    }
    EXIGIR(lectura.datos);
    EXIGIR(lectura.error.isEmpty());
    const DatosClima &d = *lectura.datos;
    EXIGIR(ICONOS.contains(d.icono));

    // The details text may hold line feeds of the values themselves, so each
    // line is taken off the front by what it must be.
    QStringView resto(d.contenido_texto);
    for (const Linea &linea : LINEAS) {
        EXIGIR(resto.startsWith(QLatin1String(linea.etiqueta)));
        resto = resto.mid(qsizetype(qstrlen(linea.etiqueta)));
        const QString unidad = QString::fromUtf8(linea.unidad);
        QString mostrado;
        if (!linea.camino) {
            mostrado = QStringLiteral("Buenos aires");
            EXIGIR(resto.startsWith(mostrado));
        } else {
            const std::optional<QJsonValue> valor = en(raiz, linea.camino);
            const QJsonValue enviado = valor ? *valor : QJsonValue(QStringLiteral("0"));
            // A string is found by its own length; a number by what follows it.
            const bool ultima = linea.camino == LINEAS[11].camino;
            const qsizetype largo = enviado.isString()  ? enviado.toString().size()
                                    : !unidad.isEmpty() ? resto.indexOf(unidad)
                                    : ultima            ? resto.size()
                                                        : resto.indexOf(u'\n');
            EXIGIR(largo >= 0 && largo <= resto.size());
            mostrado = resto.left(largo).toString();
            EXIGIR(muestra(mostrado, enviado));
        }
        resto = resto.mid(mostrado.size());
        EXIGIR(resto.startsWith(unidad));
        resto = resto.mid(unidad.size());
        if (linea.camino == LINEAS[6].camino) {
            const QJsonValue direccion = *en(raiz, DIRECCION);
            const qsizetype largo = direccion.isString() ? direccion.toString().size()
                                                         : resto.indexOf(u')');
            EXIGIR(largo >= 0 && muestra(resto.left(largo).toString(), direccion));
            resto = resto.mid(largo);
            EXIGIR(resto.startsWith(u')'));
            resto = resto.mid(1);
        }
        if (linea.camino != LINEAS[11].camino) {
            EXIGIR(resto.startsWith(u'\n'));
            resto = resto.mid(1);
        }
    }
    EXIGIR(resto.isEmpty());
    // What temperatura.txt and humedad.txt are made of.
    EXIGIR(muestra(d.temp, *en(raiz, LINEAS[2].camino)));
    EXIGIR(muestra(d.humidity, *en(raiz, LINEAS[5].camino)));

    static const QString vacia = pagina_html(QString());
    static const qsizetype fin_pre = vacia.indexOf(QLatin1String("</pre>"));
    const QString pagina = pagina_html(d.contenido_texto);
    EXIGIR(pagina.startsWith(QStringView(vacia).left(fin_pre)));
    EXIGIR(pagina.endsWith(QStringView(vacia).mid(fin_pre)));
    QString dentro = pagina.mid(fin_pre, pagina.size() - vacia.size());
    EXIGIR(!dentro.contains(u'<') && !dentro.contains(u'>'));
    dentro.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    EXIGIR(dentro == d.contenido_texto);
    return 0;
}
