// j1 documents a broken or hostile service could send: nested past any sense,
// tens of megabytes, the wrong kind of value at every member the report reads,
// markup and control characters in every text. The report either reads them
// or fails with the member's name; the page never carries their markup.

#include "comun/archivo.h"
#include "weather/archivos_reporte.h"
#include "weather/reporte.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringDecoder>
#include <QTest>

#include <algorithm>

namespace {

const QString CIUDAD = QStringLiteral("Cordoba");

// A valid document from which each test spoils one thing at a time, so a failure can be blamed on
// that change. The wind values 11 and NNE also appear in the lines of MIEMBROS_TEXTO and must
// change together with them.
QJsonObject documento_base()
{
    const QJsonObject current{
        {"weatherDesc", QJsonArray{QJsonObject{{"value", "Sunny"}}}},
        {"temp_C", "23"},
        {"FeelsLikeC", "25"},
        {"DewPointC", "12"},
        {"humidity", "65"},
        {"windspeedKmph", "11"},
        {"winddir16Point", "NNE"},
        {"visibility", "10"},
        {"pressure", "1015"},
        {"uvIndex", "6"},
    };
    const QJsonObject astronomy{{"sunrise", "06:01 AM"}, {"sunset", "08:03 PM"}};
    return {
        {"current_condition", QJsonArray{current}},
        {"weather", QJsonArray{QJsonObject{{"astronomy", QJsonArray{astronomy}}}}},
    };
}

// `nodo` with the value at `ruta` (member names and array indexes) replaced.
QJsonValue con_valor(const QJsonValue &nodo, QStringList ruta, const QJsonValue &valor)
{
    // The end of the path: the new value takes the place of whatever was here, of any type.
    if (ruta.isEmpty())
        return valor;
    // Works on this call's own copy of the path; the remaining steps go on to the next level.
    const QString paso = ruta.takeFirst();
    if (nodo.isArray()) {
        QJsonArray lista = nodo.toArray();
        // Qt's JSON values are copies, so changing a child does not change its parent. Each level
        // therefore puts the changed child back and returns itself, up to the root. The index must
        // exist in the list.
        lista.replace(paso.toInt(), con_valor(lista.at(paso.toInt()), ruta, valor));
        return lista;
    }
    QJsonObject objeto = nodo.toObject();
    objeto.insert(paso, con_valor(objeto.value(paso), ruta, valor));
    return objeto;
}

// Takes a path such as "weather/0/astronomy", where numbers are list indexes. It needs at least
// one member name; a test that wants the unchanged document uses documento_base() directly.
QJsonDocument documento_con(const QString &ruta, const QJsonValue &valor)
{
    return QJsonDocument(con_valor(documento_base(), ruta.split(u'/'), valor).toObject());
}

// Every text the report reads, with the details line that shows it.
struct MiembroTexto
{
    const char *ruta;
    const char *linea; // %1 stands for the member's text
};
// The wind line shows two members, so each of its two entries has the other member's base value
// written out.
const MiembroTexto MIEMBROS_TEXTO[] = {
    {"current_condition/0/weatherDesc/0/value", "Condition: %1"},
    {"current_condition/0/temp_C", "Temperature: %1°C"},
    {"current_condition/0/FeelsLikeC", "Feels Like: %1°C"},
    {"current_condition/0/DewPointC", "Dew Point: %1°C"},
    {"current_condition/0/humidity", "Humidity: %1%"},
    {"current_condition/0/windspeedKmph", "Wind: %1 km/h (NNE)"},
    {"current_condition/0/winddir16Point", "Wind: 11 km/h (%1)"},
    {"current_condition/0/visibility", "Visibility: %1 km"},
    {"current_condition/0/pressure", "Barometer: %1 mb"},
    {"current_condition/0/uvIndex", "UV Index: %1"},
    {"weather/0/astronomy/0/sunrise", "Sunrise: %1"},
    {"weather/0/astronomy/0/sunset", "Sunset: %1"},
};
// Every list whose first element the report reads.
const char *const MIEMBROS_LISTA[] = {
    "current_condition",
    "current_condition/0/weatherDesc",
    "weather",
    "weather/0/astronomy",
};

// Markup, an entity, quotes, controls (NUL, BEL, CR, LF), a right-to-left
// override and a byte-order mark; lower case, so the city keeps it as it is.
const QString HOSTIL = QStringLiteral("<b>x</b> & <script>alert('&amp;')</script> \"q\" ")
                       + QChar(0) + QStringLiteral("\a\t\r\n\u202E\uFEFF</pre>");

// The last step of the path, which the error must name: "current_condition/0/weatherDesc" gives
// "weatherDesc".
QString clave_de(const QString &ruta)
{
    return ruta.section(u'/', -1);
}

// Checks that the page holds exactly the details text, escaped, inside its
// fixed markup.
void comprobar_pagina(const QString &detalles)
{
    // The page for empty details shows the fixed markup. It is cut at "</pre>": what comes before
    // must open every page and the rest must close it, so the details are exactly what lies
    // between. A failed check returns from this helper and not from the test, which is why the
    // caller has it as its last step.
    const QString vacia = pagina_html(QString());
    const QString prefijo = vacia.left(vacia.indexOf(QLatin1String("</pre>")));
    const QString sufijo = vacia.mid(prefijo.size());
    const QString pagina = pagina_html(detalles);
    QVERIFY(pagina.startsWith(prefijo));
    QVERIFY(pagina.endsWith(sufijo));

    QString dentro = pagina.mid(prefijo.size(), pagina.size() - prefijo.size() - sufijo.size());
    // The details keep no angle bracket of their own, so a "</pre>" sent by the service cannot end
    // the block early.
    QVERIFY2(!dentro.contains(u'<') && !dentro.contains(u'>'), qPrintable(dentro));
    // Undoes the escaping, with the ampersand last. In the other order a literal "&lt;" in the
    // details, escaped as "&amp;lt;", would become "&lt;" and then "<", and the comparison would
    // fail for a correct page.
    dentro.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    QCOMPARE(dentro, detalles);

    // Stateless, so that a sequence cut off at the end counts as an error instead of being kept
    // for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() returns an object that does its work when it is converted to a string. The variable
    // forces that conversion; without it hasError() would be asked before anything had been
    // decoded.
    const QString decodificado = utf8.decode(texto_para_disco(pagina));
    QVERIFY(!utf8.hasError());
    Q_UNUSED(decodificado);
}

} // namespace

