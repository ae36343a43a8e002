// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "weather/pronostico.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <initializer_list>

// Feeds hand-built JSON documents to the observation and forecast readers and compares the tooltip
// text they lead to. Each row from fila() carries a document, a UTC clock, a zone and the expected
// lines; Qt Test runs tooltip_de_la_tarjeta() once per row, which reads both parts, builds the
// text and compares it line by line. The second pair of slots skips the JSON and fills in the
// place directly. This macro lets that optional place travel through a test column.
Q_DECLARE_METATYPE(std::optional<Lugar>)

namespace {

// A Tuesday afternoon; Madrid is one hour ahead of UTC in winter.
const QDate HOY(2026, 12, 15);
// Must stay below HOY, since namespace-scope objects in one file are initialised in order of
// definition.
const QDateTime AHORA(HOY, QTime(14, 45), QTimeZone::utc());
const QByteArray MADRID = "Europe/Madrid";
// Madrid moves its clocks forward at 01:00 UTC that day: an observation
// placed on the wrong day shows an hour off.
const QDateTime CAMBIO_DE_HORA(QDate(2026, 3, 29), QTime(0, 30), QTimeZone::utc());

const QString ULTIMA = QStringLiteral("Última actualización: 14:05");

// Hourly entries with these chances of rain.
QJsonArray horas(std::initializer_list<QJsonValue> lluvias)
{
    QJsonArray horas;
    // Times count up in steps of 300 without padding: three chances give "0", "300" and "600".
    int hora = 0;
    for (const QJsonValue &lluvia : lluvias) {
        horas.append(QJsonObject{{"time", QString::number(hora)}, {"chanceofrain", lluvia}});
        hora += 300;
    }
    return horas;
}

// Takes JSON values rather than strings, so that rows can also pass numbers or the wrong kind of
// value.
QJsonObject dia(const char *fecha, const QJsonValue &minima, const QJsonValue &maxima,
                const QJsonValue &hourly)
{
    return {{"date", fecha}, {"mintempC", minima}, {"maxtempC", maxima}, {"hourly", hourly}};
}

// A well-formed day with one member replaced, or removed when `valor` is undefined.
QJsonObject manana_con(const char *clave, const QJsonValue &valor)
{
    // Left unchanged, this day reads as MANANA_LINEA.
    QJsonObject d = dia("2026-12-16", "12", "20", horas({"80"}));
    if (valor.isUndefined())
        d.remove(clave);
    else
        d.insert(clave, valor);
    return d;
}

// Accepts any JSON value, not just an array, so that a row can put an object where the list
// belongs.
QJsonDocument pronostico(const QJsonValue &weather)
{
    return QJsonDocument(QJsonObject{{"weather", weather}});
}

// An undefined time leaves the member out. There is no "weather" here, so these rows expect no
// forecast lines.
QJsonDocument observacion(const QJsonValue &observation_time)
{
    QJsonObject current{{"temp_C", "23"}};
    if (!observation_time.isUndefined())
        current.insert("observation_time", observation_time);
    return QJsonDocument(QJsonObject{{"current_condition", QJsonArray{current}}});
}

void fila(const char *nombre, const QJsonDocument &j1, const QStringList &lineas,
          const QDateTime &ahora = AHORA, const QByteArray &zona = MADRID)
{
    // The values must go in the order of the addColumn calls, which is not the order of the
    // parameters: `lineas` comes last.
    QTest::newRow(nombre) << j1 << ahora << zona << lineas;
}

const QString HOY_LINEA = QStringLiteral("Hoy: 14–23 °C, lluvia 20 %");
const QString MANANA_LINEA = QStringLiteral("Mañana: 12–20 °C, lluvia 80 %");

} // namespace

class TstPronostico : public QObject
{
    Q_OBJECT

private slots:
    void tooltip_de_la_tarjeta_data();
    void tooltip_de_la_tarjeta();
    void lugar_en_el_tooltip_data();
    void lugar_en_el_tooltip();
};

