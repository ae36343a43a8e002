// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// Reading a j1 document into the report, from the service's usual answer to
// documents a broken or hostile service could send: lists nested hundreds deep,
// tens of megabytes, the wrong kind of value at every member the report
// reads, markup and control characters in every text.

#include "weather/archivos_reporte.h"
#include "weather/reporte.h"

#include "j1_prueba.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <initializer_list>
#include <tuple>

namespace {

QString puntos(std::initializer_list<char32_t> codigos)
{
    return QString::fromUcs4(codigos.begin(), qsizetype(codigos.size()));
}

const QString SOL = puntos({0x2600, 0xFE0F});
const QString LLUVIA = puntos({0x1F327, 0xFE0F});
const QString RAYO = puntos({0x26A1});
const QString NIEVE = puntos({0x2744, 0xFE0F});
const QString NUBE = puntos({0x2601, 0xFE0F});
const QString NIEBLA = puntos({0x1F32B, 0xFE0F});
const QString SOL_Y_NUBES = puntos({0x1F324, 0xFE0F});

const QString CIUDAD = QStringLiteral("cÓRDOBA");
const QString MOSTRADA = QStringLiteral("Córdoba");

// Markup, an entity, quotes, controls (NUL, BEL, CR, LF), a right-to-left
// override and a byte-order mark; lower case, so that a city keeps it as it is.
const QString HOSTIL = QStringLiteral("<b>x</b> & <script>alert('&amp;')</script> \"q\" ")
                       + QChar(0) + QStringLiteral("\a\t\r\n\u202E\uFEFF</pre>");

// Every text the report reads, with the details line that shows it.
struct MiembroTexto
{
    const char *camino;
    int linea;
    const char *texto; // %1 stands for the member's text
};
const MiembroTexto MIEMBROS_TEXTO[] = {
    {"current_condition/0/weatherDesc/0/value", 1, "Condition: %1"},
    {"current_condition/0/temp_C", 2, "Temperature: %1°C"},
    {"current_condition/0/FeelsLikeC", 3, "Feels Like: %1°C"},
    {"current_condition/0/DewPointC", 4, "Dew Point: %1°C"},
    {"current_condition/0/humidity", 5, "Humidity: %1%"},
    {"current_condition/0/windspeedKmph", 6, "Wind: %1 km/h (NNE)"},
    {"current_condition/0/winddir16Point", 6, "Wind: 11 km/h (%1)"},
    {"current_condition/0/visibility", 7, "Visibility: %1 km"},
    {"current_condition/0/pressure", 8, "Barometer: %1 mb"},
    {"current_condition/0/uvIndex", 9, "UV Index: %1"},
    {"weather/0/astronomy/0/sunrise", 10, "Sunrise: %1"},
    {"weather/0/astronomy/0/sunset", 11, "Sunset: %1"},
};
// Every list whose first element the report reads.
const char *const MIEMBROS_LISTA[] = {
    "current_condition",
    "current_condition/0/weatherDesc",
    "weather",
    "weather/0/astronomy",
};

QString nombre_de(const char *camino)
{
    return QString::fromLatin1(camino).section(u'/', -1);
}

} // namespace

class TstReporte : public QObject
{
    Q_OBJECT

private slots:
    void icono_por_condicion_data();
    void icono_por_condicion();
    void ciudad_capitalizada_data();
    void ciudad_capitalizada();
    void documento_completo();
    void documento_legible_data();
    void documento_legible();
    void documento_invalido_data();
    void documento_invalido();
    void documento_enorme_data();
    void documento_enorme();
};

