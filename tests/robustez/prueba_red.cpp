// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// Every way the exchange with the weather service can fail short of an
// answer: nobody listening, a certificate that must be refused, a service
// that stalls, drips, cuts off or redirects where it must not, a body that is
// not JSON. The window's first query (on the connection opened while the
// window is built) meets the failure: the window says "Sin conexión a internet
// o error de red.", prints one console line naming the cause and loses nothing
// of the last good update.

#include "ajustes_prueba.h"
#include "apoyo_ventana.h"
#include "entorno_prueba.h"
#include "servicio_prueba.h"
#include "window/app_clima.h"

#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>

#include <memory>
#include <optional>

using Cifrado = ServicioPrueba::Cifrado;

Q_DECLARE_METATYPE(Respuesta)
Q_DECLARE_METATYPE(Plazos)
Q_DECLARE_METATYPE(std::optional<Cifrado>)

namespace {

const std::optional<Cifrado> NADIE_ESCUCHA;
// The service's requests are not counted: a redirect loop is followed a few times.
const int VARIAS = -1;
// Qt may send the request that led to a redirect once more after the
// redirect's own request failed.
const int AL_MENOS_UNA = -2;
// Stand for ports in a redirect's target: a plain-HTTP service, a port where
// nobody listens, and one that takes connections and never speaks.
const QByteArray PUERTO_PLANO = "PUERTO_PLANO";
const QByteArray PUERTO_CERRADO = "PUERTO_CERRADO";
const QByteArray PUERTO_MUDO = "PUERTO_MUDO";

Respuesta con_falla(Falla falla, int intervalo_goteo_ms = 50)
{
    Respuesta respuesta = Respuesta::j1();
    respuesta.falla = falla;
    respuesta.intervalo_goteo_ms = intervalo_goteo_ms;
    return respuesta;
}

} // namespace

class PruebaRed : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fallo_de_red_data();
    void fallo_de_red();

private:
    std::unique_ptr<CarpetaActual> carpeta;
};

void PruebaRed::initTestCase()
{
    confiar_en_ca_prueba();
}

void PruebaRed::init()
{
    carpeta = std::make_unique<CarpetaActual>();
}

void PruebaRed::cleanup()
{
    publicar_plazos(Plazos{});
    carpeta.reset();
}

