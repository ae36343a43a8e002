// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// The settings file as read and as written: from the example file to files
// that were damaged, hand-edited or written by someone else.

#include "settings/config.h"

#include "fin_de_linea.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What parsear_config puts in place of a "geometry" it can't use: x 200, y 200, width 500, height
// 750. A missing key is not filled in with it; see the row "without geometry".
const QJsonArray POR_DEFECTO{200, 200, 500, 750};

// The expected object for rows that vary the geometry. The city is fixed at "Rosario", so a
// mismatch can only come from the geometry or from a key lost or added.
QJsonObject con_geometria(const QJsonArray &geometria)
{
    return QJsonObject{{"ciudad", "Rosario"}, {"geometry", geometria}};
}

// The same settings as con_geometria, but as file bytes. The geometry is pasted in as raw JSON
// text, so a row can hold what a QJsonArray could not carry unchanged: a bare null, the spelling
// "1e2" or a number beyond int.
QByteArray bytes_con_geometria(const QByteArray &geometria)
{
    return R"({"ciudad": "Rosario", "geometry": )" + geometria + '}';
}

} // namespace

// Covers the settings in both directions: parsear_config turns bytes into a JSON object,
// leer_config does so from a path, valores_inicio turns the object into start values, and
// config_json writes the bytes. ida_y_vuelta chains writing, parsing and start values. Qt Test
// runs a slot once for each row of the slot with the same name plus "_data"; the names and types
// given to addColumn must match those in QFETCH, or the test fails at run time.
class TstConfig : public QObject
{
    Q_OBJECT

private slots:
    void parsear_data();
    void parsear();
    void leer_archivo();
    void valores_data();
    void valores();
    void json_escrito_data();
    void json_escrito();
    void ida_y_vuelta_data();
    void ida_y_vuelta();
};

