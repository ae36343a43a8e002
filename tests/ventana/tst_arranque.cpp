// Start-up: where the window opens, what it shows before the first good
// update, and that starting writes no settings.
#include "apoyo_ventana.h"
#include "servicio_prueba.h"
#include "window/app_clima.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <memory>

class TestArranque : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sin_configuracion_abre_al_borde_derecho();
    void configuracion_guardada_data();
    void configuracion_guardada();

private:
    std::unique_ptr<CarpetaActual> carpeta;
};

void TestArranque::initTestCase()
{
    confiar_en_ca_prueba();
}

void TestArranque::init()
{
    carpeta = std::make_unique<CarpetaActual>();
}

void TestArranque::cleanup()
{
    carpeta.reset();
}

void TestArranque::sin_configuracion_abre_al_borde_derecho()
{
    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    // A failing first query leaves the card as it was built.
    servicio.responder_siempre(Respuesta::html(503));

    AppClima ventana;

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(ventana.geometry(),
             QRect(area.x() + area.width() - 500, area.y(), 500, qMax(area.height(), 650)));
    QCOMPARE(ventana.minimumSize(), QSize(450, 650));
    QCOMPARE(ventana.windowTitle(), QStringLiteral("Clima MIRAVELO"));
    QCOMPARE(campo_ciudad(ventana)->text(), QStringLiteral("Cordoba"));
    QCOMPARE(etiqueta(ventana, "lbl_ciudad")->text(), QStringLiteral("Ciudad:"));
    QCOMPARE(boton_actualizar(ventana)->text(), QStringLiteral("Actualizar"));
    QCOMPARE(tarjeta(ventana), TARJETA_INICIAL);
    QCOMPARE(estado(ventana), ESTADO_ERROR_SERVICIO);

    const QLabel *banner = etiqueta(ventana, "lbl_banner");
    QCOMPARE(banner->textFormat(), Qt::RichText);
    QVERIFY(banner->openExternalLinks());
    QVERIFY2(banner->text().contains(
                 QStringLiteral("href=\"https://localhost:%1/sitio\"").arg(servicio.puerto())),
             qPrintable(banner->text()));
    QVERIFY(banner->text().contains(QStringLiteral(">Servicio de MIRAVELO</a>")));

    QCOMPARE(servicio.peticiones().size(), 1);
    QVERIFY(!QFile::exists(QStringLiteral("config_gui.json")));
}

void TestArranque::configuracion_guardada_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QPoint>("posicion");
    QTest::addColumn<QSize>("tamano");
    QTest::addColumn<QString>("ciudad");
    QTest::addColumn<QByteArray>("ruta");

    QTest::newRow("lugar y tamaño guardados")
        << QByteArray(R"({"ciudad": "Rosario", "geometry": [10, 20, 600, 700]})") << QPoint(10, 20)
        << QSize(600, 700) << QStringLiteral("Rosario") << QByteArray("/Rosario?format=j1");
    QTest::newRow("tamaño menor que el mínimo")
        << QByteArray(R"({"geometry": [10, 20, 300, 400]})") << QPoint(10, 20) << QSize(450, 650)
        << QStringLiteral("Cordoba") << QByteArray("/Cordoba?format=j1");
    QTest::newRow("geometry nula")
        << QByteArray(R"({"ciudad": "São Paulo", "geometry": null})") << QPoint(200, 200)
        << QSize(500, 750) << QStringLiteral("São Paulo")
        << QByteArray("/S%C3%A3o+Paulo?format=j1");
}

void TestArranque::configuracion_guardada()
{
    QFETCH(QByteArray, config);
    QFETCH(QPoint, posicion);
    QFETCH(QSize, tamano);
    QFETCH(QString, ciudad);
    QFETCH(QByteArray, ruta);

    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    escribir(QStringLiteral("config_gui.json"), config);

    AppClima ventana;

    QCOMPARE(ventana.pos(), posicion);
    QCOMPARE(ventana.size(), tamano);
    QCOMPARE(campo_ciudad(ventana)->text(), ciudad);
    QCOMPARE(servicio.peticiones().size(), 1);
    QCOMPARE(servicio.peticiones()[0].ruta, ruta);
}

QTEST_MAIN(TestArranque)
#include "tst_arranque.moc"
