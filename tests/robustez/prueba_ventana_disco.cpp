// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// The window when its folder fails: a disk that is full when the update
// writes, and a folder that vanishes between start-up and close. The window
// shows the failure, prints one line for it and keeps every old file whole.

#include "disco_pequeno.h"

#include "apoyo_ventana.h"
#include "servicio_prueba.h"
#include "window/app_clima.h"

#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <cerrno>
#include <optional>

namespace {

// Checks that `salida` is exactly one console line with `prefijo` and a
// description that holds `causa`.
void comprobar_linea(const QString &salida, const QString &prefijo, const QString &causa = {})
{
    QVERIFY2(salida.startsWith(prefijo), qPrintable(salida));
    QCOMPARE(salida.count(u'\n'), 1);
    QVERIFY(salida.endsWith(u'\n'));
    QVERIFY2(salida.contains(causa), qPrintable(salida));
}

} // namespace

class PruebaVentanaDisco : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void disco_lleno_no_pierde_nada();
    void carpeta_borrada_entre_inicio_y_cierre();
};

void PruebaVentanaDisco::initTestCase()
{
    confiar_en_ca_prueba();
}

void PruebaVentanaDisco::disco_lleno_no_pierde_nada()
{
    DiscoPequeno disco;
    if (!disco.montado())
        QSKIP(qPrintable(disco.error()));
    const QString anterior = QDir::currentPath();
    QVERIFY(QDir::setCurrent(disco.carpeta().path()));
    const auto volver = qScopeGuard([&] { QDir::setCurrent(anterior); });
    for (const auto &[nombre, bytes] : ARCHIVOS_PREVIOS)
        escribir(nombre, bytes);
    QVERIFY(disco.dejar_libres(0));
    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));

    std::optional<AppClima> ventana;
    const QString salida_inicio = salida_de([&] { ventana.emplace(); });
    const QString salida_cierre = salida_de([&] { ventana->close(); });

    // The card shows the answer; writing it out is what failed.
    QCOMPARE(tarjeta(*ventana), tarjeta_sol(QStringLiteral("Rosario")));
    QCOMPARE(estado(*ventana), ESTADO_ERROR_DATOS);
    const QString sin_espacio = qt_error_string(ENOSPC);
    comprobar_linea(salida_inicio, QStringLiteral("Error procesando datos: "), sin_espacio);
    comprobar_linea(salida_cierre, QStringLiteral("Error al guardar configuración: "), sin_espacio);
    for (const auto &[nombre, bytes] : ARCHIVOS_PREVIOS)
        QCOMPARE(leer(nombre), bytes);
    QCOMPARE(
        disco.carpeta().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(),
        ARCHIVOS_PREVIOS.size() + 1); // and the filler: no temporary file is left
}

void PruebaVentanaDisco::carpeta_borrada_entre_inicio_y_cierre()
{
    QTemporaryDir carpeta;
    QVERIFY(carpeta.isValid());
    const QString anterior = QDir::currentPath();
    QVERIFY(QDir::setCurrent(carpeta.path()));
    const auto volver = qScopeGuard([&] { QDir::setCurrent(anterior); });
    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    AppClima ventana;
    QCOMPARE(estado(ventana), ESTADO_ACTUALIZADO);

    QVERIFY(QDir(carpeta.path()).removeRecursively());
    const QString salida_consulta = salida_de([&] { boton_actualizar(ventana)->click(); });
    bool cerrada = false;
    const QString salida_cierre = salida_de([&] { cerrada = ventana.close(); });

    QCOMPARE(servicio.peticiones().size(), 2);
    QCOMPARE(estado(ventana), ESTADO_ERROR_DATOS);
    // The description is the system's; in a deleted folder it varies.
    comprobar_linea(salida_consulta, QStringLiteral("Error procesando datos: "));
    QVERIFY(cerrada);
    comprobar_linea(salida_cierre, QStringLiteral("Error al guardar configuración: "));
    QVERIFY(!QFileInfo::exists(carpeta.path()));
}

QTEST_MAIN(PruebaVentanaDisco)
#include "prueba_ventana_disco.moc"
