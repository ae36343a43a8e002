// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "weather/reporte.h"

#include "weather/pronostico.h"

#include <QJsonArray>
#include <QJsonObject>

#include <array>

namespace {

// Reads members of the j1 document and keeps the first failure; after one,
// every read gives an empty value.
class Lector
{
public:
    // padre[clave][0], which must be an object.
    QJsonObject primero(const QJsonObject &padre, const QString &clave)
    {
        // A missing key reads as Undefined, which is told apart from a JSON null: null counts as
        // present and fails as "no es una lista".
        const QJsonValue valor = padre.value(clave);
        if (valor.isUndefined())
            return fallar(QStringLiteral("falta \"%1\"").arg(clave)), QJsonObject();
        if (!valor.isArray())
            return fallar(QStringLiteral("\"%1\" no es una lista").arg(clave)), QJsonObject();
        const QJsonArray lista = valor.toArray();
        if (lista.isEmpty())
            return fallar(QStringLiteral("\"%1\" está vacía").arg(clave)), QJsonObject();
        if (!lista.first().isObject())
            return fallar(QStringLiteral("\"%1\"[0] no es un objeto").arg(clave)), QJsonObject();
        return lista.first().toObject();
    }

    // padre[clave] as text. A string comes back as it is, even empty, and a number in its shortest
    // form (23.5 gives "23.5"); null, a boolean, a list or an object is a failure.
    QString texto(const QJsonObject &padre, const QString &clave)
    {
        const QJsonValue valor = padre.value(clave);
        if (valor.isUndefined())
            return fallar(QStringLiteral("falta \"%1\"").arg(clave)), QString();
        if (valor.isString())
            return valor.toString();
        // The service sends strings; a number is still a plain value to show.
        if (valor.isDouble())
            return QString::number(valor.toDouble(), 'f', QLocale::FloatingPointShortest);
        return fallar(QStringLiteral("\"%1\" no es un texto").arg(clave)), QString();
    }

    // `si_falta` stands in only for an absent key: one that is present with an unusable value
    // still fails through texto().
    QString texto_o(const QJsonObject &padre, const QString &clave, const QString &si_falta)
    {
        return padre.contains(clave) ? texto(padre, clave) : si_falta;
    }

    // Empty as long as no read has failed, so a caller may read everything first and check once.
    QString error;

private:
    void fallar(const QString &motivo)
    {
        // A failure brings others after it, since the empty object it returns lacks every key; the
        // first one names the cause.
        if (error.isEmpty())
            error = motivo;
    }
};

// objeto[clave][0]["value"], the service's way of sending a name.
std::optional<QString> valor_primero(const QJsonObject &objeto, const char *clave)
{
    // No step needs a check: a missing key, a wrong type or an empty list each turn into an empty
    // value, and the last lookup then gives Undefined.
    const QJsonValue valor = objeto.value(clave).toArray().at(0).toObject().value("value");
    if (!valor.isString())
        return std::nullopt;
    return valor.toString();
}

// The place the service resolved the city to, when it says so whole.
std::optional<Lugar> leer_lugar(const QJsonObject &raiz)
{
    const QJsonObject area = raiz.value("nearest_area").toArray().at(0).toObject();
    const std::optional<QString> nombre = valor_primero(area, "areaName");
    const std::optional<QString> region = valor_primero(area, "region");
    const std::optional<QString> pais = valor_primero(area, "country");
    // All three or no place at all. An empty name still counts as sent; linea_lugar() leaves it
    // out.
    if (!nombre || !region || !pais)
        return std::nullopt;
    return Lugar{*nombre, *region, *pais};
}

} // namespace

