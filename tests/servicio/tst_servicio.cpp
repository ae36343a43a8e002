// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// The test service itself: what it records, and how each kind of answer
// reaches a client over each of its addresses. The window tests build on both.
// The client names the address itself: how Qt's client reaches "localhost"
// when it names both is the program's own concern (prueba_doble_pila).
#include "servicio_prueba.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <memory>

// Drives the test service with a real Qt HTTP client and checks both ends: what the client got
// back and what the service recorded. Each test starts its own ServicioPrueba, builds an address
// from the port it was given, sends requests through the blocking helper, then reads the service's
// request and connection counts. The main test is table-driven: a row scripts the answers to queue
// and the error, status, body and paths they must lead to. Registering Respuesta as a metatype is
// what lets those scripts travel through the table's QVariant storage.
Q_DECLARE_METATYPE(Respuesta)

namespace {

// Copied out of the reply, so it stays valid after pedir() has destroyed it.
struct Resultado
{
    QNetworkReply::NetworkError error;
    // Invalid, not 0, when no status line ever arrived.
    QVariant estado;
    QByteArray cuerpo;
};

// Blocks in a local event loop until the reply ends. The time limit covers silence, not the whole
// exchange: it restarts whenever bytes move, so a slow trickle survives it, while a stall aborts
// the reply with OperationCanceledError.
Resultado pedir(QNetworkAccessManager &red, const QByteArray &url, int espera_datos_ms = 10'000)
{
    QNetworkRequest peticion(QUrl::fromEncoded(url, QUrl::StrictMode));
    peticion.setTransferTimeout(espera_datos_ms);
    const std::unique_ptr<QNetworkReply> respuesta(red.get(peticion));
    QSignalSpy terminada(respuesta.get(), &QNetworkReply::finished);
    // The spy's wait() counts only signals emitted after it starts, so a reply that had already
    // finished would otherwise use up the full minute.
    if (!respuesta->isFinished() && !terminada.wait(60'000))
        qFatal("no answer from the test service within a minute");
    // An aborted reply is closed and has no body to read.
    return {respuesta->error(), respuesta->attribute(QNetworkRequest::HttpStatusCodeAttribute),
            respuesta->isOpen() ? respuesta->readAll() : QByteArray()};
}

// Call it only after escuchar(), since the port is read here. `ruta` starts with a slash and is
// already percent-encoded; an IPv6 `direccion` needs its brackets.
QByteArray url(const ServicioPrueba &servicio, const char *ruta, const char *esquema = "https",
               const QByteArray &direccion = "127.0.0.1")
{
    return QByteArray(esquema) + "://" + direccion + ':' + QByteArray::number(servicio.puerto())
           + ruta;
}

// The loopback addresses the service listens on here, as a URL writes them.
QList<QByteArray> direcciones()
{
    QList<QByteArray> todas{"127.0.0.1"};
    // Binding a throwaway listener to a free port shows whether ::1 exists here. It closes at the
    // end of the if, and without IPv6 the table simply gets no rows for it.
    if (QTcpServer ipv6; ipv6.listen(QHostAddress::LocalHostIPv6))
        todas.append("[::1]");
    return todas;
}

} // namespace

// Holds no state between tests. Qt Test runs the private slots in order of declaration and feeds
// respuestas() one row of respuestas_data() at a time.
class TestServicio : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void registra_cada_peticion_tal_como_llega();
    void respuestas_data();
    void respuestas();
    void sin_tls_habla_http_plano();
    void certificado_autofirmado_no_es_de_confianza();
};

void TestServicio::initTestCase()
{
    confiar_en_ca_prueba();
}

void TestServicio::registra_cada_peticion_tal_como_llega()
{
    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(0), qPrintable(servicio.error()));
    QNetworkAccessManager red;

    // Both paths would change if anything decoded or normalised them: here a two-byte UTF-8 letter
    // and a plus sign, next an encoded slash (%2F) that would turn into a separator.
    QCOMPARE(pedir(red, url(servicio, "/S%C3%A3o+Paulo?format=j1")).cuerpo, documento_j1());
    QCOMPARE(pedir(red, url(servicio, "/%3Cb%3E%2F?format=j1")).error, QNetworkReply::NoError);

    // Also guards the indexing below, as a failed QCOMPARE leaves the function.
    QCOMPARE(servicio.peticiones().size(), 2);
    QCOMPARE(servicio.peticiones()[0].metodo, QByteArray("GET"));
    QCOMPARE(servicio.peticiones()[0].ruta, QByteArray("/S%C3%A3o+Paulo?format=j1"));
    QCOMPARE(servicio.peticiones()[1].ruta, QByteArray("/%3Cb%3E%2F?format=j1"));
    // Keep-alive: the second request reuses the first connection.
    QCOMPARE(servicio.peticiones()[1].conexion, 1);
    QCOMPARE(servicio.conexiones(), 1);
}

void TestServicio::respuestas_data()
{
    QTest::addColumn<QByteArray>("direccion");
    QTest::addColumn<QList<Respuesta>>("guion");
    QTest::addColumn<QNetworkReply::NetworkError>("error");
    QTest::addColumn<QVariant>("estado");
    QTest::addColumn<QByteArray>("cuerpo");
    // Each path asked for, in order of first request. Qt 6.4 at times sends a
    // redirected request a second time on the same connection, so repeats are
    // not counted.
    QTest::addColumn<QList<QByteArray>>("rutas");

    const QByteArray j1 = documento_j1();
    const QByteArray cordoba = "/Cordoba?format=j1";
    const QByteArray otra = "/otra?format=j1";
    Respuesta tarde = Respuesta::j1();
    tarde.retraso_ms = 200;
    Respuesta gotea = Respuesta::j1("[1, 2, 3]");
    gotea.falla = Falla::Goteo;
    gotea.intervalo_goteo_ms = 5;
    Respuesta gotea_cuerpo = Respuesta::j1("[4, 5]");
    gotea_cuerpo.falla = Falla::GoteoCuerpo;
    gotea_cuerpo.intervalo_goteo_ms = 5;
    Respuesta cortada = Respuesta::j1();
    cortada.falla = Falla::CortarCuerpo;
    Respuesta pausa = Respuesta::j1();
    pausa.falla = Falla::CabecerasYPausa;
    Respuesta muda = Respuesta::j1();
    muda.falla = Falla::NoResponder;

    for (const QByteArray &direccion : direcciones()) {
        // Puts the address in the row's name, keeping names unique across addresses, and fills the
        // first column; the caller streams the other five in column order.
        const auto fila = [&direccion](const char *nombre) -> QTestData & {
            return QTest::addRow("%s, %s", nombre, direccion.constData()) << direccion;
        };
        fila("completa") << QList{Respuesta::j1()} << QNetworkReply::NoError << QVariant(200) << j1
                         << QList{cordoba};
        fila("tras un retraso") << QList{tarde} << QNetworkReply::NoError << QVariant(200) << j1
                                << QList{cordoba};
        // An HTTP error status still delivers its body.
        fila("otro estado") << QList{Respuesta::html(503, "caido")}
                            << QNetworkReply::ServiceUnavailableError << QVariant(503)
                            << QByteArray("caido") << QList{cordoba};
        fila("redirección seguida")
            << QList{Respuesta::redireccion(302, otra), Respuesta::j1()} << QNetworkReply::NoError
            << QVariant(200) << j1 << QList{cordoba, otra};
        fila("gotea") << QList{gotea} << QNetworkReply::NoError << QVariant(200)
                      << QByteArray("[1, 2, 3]") << QList{cordoba};
        fila("gotea el cuerpo") << QList{gotea_cuerpo} << QNetworkReply::NoError << QVariant(200)
                                << QByteArray("[4, 5]") << QList{cordoba};
        // The status came before the cut, so it is 200 despite the error. The half rounds down:
        // 101 bytes would leave 50.
        fila("corta a mitad del cuerpo")
            << QList{cortada} << QNetworkReply::RemoteHostClosedError << QVariant(200)
            << j1.left(j1.size() / 2) << QList{cordoba};
        // Differs from the silent row below only in the status: here the headers arrived before
        // the timeout, there nothing did.
        fila("cabeceras y pausa") << QList{pausa} << QNetworkReply::OperationCanceledError
                                  << QVariant(200) << QByteArray() << QList{cordoba};
        fila("no responde") << QList{muda} << QNetworkReply::OperationCanceledError << QVariant()
                            << QByteArray() << QList{cordoba};
    }
}

void TestServicio::respuestas()
{
    QFETCH(QByteArray, direccion);
    QFETCH(QList<Respuesta>, guion);
    QFETCH(QNetworkReply::NetworkError, error);
    QFETCH(QVariant, estado);
    QFETCH(QByteArray, cuerpo);
    QFETCH(QList<QByteArray>, rutas);

    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(0), qPrintable(servicio.error()));
    // Queued before the request goes out, so the first answer meets the first path and a
    // redirection's target gets the second.
    for (const Respuesta &respuesta : guion)
        servicio.encolar(respuesta);
    QNetworkAccessManager red;

