// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "weather/consulta.h"

#include "certificados_prueba.h"

#include <QSslCertificate>
#include <QTest>

namespace {

// Signs that may stand in a path segment as they are: unreserved ones,
// sub-delimiters, ":" and "@".
const QByteArray SIGNOS_LITERALES = "!$&'()*+,-.:;=@_~";

} // namespace

// Checks three steps around a weather request: building its URL from the typed city, bringing the
// answer's body to UTF-8, and choosing the TLS error to report. Each test slot runs once per row
// of its "_data" slot, and fetches the columns by the names given there. The URL and body tests
// compare exact bytes, so even a change of case in a percent code fails.
class TstConsulta : public QObject
{
    Q_OBJECT

private slots:
    void un_solo_segmento_data();
    void un_solo_segmento();
    void cuerpo_data();
    void cuerpo();
    void error_tls_data();
    void error_tls();
};

// Whatever is typed as the city stays one path segment of the request, every
// byte outside the segment's safe characters percent-encoded and spaces as
// "+"; the service's host, the query "format=j1" and the absence of a
// fragment never change.
void TstConsulta::un_solo_segmento_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("ciudad");
    QTest::addColumn<QByteArray>("segmento");

    // No slash at the end: un_solo_segmento expects one to be put between the base and the
    // segment.
    const QString base = QStringLiteral("https://tiempo.example");
    QTest::newRow("spaces") << base << "Buenos Aires" << QByteArray("Buenos+Aires");
    QTest::newRow("two spaces") << base << "a  b" << QByteArray("a++b");
    QTest::newRow("non-ASCII") << base << "São Paulo" << QByteArray("S%C3%A3o+Paulo");
    // Letters, digits and these four signs are the unreserved characters of a URL, which need no
    // encoding anywhere in it.
    QTest::newRow("unreserved") << base << "Az09-._~" << QByteArray("Az09-._~");

    // Every ASCII sign between two letters, and all of them at once.
    const QByteArray signos = "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
    // The expected form of each sign, in the order of signos, gathered for the two rows after the
    // loop.
    QByteArrayList segmentos;
    for (const char signo : signos) {
        // A sign outside the literal ones becomes "%" and two upper-case hex digits: "<" is 0x3C,
        // toHex gives "3c", and "%3C" is expected. "+" stays as it is although a space becomes "+"
        // too, so "a+b" and "a b" give the same segment.
        segmentos += SIGNOS_LITERALES.contains(signo)
                         ? QByteArray(1, signo)
                         : '%' + QByteArray(1, signo).toHex().toUpper();
        QTest::addRow("sign %c", signo) << base << QStringLiteral("a%1b").arg(QLatin1Char(signo))
                                        << 'a' + segmentos.last() + 'b';
    }
    QTest::newRow("every sign") << base << QString::fromLatin1(signos) << segmentos.join();
    // Splitting on an empty string gives each character, plus an empty piece at both ends. Joined
    // with blanks, "ab" becomes " a b ", and trimming leaves "a b", which matches the pieces
    // joined with "+".
    QTest::newRow("every sign, with spaces")
        << base << QString::fromLatin1(signos).split(QString()).join(u' ').trimmed()
        << segmentos.join('+');

    // The "?" is encoded, so the typed text can't open a query of its own; "=" has no special
    // meaning in a path and stays.
    QTest::newRow("query in the city") << base << "a?format=xml" << QByteArray("a%3Fformat=xml");
    QTest::newRow("dot") << base << "." << QByteArray(".");
    QTest::newRow("two dots") << base << ".." << QByteArray("..");
    // With the slashes encoded, the dots are just part of one long segment and name no folder.
    QTest::newRow("parent folders")
        << base << "../../etc/passwd" << QByteArray("..%2F..%2Fetc%2Fpasswd");
    // Encoding "/", "?" and "#" is enough to keep a whole URL inside the segment. Its ":" may
    // stay, since the host has already ended at the slash after the base.
    QTest::newRow("another URL") << base << "https://otro.example:1/x?format=xml#y"
                                 << QByteArray("https:%2F%2Fotro.example:1%2Fx%3Fformat=xml%23y");
    QTest::newRow("user and password")
        << base << "user:pass@otro.example" << QByteArray("user:pass@otro.example");
    // A typed "%" is itself encoded, so "%41" goes out as "%2541" and is decoded to "%41" again,
    // not to "A".
    QTest::newRow("percent escape") << base << "%41" << QByteArray("%2541");
    QTest::newRow("escapes already made")
        << base << "%2F%3F%23%20%00" << QByteArray("%252F%253F%2523%2520%2500");
    QTest::newRow("IPv6 address") << base << "[::1]" << QByteArray("%5B::1%5D");
    // Two code points: the cloud takes four bytes of UTF-8, and the variation selector after it
    // three.
    QTest::newRow("emoji") << base << "🌧️" << QByteArray("%F0%9F%8C%A7%EF%B8%8F");
    QTest::newRow("emoji, flags and joiners")
        << base << QStringLiteral("🌧️ Río 🇦🇷 👩‍👩‍👧")
        << QByteArray(
               "%F0%9F%8C%A7%EF%B8%8F+R%C3%ADo+%F0%9F%87%A6%F0%9F%87%B7+%F0%9F%91%A9%E2%80%8D"
               "%F0%9F%91%A9%E2%80%8D%F0%9F%91%A7");
    QTest::newRow("right to left")
        << base << QStringLiteral("القاهرة תל אביב")
        << QByteArray(
               "%D8%A7%D9%84%D9%82%D8%A7%D9%87%D8%B1%D8%A9+%D7%AA%D7%9C+%D7%90%D7%91%D7%99%D7%91");
    QTest::newRow("direction marks")
        << base << QStringLiteral("\u202Eabc\u202C\u200F\u200E\u2066x\u2069")
        << QByteArray("%E2%80%AEabc%E2%80%AC%E2%80%8F%E2%80%8E%E2%81%A6x%E2%81%A9");
    // Only the ordinary space turns into "+". A tab or a line break gets its code, so a typed CR
    // LF never stands raw in the request.
    QTest::newRow("control characters")
        << base << QStringLiteral("a\tb\u0001c\u007F\r\nd") + QChar(0)
        << QByteArray("a%09b%01c%7F%0D%0Ad%00");
    // The no-break space, the ideographic space and the line separator are not taken for spaces:
    // their UTF-8 bytes are encoded like those of any other character.
    QTest::newRow("Unicode blanks") << base << QStringLiteral("a\u00A0b\u3000c\u2028d")
                                    << QByteArray("a%C2%A0b%E3%80%80c%E2%80%A8d");
    QTest::newRow("typographic quotes")
        << base << QStringLiteral("«Lima» “x” ‘y’")
        << QByteArray("%C2%ABLima%C2%BB+%E2%80%9Cx%E2%80%9D+%E2%80%98y%E2%80%99");
    // The repeated text has 22 characters, and 22 × 455 = 10010. The slash at its end would
    // otherwise make 455 separate segments.
    QTest::newRow("10010 characters")
        << base << QStringLiteral("San Miguel de Tucumán/").repeated(455)
        << QByteArray("San+Miguel+de+Tucum%C3%A1n%2F").repeated(455);

    QTest::newRow("base with port") << "https://localhost:48443"
                                    << "Córdoba" << QByteArray("C%C3%B3rdoba");
    QTest::newRow("address with port, hash and query") << "https://127.0.0.1:48443"
                                                       << "x#y?z" << QByteArray("x%23y%3Fz");
}

