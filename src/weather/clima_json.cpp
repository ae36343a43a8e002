// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "weather/clima_json.h"

#include "comun/archivo.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstdlib>

namespace {

// ISO 8601 with the offset always as digits, also where local time is UTC.
QString hora_local_iso(const QDateTime &hora)
{
    const QDateTime local = hora.toLocalTime();
    // Taken from the converted time, so it is the offset in force at that instant, daylight saving
    // included.
    const int desfase = local.offsetFromUtc();
    // The sign is written apart, so hours and minutes come from the absolute value: -12600 s gives
    // 210 minutes, hence "-03:30".
    const int minutos = std::abs(desfase) / 60;
    return local.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"))
           + QStringLiteral("%1%2:%3")
                 .arg(QChar(desfase < 0 ? u'-' : u'+'))
                 .arg(minutos / 60, 2, 10, QLatin1Char('0'))
                 .arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

QJsonValue lugar(const std::optional<Lugar> &lugar)
{
    // A missing place becomes an explicit null, so the key "lugar" is present in every object.
    if (!lugar)
        return QJsonValue::Null;
    return QJsonObject{{"nombre", lugar->nombre}, {"region", lugar->region}, {"pais", lugar->pais}};
}

// Keeps the order of the days; with no days it gives an empty array, not null.
QJsonArray pronostico(const QList<DiaPronostico> &dias)
{
    QJsonArray lista;
    for (const DiaPronostico &dia : dias)
        lista.append(QJsonObject{{"fecha", dia.fecha.toString(Qt::ISODate)},
                                 {"min", dia.min},
                                 {"max", dia.max},
                                 {"lluvia", dia.lluvia}});
    return lista;
}

} // namespace

QJsonObject objeto_clima(const DatosClima &d)
{
    // QJsonObject keeps its keys sorted, so the file does not follow the order written here.
    // "actualizado" carries the local offset, while "observado" is converted to UTC before its
    // literal Z is added, and is null when there is no observation time.
    return {
        {"version", 1},
        {"location", d.location},
        {"condition", d.condition},
        {"temp", d.temp},
        {"feels_like", d.feels_like},
        {"dew_point", d.dew_point},
        {"humidity", d.humidity},
        {"wind", d.wind},
        {"visibility", d.visibility},
        {"barometer", d.barometer},
        {"uv", d.uv},
        {"sunrise", d.sunrise},
        {"sunset", d.sunset},
        {"icono", d.icono},
        {"actualizado", hora_local_iso(d.actualizado)},
        {"observado", d.observado ? QJsonValue(
                          d.observado->toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'")))
                                  : QJsonValue(QJsonValue::Null)},
        {"lugar", lugar(d.lugar)},
        {"pronostico", pronostico(d.pronostico)},
    };
}

QString texto_clima_json(const DatosClima &datos)
{
    // The separators are replaced after serialising, since a backslash put into the values earlier
    // would itself be escaped. toJson() ends its indented text with a line break, which chopped(1)
    // takes off.
    QString texto = QString::fromUtf8(QJsonDocument(objeto_clima(datos)).toJson());
    // Line and paragraph separators end a line in older script engines; as
    // escapes they stay the same string in JSON too.
    return texto.replace(QChar(0x2028), QLatin1String("\\u2028"))
        .replace(QChar(0x2029), QLatin1String("\\u2029"))
        .chopped(1);
}

QString texto_clima_datos_js(const QString &json)
{
    // `json` goes in unchecked as the right-hand side, so it must be one whole JSON value:
    // {"version": 1} gives window.climaDatos = {"version": 1};
    return QLatin1String("window.climaDatos = ") + json + u';';
}

QString escribir_clima_json(const QString &json, const QDir &carpeta)
{
    return escribir_archivo(carpeta.filePath(CLIMA_JSON), texto_para_disco(json));
}

QString escribir_clima_datos_js(const QString &json, const QDir &carpeta)
{
    // Wraps the text here, so callers pass the same plain JSON as to escribir_clima_json(), not
    // the finished script.
    return escribir_archivo(carpeta.filePath(CLIMA_DATOS_JS),
                            texto_para_disco(texto_clima_datos_js(json)));
}