void TstReporte::icono_por_condicion_data()
{
    QTest::addColumn<QString>("condicion");
    QTest::addColumn<QString>("icono");

    // Every word of the table on its own.
    const std::pair<const char *, QString> palabras[] = {
        {"sun", SOL},        {"clear", SOL},     {"despejado", SOL}, {"rain", LLUVIA},
        {"lluvia", LLUVIA},  {"shower", LLUVIA}, {"thunder", RAYO},  {"storm", RAYO},
        {"tormenta", RAYO},  {"snow", NIEVE},    {"nieve", NIEVE},   {"cloud", NUBE},
        {"nub", NUBE},       {"overcast", NUBE}, {"fog", NIEBLA},    {"mist", NIEBLA},
        {"neblina", NIEBLA},
    };
    for (const auto &[palabra, icono] : palabras)
        QTest::addRow("word %s", palabra) << QString::fromLatin1(palabra) << icono;

    // What the service sends, and the order of the rows as tie-break.
    QTest::newRow("Sunny") << "Sunny" << SOL;
    QTest::newRow("Clear") << "Clear" << SOL;
    QTest::newRow("Patchy rain nearby") << "Patchy rain nearby" << LLUVIA;
    QTest::newRow("rain before thunder") << "Moderate or heavy rain with thunder" << LLUVIA;
    QTest::newRow("Thundery outbreaks") << "Thundery outbreaks in nearby" << RAYO;
    QTest::newRow("shower before snow") << "Light snow showers" << LLUVIA;
    QTest::newRow("thunder before snow") << "Moderate or heavy snow with thunder" << RAYO;
    QTest::newRow("Blowing snow") << "Blowing snow" << NIEVE;
    QTest::newRow("Partly cloudy") << "Partly cloudy" << NUBE;
    QTest::newRow("Overcast") << "Overcast" << NUBE;
    QTest::newRow("Mist") << "Mist" << NIEBLA;
    QTest::newRow("Freezing fog") << "Freezing fog" << NIEBLA;
    QTest::newRow("sun before rain") << "Sun and showers" << SOL;
    QTest::newRow("snow before cloud") << "Cloudy with snow" << NIEVE;
    QTest::newRow("cloud before fog") << "Cloudy and foggy" << NUBE;

    QTest::newRow("Light sleet") << "Light sleet" << SOL_Y_NUBES;
    QTest::newRow("Patchy light drizzle") << "Patchy light drizzle" << SOL_Y_NUBES;
    QTest::newRow("empty") << "" << SOL_Y_NUBES;

    QTest::newRow("SUNNY") << "SUNNY" << SOL;
    QTest::newRow("ThUnDeR") << "ThUnDeR" << RAYO;
    QTest::newRow("inside a word") << "Nubosidad variable" << NUBE;
    QTest::newRow("Despejado") << "Despejado" << SOL;
    QTest::newRow("Nublado") << "Nublado" << NUBE;
    QTest::newRow("Lluvia") << "Lluvia" << LLUVIA;
    QTest::newRow("TORMENTA") << "TORMENTA" << RAYO;
    QTest::newRow("Nieve") << "Nieve" << NIEVE;
    QTest::newRow("Neblina") << "Neblina" << NIEBLA;
}

void TstReporte::icono_por_condicion()
{
    QFETCH(QString, condicion);
    QFETCH(QString, icono);
    QCOMPARE(obtener_icono_clima(condicion), icono);
}

void TstReporte::ciudad_capitalizada_data()
{
    QTest::addColumn<QString>("ciudad");
    QTest::addColumn<QString>("mostrada");

    QTest::newRow("mixed case") << "buenos AIRES"
                                << "Buenos aires";
    QTest::newRow("non-ASCII first") << "ñandú"
                                     << "Ñandú";
    QTest::newRow("non-ASCII upper") << "ÑANDÚ"
                                     << "Ñandú";
    QTest::newRow("ampersand") << "Tom & Jerry"
                               << "Tom & jerry";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("one character") << "x"
                                   << "X";
    // Title case is not upper case: dž becomes Dž, not DŽ.
    QTest::newRow("title-case digraph")
        << QStringLiteral("\u01C6emal") << QStringLiteral("\u01C5emal");
    // Deseret small long I (U+10428) to its capital (U+10400), a surrogate pair.
    QTest::newRow("outside the BMP") << puntos({0x10428, 'A', 'B'}) << puntos({0x10400, 'a', 'b'});
    QTest::newRow("one character outside the BMP") << puntos({0x10428}) << puntos({0x10400});
    QTest::newRow("emoji first") << puntos({0x1F327, 'R', 'A'}) << puntos({0x1F327, 'r', 'a'});
    QTest::newRow("markup and controls") << HOSTIL << HOSTIL;
}