void PruebaRed::fallo_de_red_data()
{
    QTest::addColumn<std::optional<Cifrado>>("cifrado"); // of the service; none listens when empty
    QTest::addColumn<Respuesta>("respuesta");
    QTest::addColumn<Plazos>("plazos");
    QTest::addColumn<QString>("causa");  // matches the part of the console line that names it
    QTest::addColumn<int>("peticiones"); // that reached the service

    // Each wait for the connection or for data ends after 1 s; the whole
    // exchange may take a minute, so it is the wait that ends these.
    const Plazos espera_corta{1'000, 60'000, 600'000};
    const QString cancelada = QStringLiteral("Operation canceled");

    QTest::newRow("nadie escucha") << NADIE_ESCUCHA << Respuesta::j1() << espera_corta
                                   << QStringLiteral("Connection refused") << 0;
    QTest::newRow("certificado autofirmado")
        << std::optional(Cifrado::Autofirmado) << Respuesta::j1() << espera_corta
        << QStringLiteral("self-signed") << 0;
    // Both signed by the CA the window trusts; only the name or the dates are wrong.
    QTest::newRow("certificado para otro nombre")
        << std::optional(Cifrado::OtroNombre) << Respuesta::j1() << espera_corta
        << QStringLiteral("host name") << 0;
    QTest::newRow("certificado vencido") << std::optional(Cifrado::Vencido) << Respuesta::j1()
                                         << espera_corta << QStringLiteral("expired") << 0;
    // The connection opened ahead never gets its TLS handshake: the query
    // gives up on it after one wait.
    QTest::newRow("sin saludo TLS")
        << std::optional(Cifrado::Ninguno) << con_falla(Falla::NoResponder) << espera_corta
        << QStringLiteral("la conexión con el servicio superó el plazo de 1 s") << 0;
    QTest::newRow("no responde") << std::optional(Cifrado::CertificadoDePrueba)
                                 << con_falla(Falla::NoResponder) << espera_corta << cancelada << 1;
    QTest::newRow("cabeceras y después silencio")
        << std::optional(Cifrado::CertificadoDePrueba) << con_falla(Falla::CabecerasYPausa)
        << espera_corta << cancelada << 1;
    QTest::newRow("un byte por minuto")
        << std::optional(Cifrado::CertificadoDePrueba) << con_falla(Falla::GoteoCuerpo, 60'000)
        << espera_corta << cancelada << 1;
    // A byte every 50 ms never lets a 5 s wait run out, even on a loaded
    // machine, so only the whole exchange's deadline ends it.
    QTest::newRow("goteo sin fin")
        << std::optional(Cifrado::CertificadoDePrueba) << con_falla(Falla::GoteoCuerpo, 50)
        << Plazos{5'000, 1'500, 600'000} << QStringLiteral("la consulta superó el plazo de 1.5 s")
        << 1;
    QTest::newRow("corta a mitad del cuerpo")
        << std::optional(Cifrado::CertificadoDePrueba) << con_falla(Falla::CortarCuerpo)
        << espera_corta << QStringLiteral("closed") << 1;
    QTest::newRow("redirección en bucle") << std::optional(Cifrado::CertificadoDePrueba)
                                          << Respuesta::redireccion(302, "/Rosario?format=j1")
                                          << espera_corta << QStringLiteral("redirect") << VARIAS;
    QTest::newRow("redirección a HTTP plano")
        << std::optional(Cifrado::CertificadoDePrueba)
        << Respuesta::redireccion(302, "http://127.0.0.1:" + PUERTO_PLANO + "/Rosario?format=j1")
        << espera_corta << QStringLiteral("redirect") << 1;
    // The redirect's status is no final answer: the request it leads to failed.
    QTest::newRow("redirección a un puerto sin nadie")
        << std::optional(Cifrado::CertificadoDePrueba)
        << Respuesta::redireccion(302, "https://localhost:" + PUERTO_CERRADO + "/Rosario?format=j1")
        << espera_corta << QStringLiteral("Connection refused") << AL_MENOS_UNA;
    QTest::newRow("redirección a quien no responde")
        << std::optional(Cifrado::CertificadoDePrueba)
        << Respuesta::redireccion(302, "https://localhost:" + PUERTO_MUDO + "/Rosario?format=j1")
        << Plazos{60'000, 1'500, 600'000} << QStringLiteral("la consulta superó el plazo de 1.5 s")
        << AL_MENOS_UNA;
    QTest::newRow("página HTML con 200")
        << std::optional(Cifrado::CertificadoDePrueba) << Respuesta::html(200) << espera_corta
        << QStringLiteral("no JSON") << 1;
}

void PruebaRed::fallo_de_red()
{
    QFETCH(std::optional<Cifrado>, cifrado);
    QFETCH(Respuesta, respuesta);
    QFETCH(Plazos, plazos);
    QFETCH(QString, causa);
    QFETCH(int, peticiones);

    // Where a redirect must not lead; nothing may ever reach it.
    ServicioPrueba plano(Cifrado::Ninguno);
    QVERIFY2(plano.escuchar(0), qPrintable(plano.error()));
    ServicioPrueba mudo(Cifrado::Ninguno); // never speaks: the TLS handshake waits for ever
    QVERIFY2(mudo.escuchar(0), qPrintable(mudo.error()));
    mudo.responder_siempre(con_falla(Falla::NoResponder));
    quint16 cerrado = 0;
    {
        QTcpServer temporal; // takes a free port and gives it back
        QVERIFY(temporal.listen(QHostAddress::LocalHost));
        cerrado = temporal.serverPort();
    }
    for (auto &[nombre, valor] : respuesta.cabeceras) {
        valor.replace(PUERTO_PLANO, QByteArray::number(plano.puerto()));
        valor.replace(PUERTO_CERRADO, QByteArray::number(cerrado));
        valor.replace(PUERTO_MUDO, QByteArray::number(mudo.puerto()));
    }

    std::optional<ServicioPrueba> servicio;
    if (cifrado) {
        servicio.emplace(*cifrado);
        QVERIFY2(servicio->escuchar(), qPrintable(servicio->error()));
        servicio->responder_siempre(respuesta);
    } else {
        QTcpServer sonda; // takes a free port and gives it back
        QVERIFY(escuchar_y_publicar(sonda));
    }
    publicar_plazos(plazos);
    for (const auto &[nombre, bytes] : ARCHIVOS_PREVIOS)
        escribir(nombre, bytes);

    std::optional<AppClima> ventana;
    const QString salida = salida_de([&] { ventana.emplace(); });

    QCOMPARE(estado(*ventana), ESTADO_ERROR_RED);
    QVERIFY2(salida.startsWith(QStringLiteral("Error: ")), qPrintable(salida));
    QCOMPARE(salida.count(u'\n'), 1);
    QVERIFY2(salida.contains(causa, Qt::CaseInsensitive), qPrintable(salida));
    QCOMPARE(tarjeta(*ventana), TARJETA_INICIAL);
    for (const auto &[nombre, bytes] : ARCHIVOS_PREVIOS)
        QCOMPARE(leer(nombre), bytes);
    if (servicio && peticiones == VARIAS)
        QVERIFY(servicio->peticiones().size() > 2); // followed for a while, then given up
    else if (servicio && peticiones == AL_MENOS_UNA)
        QVERIFY(!servicio->peticiones().isEmpty());
    else if (servicio)
        QCOMPARE(servicio->peticiones().size(), peticiones);
    if (servicio && peticiones == 0) // refused during the handshake, not before it
        QVERIFY(servicio->conexiones() >= 1);
    QCOMPARE(plano.conexiones(), 0);
}

QTEST_MAIN(PruebaRed)
#include "prueba_red.moc"