// Most tests change documento_base(), turn it into bytes, parse them again and hand the result to
// leer_datos_clima(). That gives either data or an error text, and the tests check both sides: one
// is filled and the other empty. Where data is expected, the details text is compared too, and in
// two tests also the page made from it.
class PruebaJ1Hostil : public QObject
{
    Q_OBJECT

private slots:
    void anidamiento_profundo_data();
    void anidamiento_profundo();
    void documento_enorme_data();
    void documento_enorme();
    void tipo_equivocado_data();
    void tipo_equivocado();
    void numero_en_lugar_de_texto_data();
    void numero_en_lugar_de_texto();
    void marcas_y_controles_data();
    void marcas_y_controles();
};

void PruebaJ1Hostil::anidamiento_profundo_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const int n = 100'000;
    QTest::newRow("corchetes abiertos") << QByteArray(n, '[');
    QTest::newRow("corchetes cerrados") << QByteArray(n, '[') + QByteArray(n, ']');
    QTest::newRow("objetos") << QByteArray("{\"a\":").repeated(n) + '1' + QByteArray(n, '}');
    // Puts the deep nesting at a member the report reads, inside an otherwise sensible document.
    QTest::newRow("en temp_C") << "{\"current_condition\":[{\"temp_C\":" + QByteArray(n, '[')
                                      + QByteArray(n, ']') + "}]}";
    // Shallow enough for the parser: the report meets lists where objects go.
    QTest::newRow("500 niveles en current_condition")
        << "{\"current_condition\":" + QByteArray(500, '[') + QByteArray(500, ']') + '}';
}

