// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// Closing the window saves the settings, whatever the queries did before, and
// never waits for one that is still waiting for the service.
#include "ajustes_prueba.h"
#include "apoyo_ventana.h"
#include "servicio_prueba.h"
#include "window/app_clima.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <qpa/qwindowsysteminterface.h>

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
    void cerrar_durante_una_consulta_la_abandona();
    void cerrar_durante_la_primera_consulta_data();
    void cerrar_durante_la_primera_consulta();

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
    publicar_plazos(Plazos{});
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

void TestCierre::cerrar_durante_una_consulta_la_abandona()
{
    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    // Only the close can end the second query soon: its answer never comes,
    // and the waits are a minute and more.
    publicar_plazos(Plazos{60'000, 120'000, 600'000});
    AppClima ventana;
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    campo_ciudad(ventana)->setFocus();
    QTimer *reloj = reloj_de(ventana);
    QVERIFY(reloj);
    const QList<std::pair<QString, QByteArray>> tras_el_inicio{
        {QStringLiteral("clima.html"), leer(QStringLiteral("clima.html"))},
        {QStringLiteral("temperatura.txt"), leer(QStringLiteral("temperatura.txt"))},
        {QStringLiteral("humedad.txt"), leer(QStringLiteral("humedad.txt"))},
    };
    Respuesta muda = Respuesta::j1();
    muda.falla = Falla::NoResponder;
    servicio.encolar(muda);

    // While the query waits: a timer tick, a key and Enter as the window
    // system brings them, then the window manager's close request.
    connect(&servicio, &ServicioPrueba::peticion_recibida, this, [&] {
        QMetaObject::invokeMethod(reloj, "timeout");
        QWindow *ventana_x = ventana.windowHandle();
        for (const auto &[tecla, texto] : {std::pair(Qt::Key_X, QStringLiteral("x")),
                                           std::pair(Qt::Key_Return, QStringLiteral("\r"))}) {
            for (const QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease})
                QWindowSystemInterface::handleKeyEvent(ventana_x, tipo, tecla, Qt::NoModifier,
                                                       texto);
        }
        QWindowSystemInterface::handleCloseEvent(ventana_x);
    });

    QElapsedTimer reloj_de_pared;
    reloj_de_pared.start();
    const QString salida = salida_de([&] { boton_actualizar(ventana)->click(); });

    // Far below the minute the query would otherwise wait.
    QVERIFY2(reloj_de_pared.elapsed() < 30'000,
             qPrintable(QString::number(reloj_de_pared.elapsed())));
    QVERIFY(!ventana.isVisible());
    // The abandoned query shows, prints and writes nothing ...
    QCOMPARE(salida, QString());
    QCOMPARE(estado(ventana), QStringLiteral("Consultando localhost..."));
    for (const auto &[nombre, bytes] : tras_el_inicio)
        QCOMPARE(leer(nombre), bytes);
    // ... the settings are saved as on any close, without the key held back ...
    QCOMPARE(leer(QStringLiteral("config_gui.json")),
             config_esperada(QStringLiteral("Cordoba"), QRect(ventana.pos(), ventana.size())));
    // ... and neither the tick nor Enter runs afterwards.
    QTest::qWait(300);
    QCOMPARE(servicio.peticiones().size(), 2);
    QCOMPARE(campo_ciudad(ventana)->text(), QStringLiteral("Cordoba"));
}

void TestCierre::cerrar_durante_la_primera_consulta_data()
{
    QTest::addColumn<bool>("saludo"); // whether the service ever completes the TLS handshake

    QTest::newRow("esperando la respuesta") << true;
    // The connection opened ahead is still being made: no request may follow.
    QTest::newRow("esperando el saludo TLS") << false;
}

// The window shown for a slow first query is closed while the query still
// waits: the constructor ends at once and leaves a closed window.
void TestCierre::cerrar_durante_la_primera_consulta()
{
    QFETCH(bool, saludo);

    // Without TLS, the service takes connections and never speaks.
    ServicioPrueba servicio(saludo ? ServicioPrueba::Cifrado::CertificadoDePrueba
                                   : ServicioPrueba::Cifrado::Ninguno);
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    Respuesta muda = Respuesta::j1();
    muda.falla = Falla::NoResponder;
    servicio.responder_siempre(muda);
    publicar_plazos(Plazos{60'000, 120'000, 600'000, 100});
    // The window manager's close request, as soon as the window is there and
    // the service has the connection (with the handshake, the request): on a
    // loaded machine either may come after the first wait.
    QTimer vigia;
    connect(&vigia, &QTimer::timeout, this, [&servicio, saludo] {
        if (saludo ? servicio.peticiones().isEmpty() : servicio.conexiones() == 0)
            return;
        for (QWidget *ventana : QApplication::topLevelWidgets()) {
            if (qobject_cast<AppClima *>(ventana) && ventana->isVisible())
                QWindowSystemInterface::handleCloseEvent(ventana->windowHandle());
        }
    });
    vigia.start(20);

    QElapsedTimer reloj_de_pared;
    reloj_de_pared.start();
    std::optional<AppClima> ventana;
    const QString salida = salida_de([&] { ventana.emplace(); });
    vigia.stop();

    // Far below the minute the query would otherwise wait.
    QVERIFY2(reloj_de_pared.elapsed() < 30'000,
             qPrintable(QString::number(reloj_de_pared.elapsed())));
    QVERIFY(ventana->cerrada());
    QVERIFY(!ventana->isVisible());
    QCOMPARE(salida, QString());
    QCOMPARE(estado(*ventana), QStringLiteral("Consultando localhost..."));
    QCOMPARE(leer(QStringLiteral("config_gui.json")),
             config_esperada(QStringLiteral("Cordoba"), QRect(ventana->pos(), ventana->size())));
    for (const QString &nombre : {QStringLiteral("clima.html"), QStringLiteral("temperatura.txt"),
                                  QStringLiteral("humedad.txt")})
        QVERIFY2(!QFile::exists(nombre), qPrintable(nombre));
    // Nothing runs for it afterwards.
    QTest::qWait(300);
    QVERIFY(!ventana->isVisible());
    QCOMPARE(servicio.conexiones(), 1);
    QCOMPARE(servicio.peticiones().size(), saludo ? 1 : 0);
}

QTEST_MAIN(TestCierre)
#include "tst_cierre.moc"
