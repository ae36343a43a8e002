// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// A thousand updates in a row in one process: each one rewrites the three
// report files and the settings, and neither memory nor open descriptors grow
// once the first few have warmed up the caches.

#include "apoyo_ventana.h"
#include "servicio_prueba.h"
#include "window/app_clima.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <unistd.h>

namespace {

struct Consumo
{
    qint64 residente_kib = 0;
    qsizetype descriptores = 0;
};

Consumo medir()
{
    Consumo consumo;
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (statm.open(QIODevice::ReadOnly))
        consumo.residente_kib = statm.readAll().split(' ').value(1).toLongLong()
                                * sysconf(_SC_PAGESIZE) / 1024;
    consumo.descriptores = QDir(QStringLiteral("/proc/self/fd"))
                               .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                               .size();
    return consumo;
}

} // namespace

class PruebaResistencia : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void mil_actualizaciones_seguidas();
};

void PruebaResistencia::initTestCase()
{
    confiar_en_ca_prueba();
}

void PruebaResistencia::mil_actualizaciones_seguidas()
{
    CarpetaActual carpeta;
    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    AppClima ventana;
    QCOMPARE(estado(ventana), ESTADO_ACTUALIZADO);
    servicio.olvidar_peticiones();
    QPushButton *boton = boton_actualizar(ventana);

    const int actualizaciones = 1000;
    Consumo tras_la_decima;
    for (int i = 1; i <= actualizaciones; ++i) {
        // Values that change from one update to the next, so a file that was
        // not rewritten shows.
        const QString temp = QString::number(i % 50 - 10);
        const QString humedad = QString::number(i % 100);
        servicio.encolar(
            Respuesta::j1(j1_cambiado("current_condition/0/humidity", humedad,
                                      j1_cambiado("current_condition/0/temp_C", temp))));
        QVERIFY(QFile::remove(QStringLiteral("config_gui.json")));

        boton->click();

        QCOMPARE(estado(ventana), ESTADO_ACTUALIZADO);
        QCOMPARE(leer(QStringLiteral("temperatura.txt")), (temp + QStringLiteral("°C")).toUtf8());
        QCOMPARE(leer(QStringLiteral("humedad.txt")), (humedad + u'%').toUtf8());
        QVERIFY(
            leer(QStringLiteral("clima.html"))
                .contains(QStringLiteral("Temperature: %1°C\nFeels Like: 25°C\nDew Point: 16°C\n"
                                         "Humidity: %2%\n")
                              .arg(temp, humedad)
                              .toUtf8()));
        QVERIFY(QFile::exists(QStringLiteral("config_gui.json")));
        QCOMPARE(servicio.peticiones().size(), 1);
        QCOMPARE(servicio.peticiones().first().ruta, QByteArray("/Cordoba?format=j1"));
        servicio.olvidar_peticiones();
        if (i == 10)
            tras_la_decima = medir();
    }
    const Consumo al_final = medir();
    qInfo("tras la décima: %lld KiB, %lld descriptores; al final: %lld KiB, %lld descriptores",
          tras_la_decima.residente_kib, qlonglong(tras_la_decima.descriptores),
          al_final.residente_kib, qlonglong(al_final.descriptores));

    // Kept-alive connections: one, maybe a spare.
    QVERIFY(al_final.descriptores <= tras_la_decima.descriptores + 2);
    // Flat within 1 MiB, which a leak of 1 KiB per update would exceed. Under
    // AddressSanitizer freed memory waits in quarantine, so the resident size
    // grows without a leak; LeakSanitizer looks for leaks at exit instead.
#ifndef __SANITIZE_ADDRESS__
    QVERIFY(al_final.residente_kib <= tras_la_decima.residente_kib + 1024);
#endif
}

QTEST_MAIN(PruebaResistencia)
#include "prueba_resistencia.moc"
