// Whatever is typed as the city stays one path segment of the request: the
// host, the query "format=j1" and the absence of a fragment never change, and
// decoding the segment gives the city back with "+" for its spaces.

#include "weather/consulta.h"

#include <QTest>

namespace {

// It has no trailing slash: the checks below expect url_consulta() to put the "/" between it and
// the segment. The explicit port makes url.port() return a number that can be compared.
const QString BASE = QStringLiteral("https://localhost:48443");

} // namespace

class PruebaCiudadHostil : public QObject
{
    Q_OBJECT

private slots:
    void un_solo_segmento_data();
    void un_solo_segmento();
};

// Each row is one city as typed, and un_solo_segmento() runs once for each of them.
void PruebaCiudadHostil::un_solo_segmento_data()
{
    QTest::addColumn<QString>("ciudad");

    const QByteArray signos = "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
    // The sign sits between two letters, as in "a/b", so a sign that cuts the segment short would
    // lose the "b".
    for (const char signo : signos)
        QTest::addRow("signo %c", signo) << QStringLiteral("a%1b").arg(QLatin1Char(signo));
    QTest::newRow("todos los signos") << QString::fromLatin1(signos);
    // Splitting on an empty separator also gives an empty first and last piece, so join() leaves a
    // space at both ends; trimmed() takes them off again.
    QTest::newRow("todos los signos, con espacios")
        << QString::fromLatin1(signos).split(QString()).join(u' ').trimmed();
    // As a whole segment, "." and ".." mean the current and the parent folder in a URL path; the
    // path comparison would notice them being resolved away.
    QTest::newRow("punto") << QStringLiteral(".");
    QTest::newRow("dos puntos") << QStringLiteral("..");
    QTest::newRow("subir de carpeta") << QStringLiteral("../../etc/passwd");
    QTest::newRow("otra URL") << QStringLiteral("https://otro.example:1/x?format=xml#y");
    QTest::newRow("usuario y clave") << QStringLiteral("user:pass@otro.example");
    // One decoding must give back the typed text, so the percent signs are escaped themselves:
    // "%2F" has to travel as "%252F".
    QTest::newRow("escapes ya hechos") << QStringLiteral("%2F%3F%23%20%00");
    // The piece has 22 characters; 455 of them make 10010, cut to 10000.
    QTest::newRow("10000 caracteres")
        << QStringLiteral("San Miguel de Tucumán/").repeated(455).left(10'000);
    QTest::newRow("derecha a izquierda") << QStringLiteral("القاهرة תל אביב");
    QTest::newRow("marcas de dirección")
        << QStringLiteral("\u202Eabc\u202C\u200F\u200E\u2066x\u2069");
    QTest::newRow("emoji") << QStringLiteral("🌧️ Río 🇦🇷 👩‍👩‍👧");
    QTest::newRow("controles") << QStringLiteral("a\tb\u0001c\u007F\r\nd") + QChar(0);
    // None of these blanks is U+0020, so they must come back as themselves and not as "+".
    QTest::newRow("blancos de Unicode dentro") << QStringLiteral("a\u00A0b\u3000c\u2028d");
    QTest::newRow("comillas tipográficas") << QStringLiteral("«Lima» “x” ‘y’");
}

void PruebaCiudadHostil::un_solo_segmento()
{
    QFETCH(QString, ciudad);

    const QByteArray segmento = segmento_ciudad(ciudad);
    for (const char c : segmento) {
        // Holds whether char is signed or not: a byte from 0x80 up is either negative or above
        // 0x7F, and fails in both cases.
        QVERIFY2(c > ' ' && c < 0x7F, segmento.constData());
        QVERIFY2(!QByteArray("/?# ").contains(c), segmento.constData());
    }
    // Percent-decoding leaves "+" alone, so "San Luis" comes back as "San+Luis" and the expected
    // text needs the same replacement.
    QString con_mas = ciudad;
    con_mas.replace(u' ', u'+');
    QCOMPARE(QString::fromUtf8(QByteArray::fromPercentEncoding(segmento)), con_mas);

    const QUrl url = url_consulta(BASE, ciudad);
    QVERIFY2(url.isValid(), qPrintable(url.errorString()));
    QCOMPARE(url.scheme(), QStringLiteral("https"));
    QCOMPARE(url.userInfo(), QString());
    QCOMPARE(url.host(), QStringLiteral("localhost"));
    QCOMPARE(url.port(), 48443);
    // Compared in encoded form, because a decoded path would hide the difference between a "/" in
    // the city and a real separator.
    QCOMPARE(url.path(QUrl::FullyEncoded).toUtf8(), '/' + segmento);
    QCOMPARE(url.query(QUrl::FullyEncoded), QStringLiteral("format=j1"));
    QVERIFY(!url.hasFragment());
    QCOMPARE(url.toEncoded(), BASE.toUtf8() + '/' + segmento + "?format=j1");
}

QTEST_GUILESS_MAIN(PruebaCiudadHostil)
#include "prueba_ciudad_hostil.moc"
