// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// clima.json and clima-datos.js from answers of every kind the service sends:
// every member, its form, and the two files holding the same object.

#include "comun/archivo.h"
#include "weather/clima_json.h"

#include "j1_prueba.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

namespace {

// Afternoon in Córdoba, two hours past the sample's observation at 16:30 UTC.
const QDateTime AHORA(QDate(2024, 3, 14), QTime(18, 30, 5), QTimeZone::utc());

// Builds the expected place with its three members always present, even when one is an empty
// string.
QJsonObject lugar(const char *nombre, const char *region, const char *pais)
{
    return {{"nombre", nombre}, {"region", region}, {"pais", pais}};
}

// Temperatures and rain are strings here, and a JSON string never equals a number, so a file with
// 16 in place of "16" would fail.
QJsonObject dia(const char *fecha, const char *min, const char *max, const char *lluvia)
{
    return {{"fecha", fecha}, {"min", min}, {"max", max}, {"lluvia", lluvia}};
}

const QJsonObject CORDOBA = lugar("Cordoba", "Cordoba Province", "Argentina");
const QJsonObject JUEVES = dia("2024-03-14", "16", "28", "35");
const QJsonObject VIERNES = dia("2024-03-15", "17", "24", "80");
const QJsonObject SABADO = dia("2024-03-16", "14", "22", "5");

// Turns an answer into the object under test, with a fixed moment so that dates come out the same
// on every run. It stops the program on an unreadable document because QVERIFY, which returns
// without a value, cannot be used in a function that returns one.
QJsonObject leer(const QByteArray &documento)
{
    const LecturaClima lectura = leer_datos_clima(QJsonDocument::fromJson(documento),
                                                  QStringLiteral("cÓRDOBA"), AHORA);
    if (!lectura.datos)
        qFatal("the test's document does not read: %s", qPrintable(lectura.error));
    return objeto_clima(*lectura.datos);
}

} // namespace

class TstClimaJson : public QObject
{
    Q_OBJECT

private slots:
    void miembros_data();
    void miembros();
    void textos_del_servicio();
    void hora_de_la_actualizacion();
    void archivos_con_el_mismo_objeto_data();
    void archivos_con_el_mismo_objeto();
};

void TstClimaJson::miembros_data()
{
    QTest::addColumn<QByteArray>("documento");
    QTest::addColumn<QJsonValue>("observado");
    QTest::addColumn<QJsonValue>("lugar_esperado");
    QTest::addColumn<QJsonArray>("pronostico");

    // An absent member reads as Undefined, which is not equal to Null, so the rows that expect
    // this value also require the member to be there.
    const QJsonValue nulo(QJsonValue::Null);
    const QJsonArray tres{JUEVES, VIERNES, SABADO};
    const QJsonValue observado("2024-03-14T16:30:00Z");

    QTest::newRow("plain") << documento_j1() << observado << QJsonValue(CORDOBA) << tres;
    QTest::newRow("no nearest_area")
        << j1_cambiado("nearest_area", QJsonValue::Undefined) << observado << nulo << tres;
    QTest::newRow("nearest_area empty")
        << j1_cambiado("nearest_area", QJsonArray()) << observado << nulo << tres;
    // The place is all or nothing: one part missing makes the whole of it null, though region and
    // country are separate in the answer. An empty text, as in a later row, counts as present.
    QTest::newRow("region missing")
        << j1_cambiado("nearest_area/0/region", QJsonValue::Undefined) << observado << nulo << tres;
    QTest::newRow("country a number")
        << j1_cambiado("nearest_area/0/country/0/value", 54) << observado << nulo << tres;
    QTest::newRow("empty region stays")
        << j1_cambiado("nearest_area/0/region/0/value", "") << observado
        << QJsonValue(lugar("Cordoba", "", "Argentina")) << tres;
    QTest::newRow("no observation time")
        << j1_cambiado("current_condition/0/observation_time", QJsonValue::Undefined) << nulo
        << QJsonValue(CORDOBA) << tres;
    QTest::newRow("observation time malformed")
        << j1_cambiado("current_condition/0/observation_time", "16:30") << nulo
        << QJsonValue(CORDOBA) << tres;
    // Up to an hour ahead of the reading is the same day; more is the day before.
    QTest::newRow("observed a little ahead")
        << j1_cambiado("current_condition/0/observation_time", "07:15 PM")
        << QJsonValue("2024-03-14T19:15:00Z") << QJsonValue(CORDOBA) << tres;
    // The reading is at 18:30:05. The 19:15 of the row before is under an hour ahead and stays on
    // 14 March; 23:45 is over five hours ahead, so it falls on 13 March.
    QTest::newRow("observed yesterday")
        << j1_cambiado("current_condition/0/observation_time", "11:45 PM")
        << QJsonValue("2024-03-13T23:45:00Z") << QJsonValue(CORDOBA) << tres;
    // A day that cannot be read is left out by itself: the others keep their order, with no null
    // in its place.
    QTest::newRow("forecast day with a malformed date")
        << j1_cambiado("weather/1/date", "15/03/2024") << observado << QJsonValue(CORDOBA)
        << QJsonArray{JUEVES, SABADO};
    QTest::newRow("forecast day without hours")
        << j1_cambiado("weather/2/hourly", QJsonValue::Undefined) << observado
        << QJsonValue(CORDOBA) << QJsonArray{JUEVES, VIERNES};
    // Unlike the country above, a temperature sent as a number is accepted, and 17 comes out as
    // the string "17" of VIERNES.
    QTest::newRow("forecast day a number")
        << j1_cambiado("weather/1/mintempC", 17) << observado << QJsonValue(CORDOBA) << tres;
}

