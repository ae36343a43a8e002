// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// The program's own settings, as shipped: the service and site it was built
// for and the waits of a real query, whatever the environment says. (The tests'
// build of the window replaces these with its own.)
#include "window/ajustes.h"

#include <QTest>

class TestAjustes : public QObject
{
    Q_OBJECT

private slots:
    void valores_del_programa();
};

void TestAjustes::valores_del_programa()
{
    // What the tests' build reads must change nothing here.
    qputenv("CLIMA_PRUEBA_PUERTO", "1");
    qputenv("CLIMA_PRUEBA_ESPERA_MS", "1");
    qputenv("CLIMA_PRUEBA_CONSULTA_MS", "1");
    qputenv("CLIMA_PRUEBA_INTERVALO_MS", "1");
    qputenv("CLIMA_PRUEBA_MOSTRAR_MS", "1");
    qputenv("CLIMA_PRUEBA_ASENTAMIENTO_MS", "1");
    qputenv("CLIMA_PRUEBA_REINTENTO_MS", "1");

    const Ajustes ajustes = ajustes_ventana();

    QCOMPARE(ajustes.servicio, QStringLiteral(SERVICIO_DEL_PROGRAMA));
    QCOMPARE(ajustes.sitio, QStringLiteral(SITIO_DEL_PROGRAMA));
    QCOMPARE(ajustes.plazos.espera_ms, 10'000);
    QCOMPARE(ajustes.plazos.consulta_ms, 60'000);
    QCOMPARE(ajustes.plazos.intervalo_ms, 600'000);
    QCOMPARE(ajustes.plazos.mostrar_ms, 1'500);
    QCOMPARE(ajustes.plazos.asentamiento_red_ms, 2'000);
    QCOMPARE(ajustes.plazos.reintento_red_ms, 30'000);
}

QTEST_GUILESS_MAIN(TestAjustes)
#include "tst_ajustes.moc"
