#include "weather/reporte.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <initializer_list>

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

const QString CIUDAD = QStringLiteral("buenos AIRES");

// The details text of j1_completo.json for CIUDAD.
const QString DETALLES_COMPLETOS = QStringLiteral("Location: Buenos aires\n"
                                                  "Condition: Partly cloudy\n"
                                                  "Temperature: 23°C\n"
                                                  "Feels Like: 22°C\n"
                                                  "Dew Point: 11°C\n"
                                                  "Humidity: 65%\n"
                                                  "Wind: 13 km/h (NNE)\n"
                                                  "Visibility: 10 km\n"
                                                  "Barometer: 1016 mb\n"
                                                  "UV Index: 5\n"
                                                  "Sunrise: 07:41 AM\n"
                                                  "Sunset: 06:01 PM");

QJsonDocument j1_completo()
{
    QFile archivo(QStringLiteral(":/j1_completo.json"));
    if (!archivo.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(archivo.readAll());
}

// `nodo` with the value at `ruta` (member names and array indexes) replaced
// by `valor`, or removed when `valor` is undefined.
QJsonValue cambiar(const QJsonValue &nodo, QStringList ruta, const QJsonValue &valor)
{
    const QString clave = ruta.takeFirst();
    if (nodo.isArray()) {
        QJsonArray lista = nodo.toArray();
        const qsizetype i = clave.toInt();
        if (!ruta.isEmpty())
            lista.replace(i, cambiar(lista.at(i), ruta, valor));
        else if (valor.isUndefined())
            lista.removeAt(i);
        else
            lista.replace(i, valor);
        return lista;
    }
    QJsonObject objeto = nodo.toObject();
    if (!ruta.isEmpty())
        objeto.insert(clave, cambiar(objeto.value(clave), ruta, valor));
    else if (valor.isUndefined())
        objeto.remove(clave);
    else
        objeto.insert(clave, valor);
    return objeto;
}

QJsonDocument con(const QString &ruta, const QJsonValue &valor)
{
    return QJsonDocument(cambiar(j1_completo().object(), ruta.split(u'/'), valor).toObject());
}

QJsonDocument sin(const QString &ruta)
{
    return con(ruta, QJsonValue(QJsonValue::Undefined));
}

const QString CURRENT = QStringLiteral("current_condition/0/");
const QString ASTRONOMY = QStringLiteral("weather/0/astronomy/0/");

} // namespace

class TstReporte : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void icono_por_condicion_data();
    void icono_por_condicion();
    void ciudad_capitalizada_data();
    void ciudad_capitalizada();
    void documento_completo();
    void documento_legible_data();
    void documento_legible();
    void documento_invalido_data();
    void documento_invalido();
};

void TstReporte::initTestCase()
{
    QVERIFY(j1_completo().isObject());
}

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
}

void TstReporte::ciudad_capitalizada()
{
    QFETCH(QString, ciudad);
    QFETCH(QString, mostrada);
    QCOMPARE(capitalizar(ciudad), mostrada);
}

void TstReporte::documento_completo()
{
    const LecturaClima lectura = leer_datos_clima(j1_completo(), CIUDAD);
    QCOMPARE(lectura.error, QString());
    QVERIFY(lectura.datos);
    const DatosClima &d = *lectura.datos;
    QCOMPARE(d.location, "Buenos aires");
    QCOMPARE(d.condition, "Partly cloudy");
    QCOMPARE(d.temp, "23");
    QCOMPARE(d.feels_like, "22");
    QCOMPARE(d.dew_point, "11");
    QCOMPARE(d.humidity, "65");
    QCOMPARE(d.wind, "13 km/h (NNE)");
    QCOMPARE(d.visibility, "10 km");
    QCOMPARE(d.barometer, "1016 mb");
    QCOMPARE(d.uv, "5");
    QCOMPARE(d.sunrise, "07:41 AM");
    QCOMPARE(d.sunset, "06:01 PM");
    QCOMPARE(d.icono, NUBE);
    QCOMPARE(d.contenido_texto, DETALLES_COMPLETOS);
}

