// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "weather/pronostico.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

// Whether `texto` holds ASCII digits from `desde`, `cuantos` of them. Plain
// checks rather than regular expressions, which cost more to build than the
// whole update.
bool digitos(QStringView texto, qsizetype desde, qsizetype cuantos)
{
    if (desde + cuantos > texto.size())
        return false;
    for (qsizetype i = desde; i < desde + cuantos; ++i) {
        if (texto[i] < u'0' || texto[i] > u'9')
            return false;
    }
    return true;
}

// The service sends numbers as strings ("23", "-4"); a plain integral JSON
// number is taken too. Anything else is no number.
std::optional<qint64> entero(const QJsonValue &valor)
{
    if (valor.isString()) {
        const QString texto = valor.toString();
        const qsizetype signo = texto.startsWith(u'-') ? 1 : 0;
        const qsizetype cifras = texto.size() - signo;
        if (cifras < 1 || cifras > 15 || !digitos(texto, signo, cifras))
            return std::nullopt;
        return texto.toLongLong();
    }
    if (valor.isDouble()) {
        const double numero = valor.toDouble();
        if (std::trunc(numero) == numero && std::abs(numero) < 1e15)
            return qint64(numero);
    }
    return std::nullopt;
}

// "YYYY-MM-DD". Anything but a string reads as an empty text, which is none.
std::optional<QDate> fecha(const QJsonValue &valor)
{
    const QString texto = valor.toString();
    if (texto.size() != 10 || texto[4] != u'-' || texto[7] != u'-' || !digitos(texto, 0, 4)
        || !digitos(texto, 5, 2) || !digitos(texto, 8, 2))
        return std::nullopt;
    const QDate dia(texto.left(4).toInt(), texto.mid(5, 2).toInt(), texto.mid(8, 2).toInt());
    if (!dia.isValid())
        return std::nullopt;
    return dia;
}

// "hh:mm AM" on a twelve-hour clock, where 12:00 AM is midnight.
std::optional<QTime> hora_doce(const QJsonValue &valor)
{
    const QString texto = valor.toString();
    if (texto.size() != 8 || texto[2] != u':' || texto[5] != u' ' || !digitos(texto, 0, 2)
        || !digitos(texto, 3, 2))
        return std::nullopt;
    const QStringView marca = QStringView(texto).sliced(6);
    const bool tarde = marca == u"PM";
    if (!tarde && marca != u"AM")
        return std::nullopt;
    const int hora = texto.left(2).toInt();
    const int minuto = texto.mid(3, 2).toInt();
    if (hora < 1 || hora > 12 || minuto > 59)
        return std::nullopt;
    return QTime(hora % 12 + (tarde ? 12 : 0), minuto);
}

// The highest chance of rain among the day's hours that state one.
std::optional<qint64> lluvia_maxima(const QJsonValue &horas)
{
    std::optional<qint64> maxima;
    for (const QJsonValue hora : horas.toArray()) {
        const std::optional<qint64> lluvia = entero(hora.toObject().value("chanceofrain"));
        if (lluvia && (!maxima || *lluvia > *maxima))
            maxima = lluvia;
    }
    return maxima;
}

QString nombre_dia(const QDate &dia, const QDate &hoy)
{
    static const std::array<const char *, 7> semana{"Lunes",   "Martes", "Miércoles", "Jueves",
                                                    "Viernes", "Sábado", "Domingo"};
    if (dia == hoy)
        return QStringLiteral("Hoy");
    if (dia == hoy.addDays(1))
        return QStringLiteral("Mañana");
    return QString::fromUtf8(semana.at(dia.dayOfWeek() - 1));
}

} // namespace

std::optional<QDateTime> leer_observacion(const QJsonObject &raiz, const QDateTime &ahora_utc)
{
    const QJsonValue current = raiz.value("current_condition").toArray().at(0);
    const std::optional<QTime> hora = hora_doce(current.toObject().value("observation_time"));
    if (!hora)
        return std::nullopt;
    // Only the time is sent: a moment well past now was observed before
    // midnight UTC, on the previous day.
    QDateTime observada(ahora_utc.toUTC().date(), *hora, QTimeZone::utc());
    if (observada > ahora_utc.addSecs(3600))
        observada = observada.addDays(-1);
    return observada;
}

QList<DiaPronostico> leer_pronostico(const QJsonObject &raiz)
{
    QList<DiaPronostico> dias;
    const QJsonArray weather = raiz.value("weather").toArray();
    // The service forecasts three days.
    for (qsizetype i = 0; i < std::min<qsizetype>(weather.size(), 3); ++i) {
        const QJsonObject dia = weather.at(i).toObject();
        const std::optional<QDate> fecha_dia = fecha(dia.value("date"));
        const std::optional<qint64> minima = entero(dia.value("mintempC"));
        const std::optional<qint64> maxima = entero(dia.value("maxtempC"));
        const std::optional<qint64> lluvia = lluvia_maxima(dia.value("hourly"));
        if (!fecha_dia || !minima || !maxima || !lluvia)
            continue;
        dias.append({*fecha_dia, QString::number(*minima), QString::number(*maxima),
                     QString::number(*lluvia)});
    }
    return dias;
}

QString linea_lugar(const Lugar &lugar)
{
    QStringList partes;
    for (const QString &parte : {lugar.nombre, lugar.region, lugar.pais}) {
        if (!parte.isEmpty())
            partes << parte;
    }
    return QStringLiteral("Lugar del servicio: ") + partes.join(QStringLiteral(", "));
}

QString texto_tooltip_tarjeta(const QString &ultima_actualizacion, const DatosClima &datos,
                              const QDate &hoy, const QTimeZone &zona)
{
    QStringList lineas{ultima_actualizacion};
    if (datos.lugar)
        lineas << linea_lugar(*datos.lugar);
    if (datos.observado)
        lineas << QStringLiteral("Observación del servicio: ")
                      + datos.observado->toTimeZone(zona).toString(QStringLiteral("HH:mm"));
    for (const DiaPronostico &dia : datos.pronostico)
        lineas << QStringLiteral("%1: %2–%3 °C, lluvia %4 %")
                      .arg(nombre_dia(dia.fecha, hoy), dia.min, dia.max, dia.lluvia);
    return lineas.join(u'\n');
}