LecturaClima leer_datos_clima(const QJsonDocument &data, const QString &ciudad,
                              const QDateTime &ahora)
{
    if (!data.isObject())
        return {std::nullopt, QStringLiteral("el documento no es un objeto")};

    Lector lector;
    const QJsonObject raiz = data.object();
    const QJsonObject current = lector.primero(raiz, "current_condition");
    // Without "weather" the inner call returns an empty object and the outer one fails as well,
    // but the error kept is the one about "weather".
    const QJsonObject astronomy = lector.primero(lector.primero(raiz, "weather"), "astronomy");

    DatosClima d;
    // The city as the user asked for it; the place the service resolved goes in `lugar`.
    d.location = capitalizar(ciudad);
    d.condition = lector.texto(lector.primero(current, "weatherDesc"), "value");
    d.temp = lector.texto(current, "temp_C");
    d.feels_like = lector.texto(current, "FeelsLikeC");
    d.dew_point = lector.texto_o(current, "DewPointC", "0");
    d.humidity = lector.texto(current, "humidity");
    // "13" and "NW" give "13 km/h (NW)". A failed read leaves a text with gaps here, which the
    // error check below discards.
    d.wind = lector.texto(current, "windspeedKmph") + QLatin1String(" km/h (")
             + lector.texto(current, "winddir16Point") + u')';
    d.visibility = lector.texto(current, "visibility") + QLatin1String(" km");
    d.barometer = lector.texto(current, "pressure") + QLatin1String(" mb");
    d.uv = lector.texto(current, "uvIndex");
    d.sunrise = lector.texto(astronomy, "sunrise");
    d.sunset = lector.texto(astronomy, "sunset");
    // One check covers all the reads above, so a partly filled `d` never leaves this function.
    if (!lector.error.isEmpty())
        return {std::nullopt, lector.error};

    d.icono = obtener_icono_clima(d.condition);
    // Built from the fields above, so it comes after all of them are set.
    d.contenido_texto = texto_detalles(d);
    d.actualizado = ahora;
    // From here on nothing goes through `lector`: what is missing or malformed stays empty and the
    // reading still succeeds.
    d.observado = leer_observacion(raiz, ahora.toUTC());
    d.lugar = leer_lugar(raiz);
    d.pronostico = leer_pronostico(raiz);
    return {d, {}};
}

QString obtener_icono_clima(const QString &condition_text)
{
    struct Fila
    {
        // Lower case, as the text they are sought in; nullptr fills an unused place and is
        // skipped.
        std::array<const char *, 3> palabras;
        const char16_t *icono;
    };
    // Order is the tie-break: rain before thunder and snow, thunder before snow.
    static const std::array<Fila, 6> tabla{{
        {{"sun", "clear", "despejado"}, u"\u2600\uFE0F"},
        {{"rain", "lluvia", "shower"}, u"\U0001F327\uFE0F"},
        {{"thunder", "storm", "tormenta"}, u"\u26A1"},
        {{"snow", "nieve", nullptr}, u"\u2744\uFE0F"},
        {{"cloud", "nub", "overcast"}, u"\u2601\uFE0F"},
        {{"fog", "mist", "neblina"}, u"\U0001F32B\uFE0F"},
    }};

    const QString texto = condition_text.toLower();
    for (const Fila &fila : tabla) {
        for (const char *palabra : fila.palabras) {
            // Matches inside words too, so "Sunny" meets "sun". The first row that matches wins:
            // "Patchy rain with thunder" gets the rain icon.
            if (palabra && texto.contains(QLatin1String(palabra)))
                return QString::fromUtf16(fila.icono);
        }
    }
    // No word matched, as with an empty text.
    return QString::fromUtf16(u"\U0001F324\uFE0F");
}

QString capitalizar(const QString &ciudad)
{
    if (ciudad.isEmpty())
        return ciudad;
    // A character outside the basic plane takes two UTF-16 units, which must be converted and
    // skipped together or it would be split.
    const bool par = ciudad.size() > 1 && ciudad.at(0).isHighSurrogate()
                     && ciudad.at(1).isLowSurrogate();
    const char32_t primero = par ? QChar::surrogateToUcs4(ciudad.at(0), ciudad.at(1))
                                 : ciudad.at(0).unicode();
    const char32_t titulo = QChar::toTitleCase(primero);
    // "CÓRDOBA" gives "Córdoba", and "buenos aires" gives "Buenos aires": later words get no
    // capital.
    return QString::fromUcs4(&titulo, 1) + ciudad.mid(par ? 2 : 1).toLower();
}

QString texto_detalles(const DatosClima &d)
{
    // Wind, visibility and barometer already carry their units; the temperatures and the humidity
    // get theirs here. No line break follows the last line.
    return QStringList{
        QLatin1String("Location: ") + d.location,
        QLatin1String("Condition: ") + d.condition,
        QLatin1String("Temperature: ") + d.temp + QString::fromUtf8("°C"),
        QLatin1String("Feels Like: ") + d.feels_like + QString::fromUtf8("°C"),
        QLatin1String("Dew Point: ") + d.dew_point + QString::fromUtf8("°C"),
        QLatin1String("Humidity: ") + d.humidity + u'%',
        QLatin1String("Wind: ") + d.wind,
        QLatin1String("Visibility: ") + d.visibility,
        QLatin1String("Barometer: ") + d.barometer,
        QLatin1String("UV Index: ") + d.uv,
        QLatin1String("Sunrise: ") + d.sunrise,
        QLatin1String("Sunset: ") + d.sunset,
    }
        .join(u'\n');
}