void PruebaJ1Hostil::anidamiento_profundo()
{
    QFETCH(QByteArray, bytes);

    // The parse error is not checked, because the rows differ: most cannot be parsed and give a
    // null document, the one with 500 levels can. The report has to refuse both kinds.
    QJsonParseError error;
    const QJsonDocument documento = QJsonDocument::fromJson(bytes, &error);
    const LecturaClima lectura = leer_datos_clima(documento, CIUDAD);

    QVERIFY(!lectura.datos);
    QVERIFY(!lectura.error.isEmpty());
}

// "caso" picks the change made in documento_enorme(), and "condicion" is the weather description
// expected afterwards; only case 0 also writes it into the document.
void PruebaJ1Hostil::documento_enorme_data()
{
    QTest::addColumn<int>("caso");
    QTest::addColumn<QString>("condicion");

    // Built in the test itself, so that only one of them is in memory at a time.
    QTest::newRow("condición de 20 millones de caracteres") << 0 << QString(20'000'000, u'n');
    QTest::newRow("40 MB que el informe no lee") << 1 << QStringLiteral("Sunny");
    QTest::newRow("un millón de días") << 2 << QStringLiteral("Sunny");
    QTest::newRow("200000 miembros en current") << 3 << QStringLiteral("Sunny");
}

