// Settings files that were damaged, hand-edited or written by someone else:
// the window still gets a city and either a usable geometry or none.

#include "settings/config.h"

#include <QTest>

#include <limits>

namespace {

// The city expected whenever the settings give no usable text for it: unreadable document, missing
// member or a value of another type.
const QString CORDOBA = QStringLiteral("Cordoba");
// Expected when "geometry" is present but cannot be used, as opposed to NINGUNA. The order is x,
// y, width, height, the same as in the JSON list.
const QRect REEMPLAZO(200, 200, 500, 750);
const QRect NINGUNA; // no "geometry" in the settings: the window's own placement

// Pastes the argument in as raw JSON without checking it, so a row can also pass null, a text or
// an object where the list belongs.
QByteArray con_geometria(const QByteArray &lista)
{
    return "{\"geometry\": " + lista + '}';
}

} // namespace

// Each test sends bytes through parsear_config() and then valores_inicio(), the two steps from
// file content to start values. The first two tests feed hand-made JSON; the last one feeds what
// config_json() wrote, so that writer and reader are checked against each other.
class PruebaConfigHostil : public QObject
{
    Q_OBJECT

private slots:
    void bytes_hostiles_data();
    void bytes_hostiles();
    void geometria_fuera_de_escala_data();
    void geometria_fuera_de_escala();
    void ciudad_hostil_ida_y_vuelta_data();
    void ciudad_hostil_ida_y_vuelta();
};

// A null QRect in the last column means that no geometry may come out. Rows whose document cannot
// be read at all expect that, together with CORDOBA.
void PruebaConfigHostil::bytes_hostiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("ciudad");
    QTest::addColumn<QRect>("geometria");

    const int n = 100'000;
    QTest::newRow("vacío") << QByteArray() << CORDOBA << NINGUNA;
    QTest::newRow("solo blancos") << QByteArray(" \r\n\t ") << CORDOBA << NINGUNA;
    // The object after the mark is valid and names Lima, so expecting CORDOBA shows that a leading
    // mark makes the whole content unusable.
    QTest::newRow("BOM antes de un objeto válido")
        << QByteArray("\xEF\xBB\xBF{\"ciudad\": \"Lima\"}") << CORDOBA << NINGUNA;
    // The length is given because the text is full of NUL bytes, at which a plain C string would
    // end: 2 bytes of mark plus 9 characters of 2 bytes are 20.
    QTest::newRow("UTF-16 con BOM")
        << QByteArray("\xFF\xFE{\0\"\0c\0\"\0:\0\"\0x\0\"\0}\0", 20) << CORDOBA << NINGUNA;
    QTest::newRow("bytes que no son UTF-8")
        << QByteArray("{\"ciudad\": \"\xFF\xC0\x80\"}") << CORDOBA << NINGUNA;
    QTest::newRow("texto sin cerrar") << QByteArray("{\"ciudad\": \"Lima") << CORDOBA << NINGUNA;
    QTest::newRow("corchetes abiertos") << QByteArray(n, '[') << CORDOBA << NINGUNA;
    QTest::newRow("objetos anidados")
        << QByteArray("{\"a\":").repeated(n) + "1" + QByteArray(n, '}') << CORDOBA << NINGUNA;
    // NINGUNA and not REEMPLAZO: the nesting makes the whole document unreadable, so there is no
    // "geometry" member left to replace.
    QTest::newRow("geometry anidada sin límite")
        << con_geometria(QByteArray(n, '[') + QByteArray(n, ']')) << CORDOBA << NINGUNA;
    // Unlike the 100000 levels above, this depth can be parsed; the city is then a list, not a
    // text, and the default takes its place.
    QTest::newRow("ciudad anidada 500 niveles")
        << "{\"ciudad\": " + QByteArray(500, '[') + QByteArray(500, ']') + '}' << CORDOBA
        << NINGUNA;
    // Expected back whole: a long city is neither cut nor replaced.
    const QString enorme(20'000'000, u'c');
    QTest::newRow("ciudad de 20 MB")
        << "{\"ciudad\": \"" + enorme.toUtf8() + "\"}" << enorme << NINGUNA;
    // Builds "k0": [0], "k1": [1], and so on. Each piece ends in a comma, which is valid because
    // "ciudad" follows the last one.
    QByteArray claves;
    for (int i = 0; i < n; ++i)
        claves += "\"k" + QByteArray::number(i) + "\": [" + QByteArray::number(i) + "], ";
    QTest::newRow("100000 claves más")
        << "{" + claves + "\"ciudad\": \"Lima\"}" << QStringLiteral("Lima") << NINGUNA;

    // No value is converted to text: the number 23 does not become the city "23", and a list or
    // object holding "Lima" is not searched for it.
    const std::pair<const char *, QByteArray> no_textos[] = {
        {"número", "23"},
        {"true", "true"},
        {"null", "null"},
        {"lista", "[\"Lima\"]"},
        {"objeto", "{\"ciudad\": \"Lima\"}"},
    };
    for (const auto &[nombre, valor] : no_textos)
        QTest::addRow("ciudad %s", nombre) << "{\"ciudad\": " + valor + '}' << CORDOBA << NINGUNA;

    // "geometry" exists in each of these, so the expected result is the replacement rectangle. One
    // bad element is enough to discard the list; the good ones are not kept.
    const std::pair<const char *, QByteArray> no_geometrias[] = {
        {"null", "null"},
        {"texto", "\"200,200,500,750\""},
        {"número", "200"},
        {"objeto", "{\"x\": 1}"},
        {"true", "true"},
        {"lista vacía", "[]"},
        {"de 3", "[1, 2, 500]"},
        {"de 5", "[1, 2, 500, 750, 5]"},
        {"con textos", "[\"1\", \"2\", \"500\", \"750\"]"},
        {"con null", "[1, 2, null, 750]"},
        {"con fracción", "[1.5, 2, 500, 750]"},
        {"con lista", "[[1], 2, 500, 750]"},
        {"ancho negativo", "[1, 2, -500, 750]"},
        {"alto cero", "[1, 2, 500, 0]"},
    };
    for (const auto &[nombre, valor] : no_geometrias)
        QTest::addRow("geometry %s", nombre) << con_geometria(valor) << CORDOBA << REEMPLAZO;

    // What counts is the value and not its notation: 6.0e2 is the whole number 600 and is taken,
    // while 1.5 in the list above is not.
    QTest::newRow("enteros en notación exponencial")
        << con_geometria("[1e2, -1E2, 6.0e2, 800.0]") << CORDOBA << QRect(100, -100, 600, 800);
    QTest::newRow("menos cero") << con_geometria("[-0, -0.0, 500, 750]") << CORDOBA
                                << QRect(0, 0, 500, 750);
}