void TstReporte::ciudad_capitalizada()
{
    QFETCH(QString, ciudad);
    QFETCH(QString, mostrada);
    QCOMPARE(capitalizar(ciudad), mostrada);
}

void TstReporte::documento_completo()
{
    const LecturaClima lectura = leer_datos_clima(QJsonDocument::fromJson(documento_j1()), CIUDAD);
    QCOMPARE(lectura.error, QString());
    QVERIFY(lectura.datos);
    const DatosClima &d = *lectura.datos;
    QCOMPARE(d.location, MOSTRADA);
    QCOMPARE(d.condition, "Sunny");
    QCOMPARE(d.temp, "23");
    QCOMPARE(d.feels_like, "25");
    QCOMPARE(d.dew_point, "16");
    QCOMPARE(d.humidity, "65");
    QCOMPARE(d.wind, "11 km/h (NNE)");
    QCOMPARE(d.visibility, "10 km");
    QCOMPARE(d.barometer, "1015 mb");
    QCOMPARE(d.uv, "6");
    QCOMPARE(d.sunrise, "07:12 AM");
    QCOMPARE(d.sunset, "06:45 PM");
    QCOMPARE(d.icono, SOL);
    QCOMPARE(d.contenido_texto, detalles_j1(MOSTRADA));
}

void TstReporte::documento_legible_data()
{
    QTest::addColumn<QByteArray>("documento");
    QTest::addColumn<int>("linea");
    QTest::addColumn<QString>("texto");

    const QString CURRENT = QStringLiteral("current_condition/0/");
    QTest::newRow("without DewPointC")
        << j1_cambiado(CURRENT + "DewPointC", QJsonValue::Undefined) << 4 << "Dew Point: 0°C";
    QTest::newRow("empty text") << j1_cambiado(CURRENT + "temp_C", "") << 2 << "Temperature: °C";
    // Members that are not read may hold anything; only the first day counts.
    QTest::newRow("unread member null")
        << j1_cambiado(CURRENT + "temp_F", QJsonValue::Null) << 2 << "Temperature: 23°C";
    QTest::newRow("second day removed")
        << j1_cambiado("weather/1", QJsonValue::Undefined) << 11 << "Sunset: 06:45 PM";

    // Numbers where the service sends strings, in their shortest form, never
    // with an exponent.
    QTest::newRow("temp_C integer")
        << j1_cambiado(CURRENT + "temp_C", 23) << 2 << "Temperature: 23°C";
    QTest::newRow("temp_C negative")
        << j1_cambiado(CURRENT + "temp_C", -3) << 2 << "Temperature: -3°C";
    QTest::newRow("FeelsLikeC fraction")
        << j1_cambiado(CURRENT + "FeelsLikeC", 21.5) << 3 << "Feels Like: 21.5°C";
    QTest::newRow("DewPointC number")
        << j1_cambiado(CURRENT + "DewPointC", 11) << 4 << "Dew Point: 11°C";
    QTest::newRow("humidity number")
        << j1_cambiado(CURRENT + "humidity", 65) << 5 << "Humidity: 65%";
    QTest::newRow("windspeedKmph number")
        << j1_cambiado(CURRENT + "windspeedKmph", 13) << 6 << "Wind: 13 km/h (NNE)";
    QTest::newRow("visibility 0.1")
        << j1_cambiado(CURRENT + "visibility", 0.1) << 7 << "Visibility: 0.1 km";
    QTest::newRow("pressure number")
        << j1_cambiado(CURRENT + "pressure", 1016) << 8 << "Barometer: 1016 mb";
    QTest::newRow("visibility 100000")
        << j1_cambiado(CURRENT + "visibility", 100000) << 7 << "Visibility: 100000 km";
    // Extremes of a double, each at a different member.
    const std::tuple<double, const char *, QString> extremos[] = {
        {1e300, "1e300", u'1' + QString(300, u'0')},
        {-1e-7, "-1e-7", QStringLiteral("-0.0000001")},
        {0.1 + 0.2, "0.1 + 0.2", QStringLiteral("0.30000000000000004")},
        {9007199254740993.0, "2^53 + 1", QStringLiteral("9007199254740992")},
        {-2.5e-308, "-2.5e-308", "-0." + QString(307, u'0') + "25"},
        {5e-324, "5e-324", "0." + QString(323, u'0') + u'5'},
    };
    int i = 0;
    for (const MiembroTexto &miembro : MIEMBROS_TEXTO) {
        const auto &[numero, nombre, texto] = extremos[i++ % std::size(extremos)];
        QTest::addRow("%s %s", qPrintable(nombre_de(miembro.camino)), nombre)
            << j1_cambiado(QString::fromLatin1(miembro.camino), numero) << miembro.linea
            << QString::fromUtf8(miembro.texto).arg(texto);
    }

    // Shown literally: every text as the service sent it.
    for (const MiembroTexto &miembro : MIEMBROS_TEXTO) {
        QTest::addRow("markup and controls in %s", qPrintable(nombre_de(miembro.camino)))
            << j1_cambiado(QString::fromLatin1(miembro.camino), HOSTIL) << miembro.linea
            << QString::fromUtf8(miembro.texto).arg(HOSTIL);
    }
    const QString sustituto_suelto = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b");
    QTest::newRow("lone surrogate in the condition")
        << j1_cambiado(CURRENT + "weatherDesc/0/value", sustituto_suelto) << 1
        << QLatin1String("Condition: ") + sustituto_suelto;
}

