// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// The files a stream shows (icono.png, clima.json, clima-datos.js,
// overlay.html): written after the report files and the first frame, from
// the update's record; one that cannot be written is told and hides nothing.
#include "apoyo_ventana.h"
#include "fin_de_linea.h"
#include "pagina_esperada.h"
#include "servicio_prueba.h"
#include "window/app_clima.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>

Q_DECLARE_METATYPE(Respuesta)

namespace {

const QStringList STREAM{QStringLiteral("icono.png"), QStringLiteral("clima.json"),
                         QStringLiteral("clima-datos.js"), QStringLiteral("overlay.html")};

bool existen(const QStringList &archivos)
{
    return std::all_of(archivos.begin(), archivos.end(),
                       [](const QString &archivo) { return QFileInfo(archivo).isFile(); });
}

bool ninguno(const QStringList &archivos)
{
    return std::none_of(archivos.begin(), archivos.end(),
                        [](const QString &archivo) { return QFileInfo::exists(archivo); });
}

void mostrar_y_esperar(AppClima &ventana)
{
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
}

// The report files of the sample document, as the update always leaves them.
void reporte_sol()
{
    QCOMPARE(leer(QStringLiteral("clima.html")),
             con_fin_de_linea(pagina_esperada(detalles_sol(QStringLiteral("Cordoba")))));
    QCOMPARE(leer(QStringLiteral("temperatura.txt")), QByteArray("23\xC2\xB0"
                                                                 "C"));
    QCOMPARE(leer(QStringLiteral("humedad.txt")), QByteArray("65%"));
    QVERIFY(QFile::exists(QStringLiteral("config_gui.json")));
}

} // namespace

class TestArchivosStream : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tras_el_primer_cuadro_y_cada_actualizacion();
    void uno_que_no_se_puede_escribir_data();
    void uno_que_no_se_puede_escribir();

private:
    std::unique_ptr<CarpetaActual> carpeta;
};

void TestArchivosStream::initTestCase()
{
    confiar_en_ca_prueba();
}

void TestArchivosStream::init()
{
    carpeta = std::make_unique<CarpetaActual>();
}

void TestArchivosStream::cleanup()
{
    carpeta.reset();
}

void TestArchivosStream::tras_el_primer_cuadro_y_cada_actualizacion()
{
    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    std::optional<AppClima> ventana;
    QString salida = salida_de([&] {
        ventana.emplace();
        // Nothing of the stream's before the window shows.
        QVERIFY(ninguno(STREAM));
        mostrar_y_esperar(*ventana);
        QTRY_VERIFY(existen(STREAM));
    });
    QCOMPARE(salida, QString());
    QCOMPARE(estado(*ventana), ESTADO_ACTUALIZADO);
    reporte_sol();
    const QJsonObject clima = QJsonDocument::fromJson(leer(QStringLiteral("clima.json"))).object();
    QCOMPARE(clima.value("temp").toString(), QStringLiteral("23"));
    QCOMPARE(clima.value("location").toString(), QStringLiteral("Cordoba"));
    QCOMPARE(clima.value("lugar").toObject().value("region").toString(),
             QStringLiteral("Cordoba Province"));

    // Later updates write them at once, with the new values.
    servicio.encolar(Respuesta::j1(j1_cambiado("current_condition/0/temp_C", "31")));
    salida = salida_de([&] { ventana->findChild<QPushButton *>("btn_buscar")->click(); });
    QCOMPARE(salida, QString());
    QCOMPARE(estado(*ventana), ESTADO_ACTUALIZADO);
    QCOMPARE(QJsonDocument::fromJson(leer(QStringLiteral("clima.json"))).object().value("temp"),
             QJsonValue("31"));
    QVERIFY(leer(QStringLiteral("clima-datos.js")).contains("\"temp\": \"31\""));

    // A failed update writes none of them.
    for (const QString &archivo : STREAM)
        QVERIFY(QFile::remove(archivo));
    servicio.encolar(Respuesta::html(503));
    ventana->findChild<QPushButton *>("btn_buscar")->click();
    QCOMPARE(estado(*ventana), ESTADO_ERROR_SERVICIO);
    QTest::qWait(100);
    QVERIFY(ninguno(STREAM));
}

void TestArchivosStream::uno_que_no_se_puede_escribir_data()
{
    QTest::addColumn<QString>("archivo");
    for (const QString &archivo : STREAM)
        QTest::newRow(qPrintable(archivo)) << archivo;
}

void TestArchivosStream::uno_que_no_se_puede_escribir()
{
    QFETCH(QString, archivo);

    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    // A folder of that name: no file can replace it.
    QVERIFY(QDir().mkdir(archivo));
    const QString esperado = ESTADO_ACTUALIZADO
                             + QStringLiteral(". No se pudo escribir %1.").arg(archivo);

    std::optional<AppClima> ventana;
    const QString salida = salida_de([&] {
        ventana.emplace();
        mostrar_y_esperar(*ventana);
        QTRY_COMPARE(estado(*ventana), esperado);
    });

    // One line naming the file; the report files and the other stream files
    // as after any update.
    const QString prefijo = QStringLiteral("Error al escribir %1: ").arg(archivo);
    QVERIFY2(salida.startsWith(prefijo) && salida.size() > prefijo.size() + 1, qPrintable(salida));
    QCOMPARE(salida.count(u'\n'), 1);
    reporte_sol();
    QStringList otros = STREAM;
    otros.removeOne(archivo);
    QVERIFY(existen(otros));
    QCOMPARE(tarjeta(*ventana), tarjeta_sol(QStringLiteral("Cordoba")));
    QCOMPARE(ventana->findChild<QWidget *>("card_widget")->accessibleName(),
             QStringLiteral("Tiempo actual"));
}

QTEST_MAIN(TestArchivosStream)
#include "tst_archivos_stream.moc"
