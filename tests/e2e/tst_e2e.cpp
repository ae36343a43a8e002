// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// The real program, end to end: started in an empty folder on its own X
// server, against the local HTTPS service, and closed the way a desktop closes
// it.
#include "ajustes_prueba.h"
#include "apoyo_ventana.h"
#include "pagina_esperada.h"
#include "programa_real.h"
#include "servicio_prueba.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// humedad.txt is the last of the three files of an update.
bool actualizado(const QString &carpeta)
{
    return leer_archivos(carpeta).value(QStringLiteral("humedad.txt")) == "65%";
}

} // namespace

class TestExtremoAExtremo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void arranca_actualiza_y_guarda_al_cerrar();
    void cerrar_durante_una_consulta_sale_enseguida();
    void cerrar_durante_la_primera_consulta_sale_enseguida();

private:
    EscritorioPrueba escritorio;
    ServicioPrueba servicio;
};

void TestExtremoAExtremo::initTestCase()
{
    if (const QString motivo = sin_montaje_privado(); !motivo.isEmpty())
        QSKIP(qPrintable(motivo));
    QVERIFY2(escritorio.arrancar(), "Xvfb did not start");
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    publicar_plazos(PLAZOS_HOLGADOS);
}

void TestExtremoAExtremo::init()
{
    servicio.olvidar_peticiones();
}

void TestExtremoAExtremo::cleanup()
{
    publicar_plazos(PLAZOS_HOLGADOS);
}

void TestExtremoAExtremo::arranca_actualiza_y_guarda_al_cerrar()
{
    QTemporaryDir carpeta;
    QVERIFY(carpeta.isValid());
    Copia clima(carpeta.path(), escritorio);

    QTRY_VERIFY2_WITH_TIMEOUT(!clima.corre() || actualizado(carpeta.path()),
                              qPrintable(clima.diagnostico()), 60'000);
    QVERIFY2(clima.corre(), qPrintable(clima.diagnostico()));
    const auto archivos = leer_archivos(carpeta.path());
    QCOMPARE(archivos.value(QStringLiteral("clima.html")),
             pagina_esperada(detalles_sol(QStringLiteral("Cordoba"))));
    QCOMPARE(archivos.value(QStringLiteral("temperatura.txt")), QByteArray("23\xC2\xB0"
                                                                           "C"));
    QCOMPARE(servicio.peticiones().size(), 1);
    QCOMPARE(servicio.peticiones()[0].ruta, QByteArray("/Cordoba?format=j1"));

    // The window is mapped only after the first update.
    QVERIFY2(clima.cerrar(), qPrintable(clima.diagnostico()));
    QVERIFY2(clima.salio_bien(), qPrintable(clima.diagnostico()));

    // No window manager: the window stays where the program put it, against
    // the right edge of the 1280 × 1024 screen.
    QCOMPARE(leer_archivos(carpeta.path()).value(QStringLiteral("config_gui.json")),
             config_esperada(QStringLiteral("Cordoba"), QRect(780, 0, 500, 1024)));
}

void TestExtremoAExtremo::cerrar_durante_una_consulta_sale_enseguida()
{
    // Waits of a minute, so that only the close can end the second query,
    // which the timer starts a second after the first.
    publicar_plazos(Plazos{60'000, 120'000, 1'000});
    servicio.encolar(Respuesta::j1());
    Respuesta muda = Respuesta::j1();
    muda.falla = Falla::NoResponder;
    servicio.encolar(muda);
    QTemporaryDir carpeta;
    QVERIFY(carpeta.isValid());
    Copia clima(carpeta.path(), escritorio);

    QTRY_VERIFY2_WITH_TIMEOUT(
        !clima.corre() || (actualizado(carpeta.path()) && servicio.peticiones().size() >= 2),
        qPrintable(clima.diagnostico()), 60'000);
    QVERIFY2(clima.corre(), qPrintable(clima.diagnostico()));
    auto antes = leer_archivos(carpeta.path());

    // Far less than the minute the query could still wait: only a hang fails.
    QVERIFY2(clima.cerrar(30'000), qPrintable(clima.diagnostico()));
    // The query was abandoned: no console line, no report written.
    QVERIFY2(clima.salio_bien(), qPrintable(clima.diagnostico()));
    auto despues = leer_archivos(carpeta.path());
    QCOMPARE(despues.take(QStringLiteral("config_gui.json")),
             config_esperada(QStringLiteral("Cordoba"), QRect(780, 0, 500, 1024)));
    antes.remove(QStringLiteral("config_gui.json"));
    QCOMPARE(despues, antes);
    // Nor did the timer start another after the close.
    QCOMPARE(servicio.peticiones().size(), 2);
}

void TestExtremoAExtremo::cerrar_durante_la_primera_consulta_sale_enseguida()
{
    // Waits of a minute: only the close can end the first query.
    publicar_plazos(Plazos{60'000, 120'000, 600'000});
    Respuesta muda = Respuesta::j1();
    muda.falla = Falla::NoResponder;
    servicio.encolar(muda);
    QTemporaryDir carpeta;
    QVERIFY(carpeta.isValid());
    Copia clima(carpeta.path(), escritorio);

    // The window comes while the query still waits.
    QVERIFY2(clima.ventana_arriba(30'000), qPrintable(clima.diagnostico()));
    QCOMPARE(servicio.peticiones().size(), 1);

    QVERIFY2(clima.cerrar(30'000), qPrintable(clima.diagnostico()));
    QVERIFY2(clima.salio_bien(), qPrintable(clima.diagnostico()));
    auto archivos = leer_archivos(carpeta.path());
    QCOMPARE(archivos.take(QStringLiteral("config_gui.json")),
             config_esperada(QStringLiteral("Cordoba"), QRect(780, 0, 500, 1024)));
    for (auto archivo = archivos.cbegin(); archivo != archivos.cend(); ++archivo)
        QVERIFY2(archivo.value().isEmpty(), qPrintable(archivo.key()));
    QCOMPARE(servicio.peticiones().size(), 1);
}

QTEST_GUILESS_MAIN(TestExtremoAExtremo)
#include "tst_e2e.moc"