void PruebaConfigHostil::bytes_hostiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, ciudad);
    QFETCH(QRect, geometria);

    const ValoresInicio valores = valores_inicio(parsear_config(bytes));

    QCOMPARE(valores.ciudad, ciudad);
    // First whether there is a geometry, then which one; the optional is read only after this
    // check has shown that its presence is as expected.
    QCOMPARE(valores.geometria.has_value(), !geometria.isNull());
    if (valores.geometria)
        QCOMPARE(*valores.geometria, geometria);
}

// The columns hold doubles because some rows go beyond what an int can hold. Limits come in pairs,
// one value just inside and one just outside: 32767 and 32768 for positions, 16384 and 16385 for
// sizes. The lower limit is -32767, so -32768 is already out.
void PruebaConfigHostil::geometria_fuera_de_escala_data()
{
    QTest::addColumn<QList<double>>("valores");
    QTest::addColumn<bool>("se_usa");

    // Positions stay within what a desktop can have (X11 counts them in 16
    // bits), sizes below what would make the backing store take gigabytes.
    const double max_int = std::numeric_limits<int>::max();
    const double min_int = std::numeric_limits<int>::min();
    QTest::newRow("en otro monitor, a la izquierda")
        << QList<double>{-1920, -1080, 500, 750} << true;
    QTest::newRow("posiciones límite") << QList<double>{-32767, 32767, 500, 750} << true;
    QTest::newRow("tamaño límite") << QList<double>{0, 0, 16384, 16384} << true;
    QTest::newRow("x pasado el límite") << QList<double>{32768, 0, 500, 750} << false;
    QTest::newRow("y pasado el límite") << QList<double>{0, -32768, 500, 750} << false;
    QTest::newRow("ancho pasado el límite") << QList<double>{0, 0, 16385, 750} << false;
    QTest::newRow("alto pasado el límite") << QList<double>{0, 0, 500, 16385} << false;
    QTest::newRow("posición int máxima") << QList<double>{max_int, max_int, 500, 750} << false;
    QTest::newRow("posición int mínima") << QList<double>{min_int, min_int, 500, 750} << false;
    QTest::newRow("ancho int máximo") << QList<double>{0, 0, max_int, 750} << false;
    QTest::newRow("alto de mil millones") << QList<double>{0, 0, 500, 1e9} << false;
    QTest::newRow("posición fuera de int") << QList<double>{1e20, 0, 500, 750} << false;
    QTest::newRow("tamaño fuera de double") << QList<double>{0, 0, 1e308, 1e308} << false;
}