void PruebaJ1Hostil::documento_enorme()
{
    QFETCH(int, caso);
    QFETCH(QString, condicion);

    // Compact form, because the cases below insert text at positions found in these bytes.
    QByteArray bytes = QJsonDocument(documento_base()).toJson(QJsonDocument::Compact);
    switch (caso) {
    case 0:
        bytes = documento_con("current_condition/0/weatherDesc/0/value", condicion).toJson();
        break;
    case 1:
        // Position 1 is just after the opening brace. The inserted member ends in a comma since
        // the original first member follows it.
        bytes.insert(1, "\"relleno\":\"" + QByteArray(40'000'000, 'r') + "\",");
        break;
    case 2:
        // The last "]" closes the "weather" list, because Qt writes members in name order and
        // "weather" comes after "current_condition". The list grows to 1000001 elements, of which
        // the first is still the one with the astronomy data.
        bytes.insert(bytes.lastIndexOf(']'), QByteArray(",{}").repeated(1'000'000));
        break;
    case 3: {
        QByteArray extra;
        for (int i = 0; i < 200'000; ++i)
            extra += "\"m" + QByteArray::number(i) + "\":\"x\",";
        // Goes in just before an existing member of the current conditions, which makes the comma
        // after the last added member valid.
        bytes.insert(bytes.indexOf("\"FeelsLikeC\""), extra);
        break;
    }
    }

    QJsonParseError error;
    const QJsonDocument documento = QJsonDocument::fromJson(bytes, &error);
    // The size alone must not stop the parser; otherwise the checks below would say nothing about
    // the report.
    QCOMPARE(error.error, QJsonParseError::NoError);
    // The parsed document does not need the raw bytes any more; dropping them keeps up to 40 MB
    // from staying in memory while the report is built.
    bytes.clear();
    const LecturaClima lectura = leer_datos_clima(documento, CIUDAD);

    QCOMPARE(lectura.error, QString());
    QVERIFY(lectura.datos);
    QCOMPARE(lectura.datos->condition, condicion);
    QCOMPARE(lectura.datos->temp, QStringLiteral("23"));
    QCOMPARE(lectura.datos->sunset, QStringLiteral("08:03 PM"));
    // The line break after the condition shows that the text was taken to its end and not cut.
    QVERIFY(
        lectura.datos->contenido_texto.contains(QLatin1String("Condition: ") + condicion + u'\n'));
    const QString pagina = pagina_html(lectura.datos->contenido_texto);
    QVERIFY(pagina.contains(QLatin1String("<pre>Location: Cordoba\nCondition: ") + condicion));
}

void PruebaJ1Hostil::tipo_equivocado_data()
{
    QTest::addColumn<QString>("ruta");
    QTest::addColumn<QJsonValue>("valor");

    // Numbers are left out on purpose: the report accepts them in place of a text, as
    // numero_en_lugar_de_texto() checks.
    const std::pair<const char *, QJsonValue> para_textos[] = {
        {"null", QJsonValue::Null},
        {"true", true},
        {"lista", QJsonArray{"23"}},
        {"objeto", QJsonObject{{"value", "23"}}},
    };
    for (const MiembroTexto &miembro : MIEMBROS_TEXTO) {
        for (const auto &[nombre, valor] : para_textos)
            QTest::addRow("%s: %s", miembro.ruta, nombre)
                << QString::fromLatin1(miembro.ruta) << valor;
    }

    // Includes near misses: a text that looks like a list, an object whose member is named "0"
    // like the index the report reads, and lists whose first element is not an object.
    const std::pair<const char *, QJsonValue> para_listas[] = {
        {"null", QJsonValue::Null},
        {"texto", "[{}]"},
        {"número", 0},
        {"objeto", QJsonObject{{"0", QJsonObject()}}},
        {"lista vacía", QJsonArray()},
        {"lista de null", QJsonArray{QJsonValue::Null}},
        {"lista de textos", QJsonArray{"Sunny"}},
        {"lista de listas", QJsonArray{QJsonArray{QJsonObject()}}},
    };
    for (const char *ruta : MIEMBROS_LISTA) {
        // newRow rather than addRow("%s: %s"): at -O3 GCC 12 takes `nombre`
        // for a possible null and -Werror stops a Release build.
        for (const auto &[nombre, valor] : para_listas)
            QTest::newRow(QByteArray(ruta).append(": ").append(nombre).constData())
                << QString::fromLatin1(ruta) << valor;
    }
}

void PruebaJ1Hostil::tipo_equivocado()
{
    QFETCH(QString, ruta);
    QFETCH(QJsonValue, valor);

    // Through bytes, as the answer's body arrives.
    const QByteArray bytes = documento_con(ruta, valor).toJson();
    const LecturaClima lectura = leer_datos_clima(QJsonDocument::fromJson(bytes), CIUDAD);

    QVERIFY(!lectura.datos);
    // The name is searched with its quotes, so that a word in the message that merely contains it
    // does not count. For a list with a wrong element the name is that of the list: "weather":
    // ["Sunny"] must mention "weather".
    const QString clave = u'"' + clave_de(ruta) + u'"';
    QVERIFY2(lectura.error.contains(clave), qPrintable(lectura.error));
}

void PruebaJ1Hostil::numero_en_lugar_de_texto_data()
{
    QTest::addColumn<QString>("ruta");
    QTest::addColumn<double>("numero");
    QTest::addColumn<QString>("linea");

    // Extremes of a double, each at a different member.
    const std::pair<double, const char *> numeros[] = {
        {1e300, "1e300"},         {-1e-7, "-1e-7"},
        {0.1 + 0.2, "0.1 + 0.2"}, {9007199254740993.0, "2^53 + 1"},
        {-2.5e-308, "-2.5e-308"}, {5e-324, "5e-324"},
    };
    int i = 0;
    for (const MiembroTexto &miembro : MIEMBROS_TEXTO) {
        // Goes round the six numbers: with twelve members each number is used twice, the seventh
        // member getting 1e300 again. 0.1 + 0.2 needs 17 digits to be exact, and 2^53 + 1 has no
        // double of its own and is already rounded to 2^53 here.
        const auto &[numero, nombre] = numeros[i++ % std::size(numeros)];
        QTest::addRow("%s: %s", miembro.ruta, nombre)
            << QString::fromLatin1(miembro.ruta) << numero << QString::fromUtf8(miembro.linea);
    }
}

void PruebaJ1Hostil::numero_en_lugar_de_texto()
{
    QFETCH(QString, ruta);
    QFETCH(double, numero);
    QFETCH(QString, linea);

    const QByteArray bytes = documento_con(ruta, numero).toJson();
    const LecturaClima lectura = leer_datos_clima(QJsonDocument::fromJson(bytes), CIUDAD);

    QCOMPARE(lectura.error, QString());
    QVERIFY(lectura.datos);
    // Whatever its text form, the number shown reads back as the one sent.
    const qsizetype hueco = linea.indexOf(QLatin1String("%1"));
    // Cuts the expected line at its placeholder, which is two characters long: "Wind: %1 km/h
    // (NNE)" gives "Wind: " and " km/h (NNE)". The line is then found by its two ends, since the
    // way the number is written is not fixed.
    const QString antes = linea.left(hueco);
    const QString despues = linea.mid(hueco + 2);
    const QStringList lineas = lectura.datos->contenido_texto.split(u'\n');
    const auto mostrada = std::find_if(lineas.begin(), lineas.end(), [&](const QString &l) {
        return l.startsWith(antes) && l.endsWith(despues);
    });
    // Must come before the iterator is used, which would otherwise point past the last line.
    QVERIFY2(mostrada != lineas.end(), qPrintable(lectura.datos->contenido_texto));
    bool es_numero = false;
    const double leido = mostrada
                             ->mid(antes.size(), mostrada->size() - antes.size() - despues.size())
                             .toDouble(&es_numero);
    // Exact equality on purpose: showing 0.3 for 0.1 + 0.2 would already be a lost value.
    QVERIFY2(es_numero && leido == numero, qPrintable(*mostrada));
}

void PruebaJ1Hostil::marcas_y_controles_data()
{
    QTest::addColumn<QString>("ruta");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("linea");

    for (const MiembroTexto &miembro : MIEMBROS_TEXTO) {
        // The expected line contains the line breaks of HOSTIL, so it is searched in the whole
        // details text and not line by line.
        QTest::newRow(miembro.ruta) << QString::fromLatin1(miembro.ruta) << HOSTIL
                                    << QString::fromUtf8(miembro.linea).arg(HOSTIL);
    }
    // An empty path: the text goes in as the city.
    QTest::newRow("ciudad") << QString() << HOSTIL << QLatin1String("Location: ") + HOSTIL;
    // Half of a surrogate pair has no form in UTF-8. The details must still keep it, while the
    // bytes meant for the disk have to be valid UTF-8, which comprobar_pagina() checks.
    const QString sustituto_suelto = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b");
    QTest::newRow("sustituto suelto en la condición")
        << QStringLiteral("current_condition/0/weatherDesc/0/value") << sustituto_suelto
        << QLatin1String("Condition: ") + sustituto_suelto;
}

void PruebaJ1Hostil::marcas_y_controles()
{
    QFETCH(QString, ruta);
    QFETCH(QString, valor);
    QFETCH(QString, linea);

    // An empty path leaves the document as it is and sends the hostile text in as the city;
    // otherwise the text goes into the document and the city is the usual one.
    const QByteArray bytes =
        (ruta.isEmpty() ? QJsonDocument(documento_base()) : documento_con(ruta, valor)).toJson();
    const LecturaClima lectura = leer_datos_clima(QJsonDocument::fromJson(bytes),
                                                  ruta.isEmpty() ? valor : CIUDAD);

    QCOMPARE(lectura.error, QString());
    QVERIFY(lectura.datos);
    // Shown literally: the text is in the details as the service sent it.
    QVERIFY(lectura.datos->contenido_texto.contains(linea));
    // Runs on the complete details, so the other lines are also compared after the escaping is
    // undone.
    comprobar_pagina(lectura.datos->contenido_texto);
}

QTEST_GUILESS_MAIN(PruebaJ1Hostil)
#include "prueba_j1_hostil.moc"