    // A service that falls silent is given up on after half a second; the
    // others get all the time a loaded machine may need.
    const Falla falla = guion.first().falla;
    const bool callado = falla == Falla::NoResponder || falla == Falla::CabecerasYPausa;
    const Resultado resultado = pedir(red, url(servicio, "/Cordoba?format=j1", "https", direccion),
                                      callado ? 500 : 30'000);

    QCOMPARE(resultado.error, error);
    QCOMPARE(resultado.estado, estado);
    QCOMPARE(resultado.cuerpo, cuerpo);
    // Keeps first appearances only: /Cordoba, /Cordoba, /otra compares as /Cordoba, /otra.
    QList<QByteArray> rutas_pedidas;
    for (const Peticion &peticion : servicio.peticiones()) {
        if (!rutas_pedidas.contains(peticion.ruta))
            rutas_pedidas.append(peticion.ruta);
    }
    QCOMPARE(rutas_pedidas, rutas);
}

void TestServicio::sin_tls_habla_http_plano()
{
    ServicioPrueba servicio(ServicioPrueba::Cifrado::Ninguno);
    QVERIFY2(servicio.escuchar(0), qPrintable(servicio.error()));
    QNetworkAccessManager red;

    QCOMPARE(pedir(red, url(servicio, "/Cordoba?format=j1", "http")).cuerpo, documento_j1());
    QCOMPARE(servicio.peticiones().size(), 1);
}

void TestServicio::certificado_autofirmado_no_es_de_confianza()
{
    ServicioPrueba servicio(ServicioPrueba::Cifrado::Autofirmado);
    QVERIFY2(servicio.escuchar(0), qPrintable(servicio.error()));
    QNetworkAccessManager red;

    QCOMPARE(pedir(red, url(servicio, "/Cordoba?format=j1")).error,
             QNetworkReply::SslHandshakeFailedError);
    // The TCP connection counts even though the handshake fails; the client sends its request only
    // after a handshake it accepts, so none is recorded.
    QCOMPARE(servicio.conexiones(), 1);
    QVERIFY(servicio.peticiones().isEmpty());
}

// Runs with a QCoreApplication, which gives the event loop networking needs without requiring a
// display.
QTEST_GUILESS_MAIN(TestServicio)
#include "tst_servicio.moc"