// The document reads, and only `linea` of the details differs from the
// sample document's.
void TstReporte::documento_legible()
{
    QFETCH(QByteArray, documento);
    QFETCH(int, linea);
    QFETCH(QString, texto);

    QStringList esperadas = detalles_j1(MOSTRADA).split(u'\n');
    esperadas[linea] = texto;

    const LecturaClima lectura = leer_datos_clima(QJsonDocument::fromJson(documento), CIUDAD);
    QCOMPARE(lectura.error, QString());
    QVERIFY(lectura.datos);
    QCOMPARE(lectura.datos->contenido_texto, esperadas.join(u'\n'));
}

void TstReporte::documento_invalido_data()
{
    QTest::addColumn<QByteArray>("documento");
    QTest::addColumn<QString>("miembro"); // named in the error, if any

    QTest::newRow("no document") << QByteArray() << QString();
    QTest::newRow("top-level array") << '[' + documento_j1() + ']' << QString();
    QTest::newRow("empty object") << QByteArray("{}") << "current_condition";
    // Shallow enough for Qt's parser: the report meets lists where objects go.
    QTest::newRow("500 nested arrays for current_condition")
        << "{\"current_condition\":" + QByteArray(500, '[') + QByteArray(500, ']') + '}'
        << "current_condition";

    // Every list the report reads, missing or of the wrong kind.
    const std::pair<const char *, QJsonValue> para_listas[] = {
        {"missing", QJsonValue::Undefined},
        {"null", QJsonValue::Null},
        {"string", "[{}]"},
        {"number", 0},
        {"object", QJsonObject{{"0", QJsonObject()}}},
        {"empty array", QJsonArray()},
        {"array of null", QJsonArray{QJsonValue::Null}},
        {"array of strings", QJsonArray{"Sunny"}},
        {"array of arrays", QJsonArray{QJsonArray{QJsonObject()}}},
    };
    for (const char *camino : MIEMBROS_LISTA) {
        // newRow rather than addRow("%s: %s"): at -O3 GCC 12 takes `nombre`
        // for a possible null and -Werror stops a Release build.
        for (const auto &[nombre, valor] : para_listas)
            QTest::newRow(QByteArray(camino).append(": ").append(nombre).constData())
                << j1_cambiado(QString::fromLatin1(camino), valor) << nombre_de(camino);
    }

    // Every text the report reads, missing or neither a string nor a number.
    const std::pair<const char *, QJsonValue> para_textos[] = {
        {"missing", QJsonValue::Undefined},
        {"null", QJsonValue::Null},
        {"true", true},
        {"false", false},
        {"array", QJsonArray{"23"}},
        {"object", QJsonObject{{"value", "23"}}},
    };
    for (const MiembroTexto &miembro : MIEMBROS_TEXTO) {
        for (const auto &[nombre, valor] : para_textos) {
            // Only an absent DewPointC has its default; a null one is wrong.
            if (nombre_de(miembro.camino) == u"DewPointC" && valor.isUndefined())
                continue;
            QTest::addRow("%s: %s", miembro.camino, nombre)
                << j1_cambiado(QString::fromLatin1(miembro.camino), valor)
                << nombre_de(miembro.camino);
        }
    }
}