void PruebaConfigHostil::geometria_fuera_de_escala()
{
    QFETCH(QList<double>, valores);
    QFETCH(bool, se_usa);

    // Writes the four values as a JSON list. The commas so far decide what follows a number: with
    // 0, 1 or 2 another comma, with 3 the closing bracket, so {0, 0, 500, 1e9} ends as "[0, 0,
    // 500, 1000000000]". A row must have exactly four values. The 17 digits keep a double exact;
    // the default of 6 would turn 2147483647 into 2.14748e+09.
    QByteArray lista = "[";
    for (const double v : valores)
        lista += QByteArray::number(v, 'g', 17) + (lista.count(',') < 3 ? ", " : "]");
    const ValoresInicio inicio = valores_inicio(parsear_config(con_geometria(lista)));

    // Even a rejected list leaves a geometry, since the member was present.
    QVERIFY(inicio.geometria);
    // The conversions to int run only for rows that are used; converting 1e20 or 1e308 to int
    // would be undefined behaviour.
    const QRect esperada = se_usa ? QRect(int(valores[0]), int(valores[1]), int(valores[2]),
                                          int(valores[3]))
                                  : REEMPLAZO;
    QCOMPARE(*inicio.geometria, esperada);
}

void PruebaConfigHostil::ciudad_hostil_ida_y_vuelta_data()
{
    QTest::addColumn<QString>("ciudad");

    // Starts at NUL and ends at 0x1F, the characters that JSON does not allow unescaped inside a
    // text.
    QString controles;
    for (char16_t c = 0; c < 0x20; ++c)
        controles += QChar(c);
    // The typed text contains a backslash followed by u0041. It must come back as those six
    // characters and not as the letter A.
    QTest::newRow("comillas y barras") << QStringLiteral("\"Lima\" \\ / \\u0041 \\\"");
    QTest::newRow("todos los controles") << controles + QChar(0x7F);
    QTest::newRow("separadores de línea de JavaScript") << QStringLiteral("a\u2028b\u2029c");
    QTest::newRow("derecha a izquierda") << QStringLiteral("\u202Eالقاهرة\u202C תל אביב\u200F");
    QTest::newRow("emoji y banderas") << QStringLiteral("🌧️ Río 🇦🇷 👩‍👩‍👧");
    QTest::newRow("BOM en medio") << QStringLiteral("Li\uFEFFma");
    // Eight characters 1250 times. The text ends in a space, which has to survive as well.
    QTest::newRow("10000 caracteres") << QStringLiteral("Córdoba ").repeated(1250);
    QTest::newRow("vacía") << QString();
}

void PruebaConfigHostil::ciudad_hostil_ida_y_vuelta()
{
    QFETCH(QString, ciudad);

    // Four different numbers, one of them negative, so that swapped members or a lost sign show
    // up; none matches REEMPLAZO, so falling back to it would fail too.
    const QRect geometria(-10, 20, 450, 650);
    const QByteArray bytes = config_json(ciudad, geometria);
    // The row with a mark in bytes_hostiles_data() shows that a leading one costs the saved city,
    // so the writer must not produce it.
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    const ValoresInicio inicio = valores_inicio(parsear_config(bytes));

    QCOMPARE(inicio.ciudad, ciudad);
    QVERIFY(inicio.geometria);
    QCOMPARE(*inicio.geometria, geometria);
}

QTEST_GUILESS_MAIN(PruebaConfigHostil)
#include "prueba_config_hostil.moc"