// Two outcomes must stay apart here: a document that can't be used as a whole gives an empty
// object, while one bad value in a good document costs only that value.
void TstConfig::parsear_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QJsonObject>("config");

    const QJsonArray guardada{10, 20, 600, 800};
    QTest::newRow("both keys") << bytes_con_geometria("[10, 20, 600, 800]")
                               << con_geometria(guardada);
    // A missing key stays missing, so that valores_inicio can still tell "never saved" from
    // "saved".
    QTest::newRow("without geometry")
        << QByteArray(R"({"ciudad": "Rosario"})") << QJsonObject{{"ciudad", "Rosario"}};
    QTest::newRow("without ciudad")
        << QByteArray(R"({"geometry": [10, 20, 600, 800]})") << QJsonObject{{"geometry", guardada}};
    QTest::newRow("empty object") << QByteArray("{}") << QJsonObject();
    // An empty city is a valid string and is kept. It is not the same as no city, for which
    // valores_inicio gives "Cordoba".
    QTest::newRow("empty ciudad") << QByteArray(R"({"ciudad": ""})") << QJsonObject{{"ciudad", ""}};
    QTest::newRow("UTF-8 ciudad") << QByteArray("{\"ciudad\": \"C\xC3\xB3rdoba\"}")
                                  << QJsonObject{{"ciudad", "Córdoba"}};
    QTest::newRow("extra keys kept")
        << QByteArray(R"({"ciudad": "Rosario", "tema": "oscuro", "zoom": [1, 2]})")
        << QJsonObject{{"ciudad", "Rosario"}, {"tema", "oscuro"}, {"zoom", QJsonArray{1, 2}}};
    // Text and expected object grow side by side: i = 7 adds "k7": [7] to both. Each piece of text
    // ends in a comma, so "ciudad" has to come last to close the object validly.
    QByteArray claves;
    QJsonObject con_claves{{"ciudad", "Lima"}};
    for (int i = 0; i < 100'000; ++i) {
        claves += "\"k" + QByteArray::number(i) + "\": [" + QByteArray::number(i) + "], ";
        con_claves.insert("k" + QString::number(i), QJsonArray{i});
    }
    QTest::newRow("100000 extra keys kept") << "{" + claves + "\"ciudad\": \"Lima\"}" << con_claves;
    // Plain ASCII, so 20,000,000 characters are also 20,000,000 bytes of UTF-8.
    const QString enorme(20'000'000, u'c');
    QTest::newRow("ciudad of 20 MB")
        << "{\"ciudad\": \"" + enorme.toUtf8() + "\"}" << QJsonObject{{"ciudad", enorme}};

    // Nothing usable.
    QTest::newRow("empty bytes") << QByteArray() << QJsonObject();
    QTest::newRow("only blanks") << QByteArray(" \r\n\t ") << QJsonObject();
    // The city is complete before the text breaks off, yet nothing is salvaged from a document
    // that does not parse.
    QTest::newRow("invalid JSON") << QByteArray(R"({"ciudad": "Rosario",)") << QJsonObject();
    QTest::newRow("unterminated string") << QByteArray("{\"ciudad\": \"Lima") << QJsonObject();
    QTest::newRow("garbage after the object")
        << QByteArray(R"({"ciudad": "Rosario"} x)") << QJsonObject();
    // Three bytes in front are enough for the whole file to count as unusable, which is why
    // ida_y_vuelta checks that config_json writes no BOM.
    QTest::newRow("BOM before a valid object")
        << QByteArray("\xEF\xBB\xBF{\"ciudad\": \"Rosario\"}") << QJsonObject();
    // The length is given because the text is full of zero bytes: without it the array would end
    // at the first one, after 3 bytes. Two for the BOM and two for each of the 9 characters make
    // 20.
    QTest::newRow("UTF-16 with BOM")
        << QByteArray("\xFF\xFE{\0\"\0c\0\"\0:\0\"\0x\0\"\0}\0", 20) << QJsonObject();
    // 0xFF never occurs in UTF-8, and C0 80 is an overlong form. Bad bytes inside one string void
    // the whole document, not just that key.
    QTest::newRow("bytes that are not UTF-8")
        << QByteArray("{\"ciudad\": \"\xFF\xC0\x80\"}") << QJsonObject();
    // These four are valid JSON, but not an object. The array would even pass as a geometry, and
    // is still not taken for one.
    QTest::newRow("top-level array") << QByteArray("[200, 200, 500, 750]") << QJsonObject();
    QTest::newRow("top-level number") << QByteArray("5") << QJsonObject();
    QTest::newRow("top-level string") << QByteArray(R"("Rosario")") << QJsonObject();
    QTest::newRow("top-level null") << QByteArray("null") << QJsonObject();

    // A geometry that is not four integers with a positive size.
    const std::pair<const char *, const char *> geometrias_malas[] = {
        {"null", "null"},
        {"string", R"("200,200,500,750")"},
        {"number", "5"},
        {"object", R"({"x": 1})"},
        {"true", "true"},
        {"empty array", "[]"},
        {"3 elements", "[200, 200, 500]"},
        {"5 elements", "[200, 200, 500, 750, 1]"},
        {"non-integer", "[1.5, 200, 500, 750]"},
        {"string element", R"([200, "200", 500, 750])"},
        {"null element", "[200, 200, null, 750]"},
        {"array element", "[[1], 200, 500, 750]"},
        {"width 0", "[200, 200, 0, 750]"},
        {"height 0", "[200, 200, 500, 0]"},
        {"negative width", "[200, 200, -500, 750]"},
        {"negative height", "[200, 200, 500, -1]"},
        // Positions beyond what a desktop can have (X11 counts them in 16
        // bits), sizes that would make the backing store take gigabytes.
        {"x past the bound", "[32768, 0, 500, 750]"},
        {"y past the bound", "[0, -32768, 500, 750]"},
        {"width past the bound", "[0, 0, 16385, 750]"},
        {"height past the bound", "[0, 0, 500, 16385]"},
        {"largest int position", "[2147483647, 2147483647, 500, 750]"},
        {"smallest int position", "[-2147483648, -2147483648, 500, 750]"},
        {"largest int width", "[0, 0, 2147483647, 750]"},
        {"height of a billion", "[0, 0, 500, 1000000000]"},
        {"beyond int", "[3000000000, 200, 500, 750]"},
        {"position beyond int", "[1e20, 0, 500, 750]"},
        {"size near the largest double", "[0, 0, 1e308, 1e308]"},
    };
    // A bad geometry is replaced whole, never clamped or mended by element: x 32768 gives 200,
    // 200, 500, 750, not x 32767, and a width of 0 does not keep its valid height. The city beside
    // it survives.
    for (const auto &[nombre, geometria] : geometrias_malas) {
        QTest::addRow("geometry %s", nombre)
            << bytes_con_geometria(geometria) << con_geometria(POR_DEFECTO);
    }
    // A screen to the left of the primary one or above it has negative coordinates, so the sign
    // alone is no reason to refuse a position.
    QTest::newRow("negative position kept")
        << bytes_con_geometria("[-1280, -20, 500, 750]") << con_geometria({-1280, -20, 500, 750});
    // The limits themselves are allowed: 32767 either way for a position, 16384 for a size. With
    // 32768 and 16385 refused above, the rows pin each limit to the exact number.
    QTest::newRow("bounds kept") << bytes_con_geometria("[-32767, 32767, 16384, 16384]")
                                 << con_geometria({-32767, 32767, 16384, 16384});
    // Parsing asks only for a size of at least 1. The smallest useful window is a separate matter,
    // handled by rescatar_geometria through its minimum size argument.
    QTest::newRow("smallest size kept")
        << bytes_con_geometria("[0, 0, 1, 1]") << con_geometria({0, 0, 1, 1});
    // What counts is the value, not the spelling: 6.0e2 is the whole number 600, whereas 1.5 above
    // is refused.
    QTest::newRow("integers in exponent notation kept")
        << bytes_con_geometria("[1e2, -1E2, 6.0e2, 800.0]") << con_geometria({100, -100, 600, 800});
    QTest::newRow("minus zero kept")
        << bytes_con_geometria("[-0, -0.0, 500, 750]") << con_geometria({0, 0, 500, 750});

    // A ciudad that is not a string is dropped; the rest stays.
    const std::pair<const char *, QByteArray> ciudades_malas[] = {
        {"number", "23"},
        {"null", "null"},
        {"true", "true"},
        {"empty array", "[]"},
        {"array of a string", R"(["Lima"])"},
        {"500 nested arrays", QByteArray(500, '[') + QByteArray(500, ']')},
        {"object", R"({"ciudad": "Lima"})"},
    };
    // Unlike a bad geometry, a bad city gets no replacement here: its key is removed and
    // valores_inicio supplies the default later. The 500 nested arrays must still parse, or the
    // geometry expected in that row would be lost too.
    for (const auto &[nombre, ciudad] : ciudades_malas) {
        QTest::addRow("ciudad %s", nombre)
            << R"({"ciudad": )" + ciudad + R"(, "geometry": [10, 20, 600, 800]})"
            << QJsonObject{{"geometry", guardada}};
    }
}

