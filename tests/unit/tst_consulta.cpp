#include "weather/consulta.h"

#include <QTest>

class TstConsulta : public QObject
{
    Q_OBJECT

private slots:
    void segmento_data();
    void segmento();
    void url_data();
    void url();
    void cuerpo_data();
    void cuerpo();
};

void TstConsulta::segmento_data()
{
    QTest::addColumn<QString>("ciudad");
    QTest::addColumn<QByteArray>("segmento");

    QTest::newRow("spaces") << "Buenos Aires" << QByteArray("Buenos+Aires");
    QTest::newRow("two spaces") << "a  b" << QByteArray("a++b");
    QTest::newRow("non-ASCII") << "São Paulo" << QByteArray("S%C3%A3o+Paulo");
    QTest::newRow("slash") << "a/b" << QByteArray("a%2Fb");
    QTest::newRow("question mark") << "a?b" << QByteArray("a%3Fb");
    QTest::newRow("hash") << "a#b" << QByteArray("a%23b");
    QTest::newRow("percent") << "100%" << QByteArray("100%25");
    QTest::newRow("percent escape") << "%41" << QByteArray("%2541");
    QTest::newRow("colon and at") << "a:b@c" << QByteArray("a:b@c");
    QTest::newRow("sub-delimiters") << "!$&'()*+,;=" << QByteArray("!$&'()*+,;=");
    QTest::newRow("unreserved") << "Az09-._~" << QByteArray("Az09-._~");
    QTest::newRow("brackets") << "[x]" << QByteArray("%5Bx%5D");
    QTest::newRow("other ASCII") << "\"<>\\^`{|}" << QByteArray("%22%3C%3E%5C%5E%60%7B%7C%7D");
    QTest::newRow("emoji") << "🌧️" << QByteArray("%F0%9F%8C%A7%EF%B8%8F");
}

void TstConsulta::segmento()
{
    QFETCH(QString, ciudad);
    QFETCH(QByteArray, segmento);
    QCOMPARE(segmento_ciudad(ciudad), segmento);
}

void TstConsulta::url_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("ciudad");
    QTest::addColumn<QByteArray>("esperada");

    const QString base = QStringLiteral("https://tiempo.example");
    QTest::newRow("spaces") << base << "Buenos Aires"
                            << QByteArray("https://tiempo.example/Buenos+Aires?format=j1");
    QTest::newRow("non-ASCII") << base << "São Paulo"
                               << QByteArray("https://tiempo.example/S%C3%A3o+Paulo?format=j1");
    QTest::newRow("slash") << base << "a/b" << QByteArray("https://tiempo.example/a%2Fb?format=j1");
    QTest::newRow("question mark")
        << base << "a?format=xml" << QByteArray("https://tiempo.example/a%3Fformat=xml?format=j1");
    QTest::newRow("hash") << base << "a#b" << QByteArray("https://tiempo.example/a%23b?format=j1");
    QTest::newRow("percent escape")
        << base << "%41" << QByteArray("https://tiempo.example/%2541?format=j1");
    QTest::newRow("colon and at") << base << "a:b@c"
                                  << QByteArray("https://tiempo.example/a:b@c?format=j1");
    QTest::newRow("sub-delimiters")
        << base << "!$&'()*+,;=" << QByteArray("https://tiempo.example/!$&'()*+,;=?format=j1");
    QTest::newRow("brackets") << base << "[::1]"
                              << QByteArray("https://tiempo.example/%5B::1%5D?format=j1");
    QTest::newRow("emoji") << base << "🌧️"
                           << QByteArray("https://tiempo.example/%F0%9F%8C%A7%EF%B8%8F?format=j1");
    QTest::newRow("base with port")
        << "https://localhost:48443"
        << "Córdoba" << QByteArray("https://localhost:48443/C%C3%B3rdoba?format=j1");
    QTest::newRow("port and hash")
        << "https://127.0.0.1:48443"
        << "x#y?z" << QByteArray("https://127.0.0.1:48443/x%23y%3Fz?format=j1");
}

void TstConsulta::url()
{
    QFETCH(QString, base);
    QFETCH(QString, ciudad);
    QFETCH(QByteArray, esperada);

    const QUrl url = url_consulta(base, ciudad);
    QVERIFY(url.isValid());
    QCOMPARE(url.toEncoded(), esperada);
    // One path segment that the service decodes back to the city.
    QCOMPARE(url.path(QUrl::FullyDecoded), u'/' + QString(ciudad).replace(u' ', u'+'));
    QCOMPARE(url.query(), "format=j1");
    QVERIFY(!url.hasFragment());
    const QUrl url_base(base);
    QCOMPARE(url.host(), url_base.host());
    QCOMPARE(url.port(), url_base.port());
}

void TstConsulta::cuerpo_data()
{
    QTest::addColumn<QByteArray>("cuerpo");
    QTest::addColumn<QByteArray>("content_type");
    QTest::addColumn<QByteArray>("esperado");

    const QByteArray utf8("{\"value\": \"Caf\xC3\xA9 nublado\"}");
    const QByteArray latin1("{\"value\": \"Caf\xE9 nublado\"}");
    QTest::newRow("no Content-Type") << utf8 << QByteArray() << utf8;
    QTest::newRow("no charset") << utf8 << QByteArray("application/json") << utf8;
    QTest::newRow("utf-8") << utf8 << QByteArray("application/json; charset=utf-8") << utf8;
    QTest::newRow("UTF-8 quoted") << utf8 << QByteArray("application/json; charset=\"UTF-8\"")
                                  << utf8;
    QTest::newRow("iso-8859-1") << latin1 << QByteArray("application/json; charset=iso-8859-1")
                                << utf8;
    QTest::newRow("ISO-8859-1 without blank")
        << latin1 << QByteArray("application/json;CHARSET=ISO-8859-1") << utf8;
    QTest::newRow("charset after another parameter")
        << latin1 << QByteArray("application/json; q=1; charset=\"iso-8859-1\"") << utf8;
    QTest::newRow("unknown charset")
        << latin1 << QByteArray("application/json; charset=x-desconocido") << latin1;
}

void TstConsulta::cuerpo()
{
    QFETCH(QByteArray, cuerpo);
    QFETCH(QByteArray, content_type);
    QFETCH(QByteArray, esperado);
    QCOMPARE(cuerpo_utf8(cuerpo, content_type), esperado);
}

QTEST_GUILESS_MAIN(TstConsulta)
#include "tst_consulta.moc"