void TstReporte::documento_legible_data()
{
    QTest::addColumn<QJsonDocument>("documento");
    QTest::addColumn<int>("linea");
    QTest::addColumn<QString>("texto");

    QTest::newRow("without DewPointC") << sin(CURRENT + "DewPointC") << 4 << "Dew Point: 0°C";
    QTest::newRow("empty text") << con(CURRENT + "temp_C", "") << 2 << "Temperature: °C";
    QTest::newRow("markup kept") << con(CURRENT + "weatherDesc/0/value", "Rain & <b>snow</b>") << 1
                                 << "Condition: Rain & <b>snow</b>";

    // Numbers where the service sends strings, in their shortest form, never
    // with an exponent.
    QTest::newRow("temp_C integer") << con(CURRENT + "temp_C", 23) << 2 << "Temperature: 23°C";
    QTest::newRow("temp_C negative") << con(CURRENT + "temp_C", -3) << 2 << "Temperature: -3°C";
    QTest::newRow("FeelsLikeC fraction")
        << con(CURRENT + "FeelsLikeC", 21.5) << 3 << "Feels Like: 21.5°C";
    QTest::newRow("DewPointC number") << con(CURRENT + "DewPointC", 11) << 4 << "Dew Point: 11°C";
    QTest::newRow("humidity number") << con(CURRENT + "humidity", 65) << 5 << "Humidity: 65%";
    QTest::newRow("windspeedKmph number")
        << con(CURRENT + "windspeedKmph", 13) << 6 << "Wind: 13 km/h (NNE)";
    QTest::newRow("visibility 0.1")
        << con(CURRENT + "visibility", 0.1) << 7 << "Visibility: 0.1 km";
    QTest::newRow("pressure number")
        << con(CURRENT + "pressure", 1016) << 8 << "Barometer: 1016 mb";
    QTest::newRow("visibility 100000")
        << con(CURRENT + "visibility", 100000) << 7 << "Visibility: 100000 km";

    // Members that are not read may hold anything.
    QTest::newRow("unread member null")
        << con(CURRENT + "temp_F", QJsonValue::Null) << 2 << "Temperature: 23°C";
    QTest::newRow("second day removed") << sin("weather/1") << 11 << "Sunset: 06:01 PM";
}

// The document reads, and only `linea` of the details differs from the
// complete document's.
void TstReporte::documento_legible()
{
    QFETCH(QJsonDocument, documento);
    QFETCH(int, linea);
    QFETCH(QString, texto);

    QStringList esperadas = DETALLES_COMPLETOS.split(u'\n');
    esperadas[linea] = texto;

    const LecturaClima lectura = leer_datos_clima(documento, CIUDAD);
    QCOMPARE(lectura.error, QString());
    QVERIFY(lectura.datos);
    QCOMPARE(lectura.datos->contenido_texto.split(u'\n'), esperadas);
}

void TstReporte::documento_invalido_data()
{
    QTest::addColumn<QJsonDocument>("documento");

    QTest::newRow("top-level array") << QJsonDocument(QJsonArray{j1_completo().object()});
    QTest::newRow("no document") << QJsonDocument();
    QTest::newRow("empty object") << QJsonDocument(QJsonObject());

    for (const char *clave : {"temp_C", "FeelsLikeC", "humidity", "windspeedKmph", "winddir16Point",
                              "visibility", "pressure", "uvIndex", "weatherDesc"})
        QTest::addRow("without %s", clave) << sin(CURRENT + clave);
    QTest::newRow("without value") << sin(CURRENT + "weatherDesc/0/value");
    QTest::newRow("without sunrise") << sin(ASTRONOMY + "sunrise");
    QTest::newRow("without sunset") << sin(ASTRONOMY + "sunset");
    QTest::newRow("without current_condition") << sin("current_condition");
    QTest::newRow("without weather") << sin("weather");
    QTest::newRow("without astronomy") << sin("weather/0/astronomy");

    QTest::newRow("current_condition empty") << con("current_condition", QJsonArray());
    QTest::newRow("weather empty") << con("weather", QJsonArray());
    QTest::newRow("astronomy empty") << con("weather/0/astronomy", QJsonArray());
    QTest::newRow("weatherDesc empty") << con(CURRENT + "weatherDesc", QJsonArray());

    // Values of the wrong kind.
    QTest::newRow("object for current_condition")
        << con("current_condition", j1_completo()["current_condition"][0].toObject());
    QTest::newRow("object for weather") << con("weather", QJsonObject());
    QTest::newRow("string for current") << con("current_condition/0", "23");
    QTest::newRow("string for astronomy") << con("weather/0/astronomy/0", "07:41 AM");
    QTest::newRow("number for weatherDesc") << con(CURRENT + "weatherDesc", 116);
    QTest::newRow("null for temp_C") << con(CURRENT + "temp_C", QJsonValue::Null);
    QTest::newRow("true for humidity") << con(CURRENT + "humidity", true);
    QTest::newRow("false for uvIndex") << con(CURRENT + "uvIndex", false);
    QTest::newRow("array for sunset") << con(ASTRONOMY + "sunset", QJsonArray{"06:01 PM"});
    QTest::newRow("object for value") << con(CURRENT + "weatherDesc/0/value", QJsonObject());
    // Present but not a text: only an absent DewPointC has its default.
    QTest::newRow("null for DewPointC") << con(CURRENT + "DewPointC", QJsonValue::Null);
}

void TstReporte::documento_invalido()
{
    QFETCH(QJsonDocument, documento);
    const LecturaClima lectura = leer_datos_clima(documento, CIUDAD);
    QVERIFY(!lectura.datos);
    QVERIFY(!lectura.error.isEmpty());
}

QTEST_GUILESS_MAIN(TstReporte)
#include "tst_reporte.moc"
