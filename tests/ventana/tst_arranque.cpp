// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// Start-up: where the window opens, what it shows before the first good
// update, and that starting writes no settings.
#include "ajustes_prueba.h"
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
#include <optional>

// Builds an AppClima against a local test service and checks the state its constructor leaves,
// since the first query has already ended when the constructor returns. Each test therefore sets
// up the service's answer, the saved settings and the waits before it creates the window. Every
// row runs in its own temporary folder, so a settings file found there comes from that row alone.
// The slow-query test also watches application events, because the window may be shown while its
// constructor is still running.
Q_DECLARE_METATYPE(Respuesta)

namespace {

// What the window showed the moment it was shown, if it was.
class VigiaMostrar : public QObject
{
public:
    // Filters on the application object, which sees events for all its objects, because the window
    // to watch does not exist yet and its constructor may show it before a test can reach it.
    VigiaMostrar() { QCoreApplication::instance()->installEventFilter(this); }
    ~VigiaMostrar() override { QCoreApplication::instance()->removeEventFilter(this); }
    VigiaMostrar(const VigiaMostrar &) = delete;
    VigiaMostrar &operator=(const VigiaMostrar &) = delete;

    // Stays empty when no window was shown; otherwise holds the status first, then the four texts
    // of the card.
    std::optional<QStringList> estado_y_tarjeta;

protected:
    bool eventFilter(QObject *destino, QEvent *evento) override
    {
        // The cast already works while the constructor's body runs, as the object is an AppClima
        // by then. Events for other objects give null and are ignored.
        const auto *ventana = qobject_cast<AppClima *>(destino);
        // Keeps the first showing, so a later one cannot replace what was visible while the query
        // waited.
        if (ventana && evento->type() == QEvent::Show && !estado_y_tarjeta)
            estado_y_tarjeta = QStringList{estado(*ventana)} + tarjeta(*ventana);
        // Returning true would swallow the event and keep it from its target.
        return false;
    }
};

} // namespace

// Qt Test runs the private slots in order and feeds each test from the slot of the same name
// ending in _data, with init and cleanup around every row.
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
    void geometria_guardada_fuera_de_las_pantallas_data();
    void geometria_guardada_fuera_de_las_pantallas();
    void primera_consulta_lenta_muestra_la_ventana_data();
    void primera_consulta_lenta_muestra_la_ventana();

private:
    // A pointer, so that each row can enter a new folder in init and leave it in cleanup.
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

// Runs after a failed check too, so the short waits of one test do not reach the next.
void TestArranque::cleanup()
{
    publicar_plazos(Plazos{});
    carpeta.reset();
}

void TestArranque::sin_configuracion_abre_al_borde_derecho()
{
    // Declared before the window and so destroyed after it: the service is there for the window's
    // whole life.
    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    // A failing first query leaves the card as it was built.
    servicio.responder_siempre(Respuesta::html(503));

    AppClima ventana;

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The window takes the full available height at the right edge, but no less than 650. An area
    // of 1920 × 1040 at 0,0 gives x 1420 and height 1040; one of 800 × 600 gives x 300 and height
    // 650.
    QCOMPARE(ventana.geometry(),
             QRect(area.x() + area.width() - 500, area.y(), 500, qMax(area.height(), 650)));
    // Exact here because no weather has been shown; after a good update configuracion_guardada
    // accepts a larger minimum.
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
    // The service's port is known only at run time, so the expected link is built from it.
    QVERIFY2(banner->text().contains(
                 QStringLiteral("href=\"https://localhost:%1/sitio\"").arg(servicio.puerto())),
             qPrintable(banner->text()));
    QVERIFY(banner->text().contains(QStringLiteral(">Servicio de MIRAVELO</a>")));

    // The failed query is not repeated before the constructor returns.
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
    // The size grows to the minimum while the position stays at 10,20. With no city in the file,
    // Cordoba is used.
    QTest::newRow("tamaño menor que el mínimo")
        << QByteArray(R"({"geometry": [10, 20, 300, 400]})") << QPoint(10, 20) << QSize(450, 650)
        << QStringLiteral("Cordoba") << QByteArray("/Cordoba?format=j1");
    // A null geometry leads to fixed values, not to the right-edge placement used when there is no
    // file. In the request the two UTF-8 bytes of ã become %C3%A3 and the space becomes a plus
    // sign.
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
    // Must come before the window, whose constructor reads the file.
    escribir(QStringLiteral("config_gui.json"), config);

    AppClima ventana;

    QCOMPARE(ventana.pos(), posicion);
    // 450 × 650 at least, more where the fonts need it for the update shown.
    QCOMPARE(ventana.minimumSize().expandedTo(QSize(450, 650)), ventana.minimumSize());
    // The minimum may exceed 450 × 650, so the saved size is raised to the actual one: 600 × 700
    // stays as it is under a minimum of 450 × 650, but becomes 600 × 720 under 450 × 720.
    QCOMPARE(ventana.size(), tamano.expandedTo(ventana.minimumSize()));
    QCOMPARE(campo_ciudad(ventana)->text(), ciudad);
    QCOMPARE(servicio.peticiones().size(), 1);
    QCOMPARE(servicio.peticiones()[0].ruta, ruta);
}