// Comparing whole objects also catches keys that were added or dropped, not only changed values.
void TstConfig::parsear()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QJsonObject, config);
    QCOMPARE(parsear_config(bytes), config);
}

// A path that can't be read gives an empty object, the same as a file with nothing usable in it.
// First the file does not exist yet, then the path is a folder.
void TstConfig::leer_archivo()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QCOMPARE(leer_config(tmp.filePath(CONFIG_FILE)), QJsonObject());
    QCOMPARE(leer_config(tmp.path()), QJsonObject());

    QFile archivo(tmp.filePath(CONFIG_FILE));
    QVERIFY(archivo.open(QIODevice::WriteOnly));
    archivo.write(R"({"ciudad": "Rosario", "geometry": null})");
    // QFile buffers what is written. Closing flushes it, so that leer_config, which opens the file
    // by name, finds all the bytes.
    archivo.close();
    // The null geometry comes back as the default one, which shows that a file goes through the
    // same repairs as bytes in memory.
    QCOMPARE(leer_config(archivo.fileName()), con_geometria(POR_DEFECTO));
}

// The flag says whether a geometry is expected at all; where it is false, the QRect in the row is
// only a filler and is not compared.
void TstConfig::valores_data()
{
    QTest::addColumn<QJsonObject>("config");
    QTest::addColumn<QString>("ciudad");
    QTest::addColumn<bool>("con_geometria");
    QTest::addColumn<QRect>("geometria");

    QTest::newRow("no settings") << QJsonObject() << "Cordoba" << false << QRect();
    // The default city stands in for a missing key only. An empty string passes through as it is.
    QTest::newRow("empty ciudad") << QJsonObject{{"ciudad", ""}} << "" << false << QRect();
    QTest::newRow("only geometry") << QJsonObject{{"geometry", QJsonArray{10, 20, 600, 800}}}
                                   << "Cordoba" << true << QRect(10, 20, 600, 800);
    QTest::newRow("both") << con_geometria({-1280, -20, 500, 750}) << "Rosario" << true
                          << QRect(-1280, -20, 500, 750);
}

void TstConfig::valores()
{
    QFETCH(QJsonObject, config);
    QFETCH(QString, ciudad);
    // Inside this method the name means the flag and hides the helper function con_geometria.
    QFETCH(bool, con_geometria);
    QFETCH(QRect, geometria);

    const ValoresInicio valores = valores_inicio(config);
    QCOMPARE(valores.ciudad, ciudad);
    // Checked before the value is used: QCOMPARE leaves the method when it fails, so the
    // dereference below is reached only if the optional holds a geometry.
    QCOMPARE(valores.geometria.has_value(), con_geometria);
    if (con_geometria)
        QCOMPARE(*valores.geometria, geometria);
}