void TstClimaJson::miembros()
{
    QFETCH(QByteArray, documento);
    QFETCH(QJsonValue, observado);
    QFETCH(QJsonValue, lugar_esperado);
    QFETCH(QJsonArray, pronostico);

    const QJsonObject clima = leer(documento);
    // The version is a number, unlike the weather values, which are strings.
    QCOMPARE(clima.value("version"), QJsonValue(1));
    QCOMPARE(clima.value("observado"), observado);
    QCOMPARE(clima.value("lugar"), lugar_esperado);
    QCOMPARE(clima.value("pronostico").toArray(), pronostico);
    // The typed city, whatever the service resolved.
    QCOMPARE(clima.value("location"), QJsonValue(QStringLiteral("Córdoba")));
}

void TstClimaJson::textos_del_servicio()
{
    const QJsonObject clima = leer(documento_j1());
    // Temperatures, humidity and the UV index are bare numbers as text, while wind, visibility and
    // barometer include their unit.
    const QJsonObject textos{
        {"location", QStringLiteral("Córdoba")},
        {"condition", "Sunny"},
        {"temp", "23"},
        {"feels_like", "25"},
        {"dew_point", "16"},
        {"humidity", "65"},
        {"wind", "11 km/h (NNE)"},
        {"visibility", "10 km"},
        {"barometer", "1015 mb"},
        {"uv", "6"},
        {"sunrise", "07:12 AM"},
        {"sunset", "06:45 PM"},
        {"icono", QStringLiteral("\u2600\uFE0F")},
    };
    for (auto it = textos.begin(); it != textos.end(); ++it)
        QCOMPARE(clima.value(it.key()), it.value());
    // Compares the full set of names, 13 texts and 5 other members, so an extra member fails as
    // much as a missing one. A new member in the object has to be added here.
    QStringList miembros = textos.keys();
    miembros << "version"
             << "actualizado"
             << "observado"
             << "lugar"
             << "pronostico";
    // QJsonObject gives its keys sorted, so the expected list must be sorted as well.
    miembros.sort();
    QCOMPARE(clima.keys(), miembros);
}