void TstPronostico::tooltip_de_la_tarjeta_data()
{
    QTest::addColumn<QJsonDocument>("j1");
    QTest::addColumn<QDateTime>("ahora_utc");
    QTest::addColumn<QByteArray>("zona");
    // The lines after that of the last update.
    QTest::addColumn<QStringList>("lineas");

    // The rain shown is the highest of the hours: 0, 20 and 5 give the 20 % of HOY_LINEA.
    const QJsonObject hoy = dia("2026-12-15", "14", "23", horas({"0", "20", "5"}));
    // Replaces the date with the same date, which yields the well-formed day as it is.
    const QJsonObject manana = manana_con("date", "2026-12-16");
    const QJsonObject jueves = dia("2026-12-17", "10", "18", horas({"0", "0"}));

    QJsonObject completo = observacion("10:45 AM").object();
    completo.insert("weather", QJsonArray{hoy, manana, jueves});
    // 10:45 AM UTC is 11:45 in Madrid in December. The observation line comes before the days.
    fila("observation and three days", QJsonDocument(completo),
         {QStringLiteral("Observación del servicio: 11:45"), HOY_LINEA, MANANA_LINEA,
          QStringLiteral("Jueves: 10–18 °C, lluvia 0 %")});
    fila("nothing to add", QJsonDocument(QJsonObject{{"temp_C", "23"}}), {});

    // Forecast days.
    fila("weekdays past tomorrow",
         pronostico(QJsonArray{dia("2026-12-14", "1", "2", horas({"3"})),
                               dia("2026-12-20", "1", "2", horas({"3"})),
                               dia("2026-12-23", "1", "2", horas({"3"}))}),
         {QStringLiteral("Lunes: 1–2 °C, lluvia 3 %"),
          QStringLiteral("Domingo: 1–2 °C, lluvia 3 %"),
          QStringLiteral("Miércoles: 1–2 °C, lluvia 3 %")});
    // The 22nd is a Tuesday like HOY but must read "Martes", so the label depends on the date and
    // not on the weekday. The days also keep the document's order, 22, 18, 19, without sorting.
    fila("weekdays of another week",
         pronostico(QJsonArray{dia("2026-12-22", "1", "2", horas({"3"})),
                               dia("2026-12-18", "1", "2", horas({"3"})),
                               dia("2026-12-19", "1", "2", horas({"3"}))}),
         {QStringLiteral("Martes: 1–2 °C, lluvia 3 %"),
          QStringLiteral("Viernes: 1–2 °C, lluvia 3 %"),
          QStringLiteral("Sábado: 1–2 °C, lluvia 3 %")});
    fila("below zero", pronostico(QJsonArray{dia("2026-12-15", "-7", "-1", horas({"0"}))}),
         {QStringLiteral("Hoy: -7–-1 °C, lluvia 0 %")});
    fila("integral JSON numbers", pronostico(QJsonArray{dia("2026-12-15", 14, 23.0, horas({20}))}),
         {HOY_LINEA});
    // Compared as text, "9" would beat "85".
    fila("rain is the highest hour, as a number",
         pronostico(QJsonArray{dia("2026-12-15", "14", "23", horas({"9", "85", "30", "0"}))}),
         {QStringLiteral("Hoy: 14–23 °C, lluvia 85 %")});
    // The fourth entry is a valid day, so only the limit of three can drop it.
    fila("only three days", pronostico(QJsonArray{hoy, manana, jueves, hoy}),
         {HOY_LINEA, MANANA_LINEA, QStringLiteral("Jueves: 10–18 °C, lluvia 0 %")});

    // A day that cannot be read whole is left out; the others stay in order.
    const auto sin_manana = [&](const QJsonValue &manana_mala) {
        // The bad day sits between two good ones: reading it would add a third line, and stopping
        // at it would lose MANANA_LINEA.
        return pronostico(QJsonArray{hoy, manana_mala, manana});
    };
    fila("date missing", sin_manana(manana_con("date", QJsonValue::Undefined)),
         {HOY_LINEA, MANANA_LINEA});
    // Right in form, but no such day exists.
    fila("date impossible", sin_manana(manana_con("date", "2026-02-30")),
         {HOY_LINEA, MANANA_LINEA});
    fila("date in another form", sin_manana(manana_con("date", "16/12/2026")),
         {HOY_LINEA, MANANA_LINEA});
    fila("maxtempC missing", sin_manana(manana_con("maxtempC", QJsonValue::Undefined)),
         {HOY_LINEA, MANANA_LINEA});
    // A decimal is refused rather than rounded, both as text and, in the next row, as a number.
    fila("mintempC with decimals", sin_manana(manana_con("mintempC", "12.5")),
         {HOY_LINEA, MANANA_LINEA});
    fila("mintempC a fractional number", sin_manana(manana_con("mintempC", 12.5)),
         {HOY_LINEA, MANANA_LINEA});
    fila("mintempC in words", sin_manana(manana_con("mintempC", "doce")),
         {HOY_LINEA, MANANA_LINEA});
    fila("maxtempC an object", sin_manana(manana_con("maxtempC", QJsonObject{{"value", "20"}})),
         {HOY_LINEA, MANANA_LINEA});
    fila("hourly not a list", sin_manana(manana_con("hourly", QJsonObject{{"chanceofrain", "80"}})),
         {HOY_LINEA, MANANA_LINEA});
    // With no hours there is no chance of rain to show, so the whole day goes instead of appearing
    // with 0 %.
    fila("hourly empty", sin_manana(manana_con("hourly", QJsonArray())), {HOY_LINEA, MANANA_LINEA});
    fila("no hour usable",
         sin_manana(manana_con("hourly", QJsonArray{QJsonObject{{"time", "0"}}, "80",
                                                    QJsonObject{{"chanceofrain", "alta"}}})),
         {HOY_LINEA, MANANA_LINEA});
    fila("day not an object", sin_manana("2026-12-16"), {HOY_LINEA, MANANA_LINEA});
    // One usable hour is enough to keep the day. Accepting 95.5 would raise the maximum above the
    // expected 80.
    fila("hours without a usable chance are skipped",
         pronostico(QJsonArray{manana_con(
             "hourly", QJsonArray{QJsonObject{{"time", "0"}}, QJsonObject{{"chanceofrain", "95.5"}},
                                  QJsonObject{{"chanceofrain", QJsonValue::Null}},
                                  QJsonObject{{"chanceofrain", "80"}}})}),
         {MANANA_LINEA});
    // The object is itself a valid day, yet it is not read because it is not inside a list.
    fila("weather not a list", pronostico(hoy), {});

    // The observation time, sent in UTC on a twelve-hour clock.
    fila("12:00 AM is midnight", observacion("12:00 AM"), {"Observación del servicio: 00:00"},
         AHORA, "UTC");
    // Twelve is the special hour: 12 AM becomes 0 and 12 PM stays 12, while other PM hours add 12,
    // as 11:59 PM gives 23:59.
    fila("12:30 PM is past noon", observacion("12:30 PM"), {"Observación del servicio: 12:30"},
         AHORA, "UTC");
    fila("11:59 PM", observacion("11:59 PM"), {"Observación del servicio: 23:59"}, AHORA, "UTC");
    // 01:30 less three hours is 22:30 of the previous day; the line shows just the time.
    fila("to a fixed offset, across midnight", observacion("01:30 AM"),
         {"Observación del servicio: 22:30"}, AHORA, "UTC-03:00");
    // At 00:30 UTC, 11:45 PM today would be over 23 hours ahead, so it belongs to the 28th, still
    // one hour from UTC: 00:45. On the 29th it would show 01:45.
    fila("observed before midnight UTC", observacion("11:45 PM"),
         {"Observación del servicio: 00:45"}, CAMBIO_DE_HORA);
    // 45 minutes ahead is accepted as today. 01:15 UTC falls after the clock change, so two hours
    // are added: 03:15.
    fila("less than an hour ahead is today", observacion("01:15 AM"),
         {"Observación del servicio: 03:15"}, CAMBIO_DE_HORA);
    // Exactly 60 minutes after 00:30, so the limit itself still counts as today.
    fila("one hour ahead is today", observacion("01:30 AM"), {"Observación del servicio: 03:30"},
         CAMBIO_DE_HORA);
    // At 61 minutes the day moves back to the 28th, where one hour is added: 02:31. Kept on the
    // 29th it would show 03:31.
    fila("more than an hour ahead is yesterday", observacion("01:31 AM"),
         {"Observación del servicio: 02:31"}, CAMBIO_DE_HORA);
    fila("hour 25", observacion("25:00 PM"), {});
    // A twelve-hour clock runs from 1 to 12, so midnight written as 00 is refused, and the line is
    // left out.
    fila("hour 00", observacion("00:30 AM"), {});
    fila("minute 60", observacion("11:60 AM"), {});
    fila("without AM or PM", observacion("2:15"), {});
    fila("observation_time a number", observacion(1415), {});
    fila("observation_time missing", observacion(QJsonValue::Undefined), {});
    fila("current_condition not a list",
         QJsonDocument(
             QJsonObject{{"current_condition", QJsonObject{{"observation_time", "10:45 AM"}}}}),
         {});
    fila("current_condition[0] not an object",
         QJsonDocument(QJsonObject{{"current_condition", QJsonArray{"10:45 AM"}}}), {});
}