// The exact layout is fixed byte by byte: four spaces per level, one number per line, "ciudad"
// before "geometry". The geometry is written as x, y, width, height, not as two corners.
void TstConfig::json_escrito_data()
{
    QTest::addColumn<QString>("ciudad");
    QTest::addColumn<QRect>("geometria");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("example file") << "Cordoba" << QRect(200, 200, 500, 750) << QByteArray(R"({
    "ciudad": "Cordoba",
    "geometry": [
        200,
        200,
        500,
        750
    ]
})");
    // The literal is split because escapes such as \xC3 are not interpreted inside a raw string.
    // The compiler joins the three pieces into one.
    QTest::newRow("non-ASCII as UTF-8") << "Córdoba" << QRect(200, 200, 500, 750)
                                        << QByteArray(R"({
    "ciudad": "C)"
                                                      "\xC3\xB3"
                                                      R"(rdoba",
    "geometry": [
        200,
        200,
        500,
        750
    ]
})");
    QTest::newRow("emoji as UTF-8") << "🌧️ Lluvia" << QRect(200, 200, 500, 750)
                                    << QByteArray(R"({
    "ciudad": ")"
                                                  "\xF0\x9F\x8C\xA7\xEF\xB8\x8F"
                                                  R"( Lluvia",
    "geometry": [
        200,
        200,
        500,
        750
    ]
})");
    QTest::newRow("escapes") << "Dice \"hola\"\\ \t\n\x01" << QRect(200, 200, 500, 750)
                             << QByteArray(R"({
    "ciudad": "Dice \"hola\"\\ \t\n\u0001",
    "geometry": [
        200,
        200,
        500,
        750
    ]
})");
    QTest::newRow("negative position")
        << "Rosario" << QRect(-1280, -20, 500, 750) << QByteArray(R"({
    "ciudad": "Rosario",
    "geometry": [
        -1280,
        -20,
        500,
        750
    ]
})");
    // An empty city is written out, not skipped, so it reads back as empty and not as the default.
    QTest::newRow("empty ciudad") << "" << QRect(0, 0, 450, 650) << QByteArray(R"({
    "ciudad": "",
    "geometry": [
        0,
        0,
        450,
        650
    ]
})");
}

void TstConfig::json_escrito()
{
    QFETCH(QString, ciudad);
    QFETCH(QRect, geometria);
    QFETCH(QByteArray, bytes);
    QCOMPARE(config_json(ciudad, geometria), con_fin_de_linea(bytes));
}

void TstConfig::ida_y_vuelta_data()
{
    QTest::addColumn<QString>("ciudad");
    QTest::addColumn<QRect>("geometria");

    const QRect geometria(-10, 20, 450, 650);
    // All 32 characters from 0 to 0x1F, the zero included: a QString knows its length, so the zero
    // does not end it. JSON allows none of them unescaped in a string. The row adds 0x7F, which
    // needs no escape.
    QString controles;
    for (char16_t c = 0; c < 0x20; ++c)
        controles += QChar(c);
    QTest::newRow("plain") << "Cordoba" << QRect(200, 200, 500, 750);
    QTest::newRow("empty") << "" << QRect(0, 0, 450, 650);
    // The city contains a backslash followed by "u0041" as text. It has to come back as those six
    // characters, not as the letter A, so the backslash must be escaped when written.
    QTest::newRow("quotes and backslashes")
        << QStringLiteral("\"Lima\" \\ / \\u0041 \\\"") << geometria;
    QTest::newRow("every control character") << controles + QChar(0x7F) << geometria;
    QTest::newRow("JavaScript line separators") << QStringLiteral("a\u2028b\u2029c") << geometria;
    QTest::newRow("right to left")
        << QStringLiteral("\u202Eالقاهرة\u202C תל אביב\u200F") << geometria;
    QTest::newRow("emoji and flags")
        << QStringLiteral("🌧️ Río 🇦🇷 👩‍👩‍👧") << geometria;
    // Only a BOM at the start of the file is refused; one within the city is an ordinary
    // character.
    QTest::newRow("BOM inside") << QStringLiteral("Li\uFEFFma") << geometria;
    // "Córdoba " has 8 characters, and 8 × 1250 = 10000.
    QTest::newRow("10000 characters") << QStringLiteral("Córdoba ").repeated(1250) << geometria;
    // Accepted limits for the position and width, and the smallest height. One step beyond any of
    // them, the default geometry would come back instead.
    QTest::newRow("geometry at its bounds") << "Lima" << QRect(-32767, 32767, 16384, 1);
}

// What is written reads back as the same city and geometry.
void TstConfig::ida_y_vuelta()
{
    QFETCH(QString, ciudad);
    QFETCH(QRect, geometria);

    const QByteArray bytes = config_json(ciudad, geometria);
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    const QJsonObject config = parsear_config(bytes);
    // QJsonObject returns its keys sorted, so the order in this list is dependable.
    QCOMPARE(config.keys(), QStringList({"ciudad", "geometry"}));
    const ValoresInicio valores = valores_inicio(config);
    QCOMPARE(valores.ciudad, ciudad);
    QVERIFY(valores.geometria);
    QCOMPARE(*valores.geometria, geometria);
}

// These tests need no window or display, only a QCoreApplication.
QTEST_GUILESS_MAIN(TstConfig)
#include "tst_config.moc"
