// Closing the window saves the settings, whatever the queries did before.
#include "apoyo_ventana.h"
#include "servicio_prueba.h"
#include "window/app_clima.h"

#include <QLineEdit>
#include <QTest>

#include <memory>
#include <optional>

class TestCierre : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void cerrar_guarda_la_configuracion_data();
    void cerrar_guarda_la_configuracion();

private:
    std::unique_ptr<CarpetaActual> carpeta;
};

void TestCierre::initTestCase()
{
    confiar_en_ca_prueba();
}

void TestCierre::init()
{
    carpeta = std::make_unique<CarpetaActual>();
}

void TestCierre::cleanup()
{
    carpeta.reset();
}

void TestCierre::cerrar_guarda_la_configuracion_data()
{
    QTest::addColumn<int>("estado_http");
    QTest::addColumn<QString>("texto"); // typed after start-up; null to leave the field alone
    QTest::addColumn<QString>("ciudad");

    QTest::newRow("sin cambios") << 200 << QString() << QStringLiteral("Cordoba");
    QTest::newRow("ninguna consulta salió bien") << 503 << QString() << QStringLiteral("Cordoba");
    QTest::newRow("escrita y nunca consultada")
        << 200 << QStringLiteral("  Villa María ") << QStringLiteral("Villa María");
    QTest::newRow("campo vacío") << 503 << QStringLiteral("") << QStringLiteral("");
}

void TestCierre::cerrar_guarda_la_configuracion()
{
    QFETCH(int, estado_http);
    QFETCH(QString, texto);
    QFETCH(QString, ciudad);

    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    if (estado_http != 200)
        servicio.responder_siempre(Respuesta::html(estado_http));
    AppClima ventana;
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    // Start-up and a failed query write no settings.
    QCOMPARE(QFile::exists(QStringLiteral("config_gui.json")), estado_http == 200);
    ventana.move(ventana.pos() + QPoint(7, 9));
    if (!texto.isNull())
        campo_ciudad(ventana)->setText(texto);

    bool cerrada = false;
    const QString salida = salida_de([&] { cerrada = ventana.close(); });

    QVERIFY(cerrada);
    QVERIFY(!ventana.isVisible());
    QCOMPARE(leer(QStringLiteral("config_gui.json")),
             config_esperada(ciudad, QRect(ventana.pos(), ventana.size())));
    QCOMPARE(salida, QString());
    QCOMPARE(servicio.peticiones().size(), 1);
}

QTEST_MAIN(TestCierre)
#include "tst_cierre.moc"