// Rows built from the screens the platform has, so that each run (one screen,
// two screens) checks its own layout. The layouts leave nothing below or above
// any screen, and the saved size fits every primary area.
void TestArranque::geometria_guardada_fuera_de_las_pantallas_data()
{
    QTest::addColumn<QRect>("guardada");
    QTest::addColumn<QRect>("esperada");

    const QRect principal = QGuiApplication::primaryScreen()->availableGeometry();
    QList<QRect> areas;
    QRect todas;
    for (const QScreen *pantalla : QGuiApplication::screens()) {
        areas.append(pantalla->availableGeometry());
        // Uniting with the initial null rectangle gives the first area itself, so no corner at 0,0
        // is added by mistake.
        todas |= areas.last();
    }

    for (qsizetype i = 0; i < areas.size(); ++i) {
        // A place on any screen, not just the primary one, must be kept unchanged.
        const QRect en_ella(areas[i].topLeft() + QPoint(30, 40), QSize(500, 650));
        QTest::addRow("on screen %lld", static_cast<long long>(i)) << en_ella << en_ella;
    }
    // QRect::bottom() is the last row inside, so starting 9 above it leaves 10 rows visible: for
    // an area of height 1040 at 0, rows 1030 to 1039. That is enough for the place to be kept.
    const QRect asomando(principal.x() + 30, principal.bottom() - 9, 500, 650);
    QTest::newRow("10 pixels at the bottom of the primary screen") << asomando << asomando;

    // A window off every screen goes to the top right of the primary area and keeps its saved
    // size, unlike a first start, which takes the whole height.
    const QRect rescatada(principal.x() + principal.width() - 500, principal.y(), 500, 650);
    QTest::newRow("right of every screen")
        << QRect(todas.right() + 1, principal.y() + 50, 500, 650) << rescatada;
    // Above the lower of two screens, the place still lies partly within the
    // rectangle that holds them both.
    for (qsizetype i = 0; i < areas.size(); ++i) {
        // The window's last row lies directly above the screen: with the top at 0 it covers rows
        // -650 to -1 and touches nothing.
        QTest::addRow("just above screen %lld", static_cast<long long>(i))
            << QRect(areas[i].x() + 30, areas[i].y() - 650, 500, 650) << rescatada;
    }
}

void TestArranque::geometria_guardada_fuera_de_las_pantallas()
{
    QFETCH(QRect, guardada);
    QFETCH(QRect, esperada);

    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    // A failing first query writes no settings, so the file stays as saved.
    servicio.responder_siempre(Respuesta::html(503));
    const QByteArray config = QStringLiteral(
                                  R"({"ciudad": "Rosario", "geometry": [%1, %2, %3, %4]})")
                                  .arg(guardada.x())
                                  .arg(guardada.y())
                                  .arg(guardada.width())
                                  .arg(guardada.height())
                                  .toUtf8();
    escribir(QStringLiteral("config_gui.json"), config);

    AppClima ventana;

    // Where the window is and what the next save writes.
    QCOMPARE(QRect(ventana.pos(), ventana.size()), esperada);
    // The test's file is a single line, while the program saves indented JSON, so even a save of
    // the same values would show here.
    QCOMPARE(leer(QStringLiteral("config_gui.json")), config);
}

void TestArranque::primera_consulta_lenta_muestra_la_ventana_data()
{
    QTest::addColumn<Respuesta>("respuesta");
    QTest::addColumn<bool>("mostrada"); // by the constructor, while the query waited
    QTest::addColumn<QString>("estado_final");
    QTest::addColumn<QStringList>("tarjeta_final");

    Respuesta lenta = Respuesta::j1();
    // Longer than the 300 ms and shorter than the 2,000 ms set in the test, so the window appears
    // first and the answer still arrives in time.
    lenta.retraso_ms = 1'000;
    Respuesta muda = Respuesta::j1();
    muda.falla = Falla::NoResponder;
    QTest::newRow("answer at once")
        << Respuesta::j1() << false << ESTADO_ACTUALIZADO << tarjeta_sol(QStringLiteral("Cordoba"));
    QTest::newRow("answer after a second")
        << lenta << true << ESTADO_ACTUALIZADO << tarjeta_sol(QStringLiteral("Cordoba"));
    QTest::newRow("no answer") << muda << true << ESTADO_ERROR_RED << TARJETA_INICIAL;
}

// A service that takes its time does not hide the window: it shows while the
// query goes on, and the answer fills it when it comes.
void TestArranque::primera_consulta_lenta_muestra_la_ventana()
{
    QFETCH(Respuesta, respuesta);
    QFETCH(bool, mostrada);
    QFETCH(QString, estado_final);
    QFETCH(QStringList, tarjeta_final);

    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    servicio.responder_siempre(respuesta);
    publicar_plazos(Plazos{10'000, 2'000, 600'000, 300});
    // Has to be installed before the window is built, or a showing from inside the constructor
    // would be missed.
    VigiaMostrar vigia;

    // Lets the window be built inside the lambda and outlive it for the checks below.
    std::optional<AppClima> ventana;
    // The captured text is dropped; capturing just keeps the program's console lines out of the
    // test's own output.
    salida_de([&] { ventana.emplace(); });

    QCOMPARE(vigia.estado_y_tarjeta.has_value(), mostrada);
    // With the check above, this tells that a window shown during the query is still visible
    // afterwards, and that a quick answer leaves the showing to the caller.
    QCOMPARE(ventana->isVisible(), mostrada);
    if (mostrada) {
        // The querying status beside the untouched card proves that the window appeared before the
        // answer was handled.
        QCOMPARE(*vigia.estado_y_tarjeta,
                 QStringList{QStringLiteral("Consultando localhost...")} + TARJETA_INICIAL);
    }
    QCOMPARE(estado(*ventana), estado_final);
    QCOMPARE(tarjeta(*ventana), tarjeta_final);
    QVERIFY(!ventana->cerrada());
    // Showing the window midway must not start the query again.
    QCOMPARE(servicio.peticiones().size(), 1);
}

// Creates the QApplication before the test object, as the widgets and the event filter need it.
QTEST_MAIN(TestArranque)
#include "tst_arranque.moc"
