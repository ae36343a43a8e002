#include "settings/config.h"

#include "fin_de_linea.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QJsonArray POR_DEFECTO{200, 200, 500, 750};

QJsonObject con_geometria(const QJsonArray &geometria)
{
    return QJsonObject{{"ciudad", "Rosario"}, {"geometry", geometria}};
}

} // namespace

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

void TstConfig::parsear_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QJsonObject>("config");

    const QJsonArray guardada{10, 20, 600, 800};
    QTest::newRow("both keys") << QByteArray(
        R"({"ciudad": "Rosario", "geometry": [10, 20, 600, 800]})")
                               << con_geometria(guardada);
    QTest::newRow("without geometry")
        << QByteArray(R"({"ciudad": "Rosario"})") << QJsonObject{{"ciudad", "Rosario"}};
    QTest::newRow("without ciudad")
        << QByteArray(R"({"geometry": [10, 20, 600, 800]})") << QJsonObject{{"geometry", guardada}};
    QTest::newRow("empty object") << QByteArray("{}") << QJsonObject();
    QTest::newRow("empty ciudad") << QByteArray(R"({"ciudad": ""})") << QJsonObject{{"ciudad", ""}};
    QTest::newRow("UTF-8 ciudad") << QByteArray("{\"ciudad\": \"C\xC3\xB3rdoba\"}")
                                  << QJsonObject{{"ciudad", "Córdoba"}};
    QTest::newRow("extra keys kept")
        << QByteArray(R"({"ciudad": "Rosario", "tema": "oscuro", "zoom": [1, 2]})")
        << QJsonObject{{"ciudad", "Rosario"}, {"tema", "oscuro"}, {"zoom", QJsonArray{1, 2}}};

    // Nothing usable.
    QTest::newRow("empty bytes") << QByteArray() << QJsonObject();
    QTest::newRow("invalid JSON") << QByteArray(R"({"ciudad": "Rosario",)") << QJsonObject();
    QTest::newRow("garbage after the object")
        << QByteArray(R"({"ciudad": "Rosario"} x)") << QJsonObject();
    QTest::newRow("BOM before a valid object")
        << QByteArray("\xEF\xBB\xBF{\"ciudad\": \"Rosario\"}") << QJsonObject();
    QTest::newRow("top-level array") << QByteArray("[200, 200, 500, 750]") << QJsonObject();
    QTest::newRow("top-level number") << QByteArray("5") << QJsonObject();
    QTest::newRow("top-level string") << QByteArray(R"("Rosario")") << QJsonObject();
    QTest::newRow("top-level null") << QByteArray("null") << QJsonObject();

    // A geometry that is not four integers with a positive size.
    const std::pair<const char *, const char *> geometrias_malas[] = {
        {"null", "null"},
        {"string", R"("x")"},
        {"number", "5"},
        {"object", "{}"},
        {"true", "true"},
        {"empty array", "[]"},
        {"3 elements", "[200, 200, 500]"},
        {"5 elements", "[200, 200, 500, 750, 1]"},
        {"non-integer", "[1.5, 200, 500, 750]"},
        {"string element", R"([200, "200", 500, 750])"},
        {"null element", "[200, 200, null, 750]"},
        {"width 0", "[200, 200, 0, 750]"},
        {"height 0", "[200, 200, 500, 0]"},
        {"negative width", "[200, 200, -500, 750]"},
        {"negative height", "[200, 200, 500, -1]"},
        {"beyond int", "[3000000000, 200, 500, 750]"},
    };
    for (const auto &[nombre, geometria] : geometrias_malas) {
        QTest::addRow("geometry %s", nombre)
            << QByteArray(R"({"ciudad": "Rosario", "geometry": )") + geometria + '}'
            << con_geometria(POR_DEFECTO);
    }
    QTest::newRow("negative position kept")
        << QByteArray(R"({"ciudad": "Rosario", "geometry": [-1280, -20, 500, 750]})")
        << con_geometria({-1280, -20, 500, 750});
    QTest::newRow("smallest size kept")
        << QByteArray(R"({"ciudad": "Rosario", "geometry": [0, 0, 1, 1]})")
        << con_geometria({0, 0, 1, 1});

    // A ciudad that is not a string is dropped; the rest stays.
    for (const char *ciudad : {"5", "null", "true", "[]", "{}"}) {
        QTest::addRow("ciudad %s", ciudad)
            << QByteArray(R"({"ciudad": )") + ciudad + R"(, "geometry": [10, 20, 600, 800]})"
            << QJsonObject{{"geometry", guardada}};
    }
}

void TstConfig::parsear()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QJsonObject, config);
    QCOMPARE(parsear_config(bytes), config);
}

void TstConfig::leer_archivo()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QCOMPARE(leer_config(tmp.filePath(CONFIG_FILE)), QJsonObject());
    QCOMPARE(leer_config(tmp.path()), QJsonObject());

    QFile archivo(tmp.filePath(CONFIG_FILE));
    QVERIFY(archivo.open(QIODevice::WriteOnly));
    archivo.write(R"({"ciudad": "Rosario", "geometry": null})");
    archivo.close();
    QCOMPARE(leer_config(archivo.fileName()), con_geometria(POR_DEFECTO));
}

void TstConfig::valores_data()
{
    QTest::addColumn<QJsonObject>("config");
    QTest::addColumn<QString>("ciudad");
    QTest::addColumn<bool>("con_geometria");
    QTest::addColumn<QRect>("geometria");

    QTest::newRow("no settings") << QJsonObject() << "Cordoba" << false << QRect();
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
    QFETCH(bool, con_geometria);
    QFETCH(QRect, geometria);

    const ValoresInicio valores = valores_inicio(config);
    QCOMPARE(valores.ciudad, ciudad);
    QCOMPARE(valores.geometria.has_value(), con_geometria);
    if (con_geometria)
        QCOMPARE(*valores.geometria, geometria);
}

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
    json_escrito_data();
}

// What is written reads back as the same city and geometry.
void TstConfig::ida_y_vuelta()
{
    QFETCH(QString, ciudad);
    QFETCH(QRect, geometria);

    const QJsonObject config = parsear_config(config_json(ciudad, geometria));
    QCOMPARE(config.keys(), QStringList({"ciudad", "geometry"}));
    const ValoresInicio valores = valores_inicio(config);
    QCOMPARE(valores.ciudad, ciudad);
    QVERIFY(valores.geometria);
    QCOMPARE(*valores.geometria, geometria);
}

QTEST_GUILESS_MAIN(TstConfig)
#include "tst_config.moc"