void TstClimaJson::hora_de_la_actualizacion()
{
    // Local time with its offset as digits, the same moment as the update's.
    const QString actualizado = leer(documento_j1()).value("actualizado").toString();
    // A final Z does not match, so even a machine set to UTC has to write +00:00.
    static const QRegularExpression forma(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[+-]\\d\\d:\\d\\d$"));
    QVERIFY2(forma.match(actualizado).hasMatch(), qPrintable(actualizado));
    const QDateTime leida = QDateTime::fromString(actualizado, Qt::ISODate);
    // This holds because AHORA has no fraction of a second, which the written form would lose.
    QCOMPARE(leida, AHORA);
    // Two QDateTime values are equal when they are the same moment, whatever their offsets, so the
    // local offset needs a check of its own.
    QCOMPARE(leida.offsetFromUtc(), AHORA.toLocalTime().offsetFromUtc());
}

// condicion is the text that must come back after parsing, so whatever escaping the files use may
// not change it.
void TstClimaJson::archivos_con_el_mismo_objeto_data()
{
    QTest::addColumn<QByteArray>("documento");
    QTest::addColumn<QString>("condicion");

    QTest::newRow("plain") << documento_j1() << QStringLiteral("Sunny");
    // Raw, these end a line inside a string in a script engine of old.
    const QString separadores = QStringLiteral("Sun\u2028ny\u2029");
    QTest::newRow("line and paragraph separators")
        << j1_cambiado("current_condition/0/weatherDesc/0/value", separadores) << separadores;
    // Holds what could end a script element, a string or a line if it were written raw.
    const QString hostil = QStringLiteral("</script><b>\"'\\\n");
    QTest::newRow("markup, quotes and a line feed")
        << j1_cambiado("current_condition/0/weatherDesc/0/value", hostil) << hostil;
}

void TstClimaJson::archivos_con_el_mismo_objeto()
{
    QFETCH(QByteArray, documento);
    QFETCH(QString, condicion);

    const LecturaClima lectura = leer_datos_clima(QJsonDocument::fromJson(documento),
                                                  QStringLiteral("cÓRDOBA"), AHORA);
    QVERIFY(lectura.datos);
    QTemporaryDir carpeta;
    QVERIFY(carpeta.isValid());
    const QString texto = texto_clima_json(*lectura.datos);
    // Both files are written from the same texto, which is what lets their objects be compared
    // further down.
    QCOMPARE(escribir_clima_json(texto, QDir(carpeta.path())), QString());
    QCOMPARE(escribir_clima_datos_js(texto, QDir(carpeta.path())), QString());

    // Gives an empty array when the file cannot be opened, which then fails the comparison with
    // the expected text.
    const auto contenido = [&](const QString &nombre) {
        QFile archivo(carpeta.filePath(nombre));
        return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
    };
    const QByteArray json = contenido(CLIMA_JSON);
    // The expected text is generated a second time, so this also shows that the same data gives
    // the same text.
    QCOMPARE(json, texto_para_disco(texto_clima_json(*lectura.datos)));
    // These three bytes are the UTF-8 byte order mark, which a JSON text must not begin with.
    QVERIFY(!json.startsWith("\xEF\xBB\xBF"));
    QJsonParseError error{};
    const QJsonDocument leido = QJsonDocument::fromJson(json, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(leido.object(), objeto_clima(*lectura.datos));
    QCOMPARE(leido.object().value("condition").toString(), condicion);

    // The script is the assignment of that object, with no raw separator left.
    const QString script = QString::fromUtf8(contenido(CLIMA_DATOS_JS));
    const QString prefijo = QStringLiteral("window.climaDatos = ");
    QVERIFY(script.startsWith(prefijo));
    QVERIFY(script.endsWith(u';'));
    QVERIFY(!script.contains(QChar(0x2028)) && !script.contains(QChar(0x2029)));
    // Takes off the assignment and the final semicolon, which the checks above have found in
    // place. What remains has to be plain JSON, so that its escaped separators turn back into the
    // original characters when parsed.
    const QByteArray objeto = script.mid(prefijo.size()).chopped(1).toUtf8();
    QCOMPARE(QJsonDocument::fromJson(objeto).object(), leido.object());
}

// Runs without an application object, so tests added here cannot rely on an event loop.
QTEST_APPLESS_MAIN(TstClimaJson)
#include "tst_clima_json.moc"