// The segment is checked alone first and then within the URL, so a failure shows whether the
// encoding or the assembly went wrong.
void TstConsulta::un_solo_segmento()
{
    QFETCH(QString, base);
    QFETCH(QString, ciudad);
    QFETCH(QByteArray, segmento);

    QCOMPARE(segmento_ciudad(ciudad), segmento);

    const QUrl url = url_consulta(base, ciudad);
    QVERIFY2(url.isValid(), qPrintable(url.errorString()));
    // toEncoded gives the URL as it goes over the wire. QUrl must neither decode the segment nor
    // encode it a second time.
    QCOMPARE(url.toEncoded(), base.toUtf8() + '/' + segmento + "?format=j1");
    // What the service decodes: the city, "+" for its spaces, on the same host.
    QCOMPARE(url.path(QUrl::FullyDecoded), u'/' + QString(ciudad).replace(u' ', u'+'));
    // The expected host and port are read from the base by QUrl itself. Without a port in the
    // base, both sides give -1.
    const QUrl url_base(base);
    QCOMPARE(url.host(), url_base.host());
    QCOMPARE(url.port(), url_base.port());
    QCOMPARE(url.query(), "format=j1");
    QVERIFY(!url.hasFragment());
}

// The same text in two encodings: "é" is the bytes C3 A9 in UTF-8 and the single byte E9 in
// ISO-8859-1. A row that converts starts from latin1 and expects utf8.
void TstConsulta::cuerpo_data()
{
    QTest::addColumn<QByteArray>("cuerpo");
    QTest::addColumn<QByteArray>("content_type");
    QTest::addColumn<QByteArray>("esperado");

    const QByteArray utf8("{\"value\": \"Caf\xC3\xA9 nublado\"}");
    const QByteArray latin1("{\"value\": \"Caf\xE9 nublado\"}");
    // Without a charset the body is taken as UTF-8 already and returned unchanged.
    QTest::newRow("no Content-Type") << utf8 << QByteArray() << utf8;
    QTest::newRow("no charset") << utf8 << QByteArray("application/json") << utf8;
    QTest::newRow("utf-8") << utf8 << QByteArray("application/json; charset=utf-8") << utf8;
    QTest::newRow("UTF-8 quoted") << utf8 << QByteArray("application/json; charset=\"UTF-8\"")
                                  << utf8;
    QTest::newRow("iso-8859-1") << latin1 << QByteArray("application/json; charset=iso-8859-1")
                                << utf8;
    // The parameter's name and value are matched without regard to case, and the blank after the
    // semicolon is optional.
    QTest::newRow("ISO-8859-1 without blank")
        << latin1 << QByteArray("application/json;CHARSET=ISO-8859-1") << utf8;
    QTest::newRow("charset after another parameter")
        << latin1 << QByteArray("application/json; q=1; charset=\"iso-8859-1\"") << utf8;
    // A charset that is not known leaves the bytes as they came: E9 stays E9, and the body is not
    // emptied.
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

// OpenSSL and Schannel list a certificate's faults each in its own way; the
// failure is told by the first, and the same fault in the same words.
void TstConsulta::error_tls_data()
{
    QTest::addColumn<QList<QSslError>>("errores");
    QTest::addColumn<QSslError>("esperado");

    // Reads one test certificate by its file name without the extension. If nothing is found,
    // value(0) gives a null certificate instead of failing here; error_tls catches that before it
    // compares.
    const auto certificado = [](const char *nombre) {
        return QSslCertificate::fromPath(carpeta_certificados() + u'/' + QLatin1String(nombre)
                                         + QStringLiteral(".pem"))
            .value(0);
    };
    const QSslCertificate autofirmado = certificado("autofirmado");
    const QSslCertificate servidor = certificado("servidor");
    const QSslCertificate vencido = certificado("vencido");
    const QSslError autofirmado_propio(QSslError::SelfSignedCertificate, autofirmado);

    QTest::newRow("self-signed, as OpenSSL says")
        << QList{autofirmado_propio} << autofirmado_propio;
    // The same certificate under another error code: an untrusted one that signed itself must be
    // reported as self-signed, so that both TLS libraries lead to one message.
    QTest::newRow("untrusted root that signed itself, as Schannel says")
        << QList{QSslError(QSslError::CertificateUntrusted, autofirmado)} << autofirmado_propio;
    // The counterpart: the code is changed only if the certificate signed itself. This one was
    // signed by another and keeps its error.
    QTest::newRow("untrusted, signed by another")
        << QList{QSslError(QSslError::CertificateUntrusted, servidor)}
        << QSslError(QSslError::CertificateUntrusted, servidor);
    // Order decides, not severity. The second error would become "self-signed" if it stood alone,
    // but it must not displace the expired certificate in front of it.
    QTest::newRow("the first of several")
        << QList{QSslError(QSslError::CertificateExpired, vencido),
                 QSslError(QSslError::CertificateUntrusted, autofirmado)}
        << QSslError(QSslError::CertificateExpired, vencido);
    QTest::newRow("host name") << QList{QSslError(QSslError::HostNameMismatch, servidor)}
                               << QSslError(QSslError::HostNameMismatch, servidor);
}

void TstConsulta::error_tls()
{
    QFETCH(QList<QSslError>, errores);
    QFETCH(QSslError, esperado);
    // Without this, a certificate file that was not found would leave null certificates on both
    // sides, and the comparison below would pass without testing anything.
    QVERIFY(!errores.first().certificate().isNull());
    const QSslError principal = error_tls_principal(errores);
    // The code and the certificate are compared apart, so a failure tells which of the two is
    // wrong.
    QCOMPARE(principal.error(), esperado.error());
    QCOMPARE(principal.certificate(), esperado.certificate());
}

QTEST_GUILESS_MAIN(TstConsulta)
#include "tst_consulta.moc"
