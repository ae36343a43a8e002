// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// The window on a high-density screen (run with QT_SCALE_FACTOR=2): drawn
// with every device pixel, not stretched from a half-size picture.
#include "apoyo_ventana.h"
#include "servicio_prueba.h"
#include "window/app_clima.h"

#include <QLabel>
#include <QTest>

#include <memory>

class TestNitidez : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void ventana_con_todos_los_pixeles();
};

void TestNitidez::initTestCase()
{
    confiar_en_ca_prueba();
}

void TestNitidez::ventana_con_todos_los_pixeles()
{
    CarpetaActual carpeta;
    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    AppClima ventana;
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    // Run at scale 1, the check below would prove nothing.
    QCOMPARE(ventana.devicePixelRatio(), 2.0);

    // The icon's emoji is drawn at the doubled size too: its picture needs
    // rows of pixels that a stretched half-size one would repeat in pairs.
    const QImage icono = etiqueta(ventana, "lbl_icono")->grab().toImage();
    int filas_repetidas = 0;
    int filas = 0;
    for (int y = 0; y + 1 < icono.height(); y += 2) {
        ++filas;
        bool iguales = true;
        for (int x = 0; x < icono.width() && iguales; ++x)
            iguales = icono.pixel(x, y) == icono.pixel(x, y + 1);
        if (iguales)
            ++filas_repetidas;
    }
    QVERIFY2(filas_repetidas < filas, "the icon is a half-size picture stretched");
}

QTEST_MAIN(TestNitidez)
#include "tst_nitidez.moc"
