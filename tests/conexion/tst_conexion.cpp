// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// The connection opened ahead of the first query: the query waits for it and
// goes out on it, so the service sees one connection however far the opening
// got. (An opening that fails or never ends: tests/robustez/prueba_red.cpp.)
#include "apoyo_ventana.h"
#include "servicio_prueba.h"
#include "weather/consulta.h"
#include "window/app_clima.h"

#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

QUrl base(const ServicioPrueba &servicio)
{
    return QUrl(QStringLiteral("https://localhost:%1").arg(servicio.puerto()));
}

} // namespace

class TestConexion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void consultas_van_por_la_conexion_abierta_data();
    void consultas_van_por_la_conexion_abierta();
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
    abrir_conexion(red, base(servicio));
    if (esperar_apertura)
        QVERIFY(terminadas.wait(20'000));

    for (int consulta = 1; consulta <= 2; ++consulta) {
        const RespuestaServicio respuesta = pedir_j1(
            red, url_consulta(base(servicio).toString(), QStringLiteral("Cordoba")), Plazos{});
        QVERIFY2(respuesta.resultado == RespuestaServicio::Resultado::Documento,
                 qPrintable(respuesta.error));
        QCOMPARE(servicio.peticiones().size(), consulta);
        QCOMPARE(servicio.peticiones().last().conexion, 1);
    }
    QCOMPARE(servicio.conexiones(), 1);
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
