// The connection opened ahead of the first query: the query waits for it and
// goes out on it, so the service sees one connection however far the opening
// got; a service that is missing fails the query as it always did, and an
// opening that never ends costs the query one connection time-out.
#include "apoyo_ventana.h"
#include "servicio_prueba.h"
#include "weather/consulta.h"
#include "window/app_clima.h"

#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <memory>

namespace {

const QUrl BASE(QStringLiteral("https://localhost:%1").arg(PUERTO_PRUEBA));

QUrl url_cordoba()
{
    return url_consulta(BASE.toString(), QStringLiteral("Cordoba"));
}

} // namespace

class TestConexion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void consultas_van_por_la_conexion_abierta_data();
    void consultas_van_por_la_conexion_abierta();
    void sin_servicio_falla_como_sin_conexion_abierta_data();
    void sin_servicio_falla_como_sin_conexion_abierta();
    void apertura_que_no_termina_vence_su_plazo();
    void la_ventana_usa_una_sola_conexion();
};

void TestConexion::initTestCase()
{
    confiar_en_ca_prueba();
}

void TestConexion::consultas_van_por_la_conexion_abierta_data()
{
    QTest::addColumn<bool>("esperar_apertura");

    // The window asks while the opening may still be under way, or done.
    QTest::newRow("consulta en seguida") << false;
    QTest::newRow("conexion ya abierta") << true;
}

void TestConexion::consultas_van_por_la_conexion_abierta()
{
    QFETCH(bool, esperar_apertura);

    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    QNetworkAccessManager red;
    QSignalSpy terminadas(&red, &QNetworkAccessManager::finished);
    abrir_conexion(red, BASE);
    if (esperar_apertura)
        QVERIFY(terminadas.wait(20'000));

    for (int consulta = 1; consulta <= 2; ++consulta) {
        const RespuestaServicio respuesta = pedir_j1(red, url_cordoba());
        QVERIFY2(respuesta.resultado == RespuestaServicio::Resultado::Documento,
                 qPrintable(respuesta.error));
        QCOMPARE(servicio.peticiones().size(), consulta);
        QCOMPARE(servicio.peticiones().last().conexion, 1);
    }
    QCOMPARE(servicio.conexiones(), 1);
}

void TestConexion::sin_servicio_falla_como_sin_conexion_abierta_data()
{
    QTest::addColumn<bool>("autofirmado");

    QTest::newRow("nadie escucha") << false;
    QTest::newRow("certificado autofirmado") << true;
}

void TestConexion::sin_servicio_falla_como_sin_conexion_abierta()
{
    QFETCH(bool, autofirmado);

    std::unique_ptr<ServicioPrueba> servicio;
    if (autofirmado) {
        servicio = std::make_unique<ServicioPrueba>(ServicioPrueba::Cifrado::Autofirmado);
        QVERIFY2(servicio->escuchar(), qPrintable(servicio->error()));
    }

    // The same query on a manager that opened nothing is the reference.
    QNetworkAccessManager sin_apertura;
    const RespuestaServicio esperada = pedir_j1(sin_apertura, url_cordoba());
    QVERIFY(esperada.resultado == RespuestaServicio::Resultado::ErrorRed);

    QNetworkAccessManager red;
    abrir_conexion(red, BASE);
    const RespuestaServicio respuesta = pedir_j1(red, url_cordoba());
    QVERIFY(respuesta.resultado == RespuestaServicio::Resultado::ErrorRed);
    QCOMPARE(respuesta.error, esperada.error);
    if (servicio)
        QVERIFY(servicio->peticiones().isEmpty());
}

void TestConexion::apertura_que_no_termina_vence_su_plazo()
{
    // Takes the connection and never answers the TLS handshake.
    QTcpServer mudo;
    QVERIFY2(mudo.listen(QHostAddress::LocalHost, PUERTO_PRUEBA),
             "another program listens on the test service's port");

    QNetworkAccessManager red;
    abrir_conexion(red, BASE);
    const RespuestaServicio respuesta = pedir_j1(red, url_cordoba());
    QVERIFY(respuesta.resultado == RespuestaServicio::Resultado::ErrorRed);
    QCOMPARE(respuesta.error,
             QStringLiteral("la conexión con el servicio superó el plazo de 10 s"));
}

void TestConexion::la_ventana_usa_una_sola_conexion()
{
    CarpetaActual carpeta;
    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));

    AppClima ventana; // the first query runs in the constructor
    QCOMPARE(estado(ventana), ESTADO_ACTUALIZADO);
    QTest::mouseClick(boton_actualizar(ventana), Qt::LeftButton);

    QCOMPARE(servicio.peticiones().size(), 2);
    for (const Peticion &peticion : servicio.peticiones())
        QCOMPARE(peticion.conexion, 1);
    QCOMPARE(servicio.conexiones(), 1);
}

QTEST_MAIN(TestConexion)
#include "tst_conexion.moc"