void TstPronostico::tooltip_de_la_tarjeta()
{
    QFETCH(QJsonDocument, j1);
    QFETCH(QDateTime, ahora_utc);
    QFETCH(QByteArray, zona);
    QFETCH(QStringList, lineas);

    const QTimeZone zona_local(zona);
    // Fails with the zone's name when the system does not know it, instead of leaving a puzzling
    // difference in the hours.
    QVERIFY2(zona_local.isValid(), zona.constData());
    DatosClima datos;
    datos.observado = leer_observacion(j1.object(), ahora_utc);
    datos.pronostico = leer_pronostico(j1.object());
    // HOY stays fixed even in rows with another `ahora_utc`; those hold no forecast days, so no
    // label depends on it.
    const QString tooltip = texto_tooltip_tarjeta(ULTIMA, datos, HOY, zona_local);
    // Splitting keeps empty parts, so a stray or trailing line break would also fail the
    // comparison.
    QCOMPARE(tooltip.split(u'\n'), QStringList{ULTIMA} + lineas);
}

void TstPronostico::lugar_en_el_tooltip_data()
{
    QTest::addColumn<std::optional<Lugar>>("lugar");
    QTest::addColumn<QStringList>("lineas");

    QTest::newRow("name, region and country")
        << std::optional<Lugar>(Lugar{"Cordoba", "Cordoba Province", "Argentina"})
        << QStringList{ULTIMA, "Lugar del servicio: Cordoba, Cordoba Province, Argentina"};
    // The empty part takes its separator with it: one comma remains between name and country.
    QTest::newRow("empty region") << std::optional<Lugar>(Lugar{"Nowhere", "", "Chile"})
                                  << QStringList{ULTIMA, "Lugar del servicio: Nowhere, Chile"};
    QTest::newRow("no place") << std::optional<Lugar>() << QStringList{ULTIMA};
}

void TstPronostico::lugar_en_el_tooltip()
{
    QFETCH(std::optional<Lugar>, lugar);
    QFETCH(QStringList, lineas);

    // Nothing but the place is filled in, so neither the date nor the zone passed below affects
    // the expected lines.
    DatosClima datos;
    datos.lugar = lugar;
    QCOMPARE(texto_tooltip_tarjeta(ULTIMA, datos, HOY, QTimeZone::utc()).split(u'\n'), lineas);
}

// Runs the slots without creating an application object, so the code under test cannot rely on one
// or on its event loop.
QTEST_APPLESS_MAIN(TstPronostico)
#include "tst_pronostico.moc"