// No report, and the error names the member at fault.
void TstReporte::documento_invalido()
{
    QFETCH(QByteArray, documento);
    QFETCH(QString, miembro);

    const LecturaClima lectura = leer_datos_clima(QJsonDocument::fromJson(documento), CIUDAD);
    QVERIFY(!lectura.datos);
    QVERIFY(!lectura.error.isEmpty());
    QVERIFY2(lectura.error.contains(u'"' + miembro + u'"') || miembro.isEmpty(),
             qPrintable(lectura.error));
}

void TstReporte::documento_enorme_data()
{
    QTest::addColumn<int>("caso");
    QTest::addColumn<QString>("condicion");

    // Built in the test itself, so that only one of them is in memory at a time.
    QTest::newRow("condition of 20 million characters") << 0 << QString(20'000'000, u'n');
    QTest::newRow("40 MB the report does not read") << 1 << QStringLiteral("Sunny");
    QTest::newRow("a million days") << 2 << QStringLiteral("Sunny");
    QTest::newRow("200000 members in current_condition") << 3 << QStringLiteral("Sunny");
}

// No size limit: the report reads the document and the page carries it.
void TstReporte::documento_enorme()
{
    QFETCH(int, caso);
    QFETCH(QString, condicion);

    QByteArray bytes = documento_j1();
    switch (caso) {
    case 0:
        bytes = j1_cambiado(QStringLiteral("current_condition/0/weatherDesc/0/value"), condicion);
        break;
    case 1:
        bytes.insert(bytes.indexOf('{') + 1,
                     "\"relleno\":\"" + QByteArray(40'000'000, 'r') + "\",");
        break;
    case 2:
        bytes.insert(bytes.lastIndexOf(']'), QByteArray(",{}").repeated(1'000'000));
        break;
    case 3: {
        QByteArray extra;
        for (int i = 0; i < 200'000; ++i)
            extra += "\"m" + QByteArray::number(i) + "\":\"x\",";
        bytes.insert(bytes.indexOf("\"FeelsLikeC\""), extra);
        break;
    }
    }

    QJsonParseError error;
    const QJsonDocument documento = QJsonDocument::fromJson(bytes, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    bytes.clear();
    const LecturaClima lectura = leer_datos_clima(documento, CIUDAD);

    QCOMPARE(lectura.error, QString());
    QVERIFY(lectura.datos);
    QStringList esperadas = detalles_j1(MOSTRADA).split(u'\n');
    esperadas[1] = QLatin1String("Condition: ") + condicion;
    QVERIFY(lectura.datos->contenido_texto == esperadas.join(u'\n'));
    const QString pagina = pagina_html(lectura.datos->contenido_texto);
    QVERIFY(
        pagina.contains(QLatin1String("<pre>") + esperadas.join(u'\n') + QLatin1String("</pre>")));
}

QTEST_GUILESS_MAIN(TstReporte)
#include "tst_reporte.moc"
