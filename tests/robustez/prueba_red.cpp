// A weather service that fails on the wire, redirects where it must not or
// shows a certificate it must not: the window keeps running, says "Sin
// conexión a internet o error de red.", prints its one console line and loses
// nothing of the last good update.

#include "apoyo_ventana.h"
#include "servicio_prueba.h"
#include "window/app_clima.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <optional>

Q_DECLARE_METATYPE(Respuesta)
Q_DECLARE_METATYPE(ServicioPrueba::Cifrado)

namespace {

Respuesta con_falla(Falla falla, int intervalo_goteo_ms = 50)
{
    Respuesta respuesta = Respuesta::j1();
    respuesta.falla = falla;
    respuesta.intervalo_goteo_ms = intervalo_goteo_ms;
    return respuesta;
}

// Starts the window (its first query meets the failure) and checks the promise.
// `causa` matches the part of the console line that names the failure.
void arrancar_y_comprobar(const QString &causa)
{
    for (const auto &[nombre, bytes] : ARCHIVOS_PREVIOS)
        escribir(nombre, bytes);

    std::optional<AppClima> ventana;
    const QString salida = salida_de([&] { ventana.emplace(); });

    QCOMPARE(estado(*ventana), ESTADO_ERROR_RED);
    QVERIFY2(salida.startsWith(QStringLiteral("Error: ")), qPrintable(salida));
    QCOMPARE(salida.count(u'\n'), 1);
    QVERIFY2(salida.contains(QRegularExpression(causa, QRegularExpression::CaseInsensitiveOption)),
             qPrintable(salida));
    QCOMPARE(tarjeta(*ventana), TARJETA_INICIAL);
    for (const auto &[nombre, bytes] : ARCHIVOS_PREVIOS)
        QCOMPARE(leer(nombre), bytes);
}

} // namespace

class PruebaRed : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void falla_en_el_cable_data();
    void falla_en_el_cable();
    void redireccion_en_bucle();
    void redireccion_a_http_plano();
    void certificado_rechazado_data();
    void certificado_rechazado();
    void goteo_sin_fin_acaba_en_el_plazo();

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
    carpeta.reset();
}

void PruebaRed::falla_en_el_cable_data()
{
    QTest::addColumn<ServicioPrueba::Cifrado>("cifrado");
    QTest::addColumn<Respuesta>("respuesta");
    QTest::addColumn<QString>("causa");

    // Each wait ends after 10 s: Qt cancels the transfer, or the query gives up
    // on a connection that is not made.
    const QString cancelada = QStringLiteral("canceled|plazo de 10 s");
    QTest::newRow("no responde") << ServicioPrueba::Cifrado::CertificadoDePrueba
                                 << con_falla(Falla::NoResponder) << cancelada;
    QTest::newRow("ni siquiera el saludo TLS")
        << ServicioPrueba::Cifrado::Ninguno << con_falla(Falla::NoResponder) << cancelada;
    QTest::newRow("cabeceras y después silencio") << ServicioPrueba::Cifrado::CertificadoDePrueba
                                                  << con_falla(Falla::CabecerasYPausa) << cancelada;
    // Well past the 10 s, so that a late timer on a loaded machine changes nothing.
    QTest::newRow("un byte cada 20 s") << ServicioPrueba::Cifrado::CertificadoDePrueba
                                       << con_falla(Falla::GoteoCuerpo, 20'000) << cancelada;
    QTest::newRow("corta a mitad del cuerpo")
        << ServicioPrueba::Cifrado::CertificadoDePrueba << con_falla(Falla::CortarCuerpo)
        << QStringLiteral("closed");
}

void PruebaRed::falla_en_el_cable()
{
    QFETCH(ServicioPrueba::Cifrado, cifrado);
    QFETCH(Respuesta, respuesta);
    QFETCH(QString, causa);

    ServicioPrueba servicio(cifrado);
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    servicio.responder_siempre(respuesta);

    arrancar_y_comprobar(causa);
}

void PruebaRed::redireccion_en_bucle()
{
    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    servicio.responder_siempre(Respuesta::redireccion(302, "/Rosario?format=j1"));

    arrancar_y_comprobar(QStringLiteral("redirect"));
    // Followed for a while, then given up.
    QVERIFY(servicio.peticiones().size() > 2);
}

void PruebaRed::redireccion_a_http_plano()
{
    ServicioPrueba plano(ServicioPrueba::Cifrado::Ninguno);
    QVERIFY2(plano.escuchar(0), qPrintable(plano.error()));
    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    servicio.responder_siempre(Respuesta::redireccion(
        302, "http://127.0.0.1:" + QByteArray::number(plano.puerto()) + "/Rosario?format=j1"));

    arrancar_y_comprobar(QStringLiteral("redirect"));
    QCOMPARE(servicio.peticiones().size(), 1);
    QCOMPARE(plano.conexiones(), 0);
}

void PruebaRed::certificado_rechazado_data()
{
    QTest::addColumn<ServicioPrueba::Cifrado>("cifrado");
    QTest::addColumn<QString>("causa");

    // Both signed by the CA the window trusts; only the name or the dates are wrong.
    QTest::newRow("para otro nombre")
        << ServicioPrueba::Cifrado::OtroNombre << QStringLiteral("host name");
    QTest::newRow("vencido") << ServicioPrueba::Cifrado::Vencido << QStringLiteral("expired");
}

void PruebaRed::certificado_rechazado()
{
    QFETCH(ServicioPrueba::Cifrado, cifrado);
    QFETCH(QString, causa);

    ServicioPrueba servicio(cifrado);
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));

    arrancar_y_comprobar(causa);
    QVERIFY(servicio.conexiones() >= 1);
    QVERIFY(servicio.peticiones().isEmpty());
}

void PruebaRed::goteo_sin_fin_acaba_en_el_plazo()
{
    // A byte every 5 s never lets a 10 s wait run out, even on a loaded
    // machine, so only the query's overall deadline of 60 s ends it.
    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    servicio.responder_siempre(con_falla(Falla::GoteoCuerpo, 5'000));

    arrancar_y_comprobar(QStringLiteral("plazo de 60 s"));
}

QTEST_MAIN(PruebaRed)
#include "prueba_red.moc"
