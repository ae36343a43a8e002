// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// One weather query through the window: what it asks the service, and what
// each kind of answer leaves in the card, the status line, the console, the
// report files and the settings.
#include "ajustes_prueba.h"
#include "apoyo_ventana.h"
#include "fin_de_linea.h"
#include "pagina_esperada.h"
#include "servicio_prueba.h"
#include "window/app_clima.h"

#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <qpa/qwindowsysteminterface.h>

#include <memory>
#include <optional>

// Runs a real AppClima in the test process against a local ServicioPrueba and checks every trace a
// query leaves. Building the window already makes the first query, unless the city is blank, so
// tests of later triggers start from one request and count up. The usual order is to start the
// service, lay out files or answers, build the window, call disparar and compare. Relative file
// names resolve in the CarpetaActual that init makes for each test, and the time limits are shared
// by the process, so cleanup puts them back.
Q_DECLARE_METATYPE(Respuesta)

namespace {

// What a good update leaves in the current folder. The failure test deletes all four and then
// requires that none comes back.
const QStringList ARCHIVOS{QStringLiteral("clima.html"), QStringLiteral("temperatura.txt"),
                           QStringLiteral("humedad.txt"), QStringLiteral("config_gui.json")};

// The ways a query is set off. Inicio stands for the construction of the window itself, so
// disparar has nothing to do for it.
enum class Disparo { Inicio, Enter, Boton, Tic, F5DosVeces, EnterDelTeclado };

// Apart from Tic, no trigger uses reloj, so callers may leave it null; for Tic it must be the
// window's own timer.
void disparar(AppClima &ventana, Disparo disparo, QTimer *reloj = nullptr)
{
    switch (disparo) {
    case Disparo::Inicio:
        break;
    case Disparo::Enter:
        QTest::keyClick(campo_ciudad(ventana), Qt::Key_Return);
        break;
    case Disparo::Boton:
        QTest::mouseClick(boton_actualizar(ventana), Qt::LeftButton);
        break;
    case Disparo::Tic:
        // QTimer::timeout is a private signal that outside code cannot emit, so it is invoked by
        // name. The slots run as on a real tick, but the timer's countdown is not touched.
        QMetaObject::invokeMethod(reloj, "timeout");
        break;
    case Disparo::F5DosVeces:
        // Two presses during one query must add up to a single further query, not two.
        QTest::keyClick(&ventana, Qt::Key_F5);
        QTest::keyClick(&ventana, Qt::Key_F5);
        break;
    case Disparo::EnterDelTeclado:
        // These events name a window, not a widget: Qt passes the key to whatever has the focus.
        // The window must therefore have been shown, or windowHandle() is null, and the city field
        // must hold the focus.
        for (const QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease})
            QWindowSystemInterface::handleKeyEvent(ventana.windowHandle(), tipo, Qt::Key_Return,
                                                   Qt::NoModifier, QStringLiteral("\r"));
        break;
    }
}

} // namespace

// Stands outside the unnamed namespace because the macro specialises a Qt template, which has to
// happen at global scope. QFETCH and addColumn need it for Disparo.
Q_DECLARE_METATYPE(Disparo)

class TestConsulta : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void actualizacion_correcta_data();
    void actualizacion_correcta();
    void fallo_conserva_la_ultima_actualizacion_data();
    void fallo_conserva_la_ultima_actualizacion();
    void clima_html_no_se_puede_escribir();
    void configuracion_no_se_puede_guardar();
    void marcas_se_muestran_como_texto();
    void enter_y_boton_piden_una_vez_data();
    void enter_y_boton_piden_una_vez();
    void disparo_durante_una_consulta_espera_a_que_termine_data();
    void disparo_durante_una_consulta_espera_a_que_termine();
    void reloj_consulta_cada_intervalo();
    void consulta_a_mano_no_mueve_el_reloj();
    void ciudad_en_blanco_muestra_aviso_data();
    void ciudad_en_blanco_muestra_aviso();

private:
    // Made anew before each data row and dropped after it, so no row sees the files of another.
    std::unique_ptr<CarpetaActual> carpeta;
};

void TestConsulta::initTestCase()
{
    confiar_en_ca_prueba();
}

void TestConsulta::init()
{
    carpeta = std::make_unique<CarpetaActual>();
}

void TestConsulta::cleanup()
{
    // Also runs after a failed test, so the short intervals some tests publish never reach the
    // next one.
    publicar_plazos(Plazos{});
    carpeta.reset();
}

void TestConsulta::actualizacion_correcta_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QByteArray>("ruta");
    QTest::addColumn<QString>("ciudad");
    QTest::addColumn<QString>("location");

    // A null config means that no settings file is written at all, and the window falls back to
    // Cordoba.
    QTest::newRow("sin configuración") << QByteArray() << QByteArray("/Cordoba?format=j1")
                                       << QStringLiteral("Cordoba") << QStringLiteral("Cordoba");
    // One city takes three forms: the blanks around it go, the inner space becomes + in the path,
    // and the location shown has a capital first letter and the rest in lower case. The settings
    // keep "Buenos Aires".
    QTest::newRow("blancos alrededor, otras claves")
        << QByteArray(
               R"({"ciudad": "  Buenos Aires  ", "geometry": [200, 200, 500, 750], "otra": 1})")
        << QByteArray("/Buenos+Aires?format=j1") << QStringLiteral("Buenos Aires")
        << QStringLiteral("Buenos aires");
    // The ó travels as its two UTF-8 bytes, %C3%B3. The capital C is for display: the request and
    // the settings keep the lower-case c.
    QTest::newRow("letras fuera de ASCII")
        << QByteArray(R"({"ciudad": "córdoba"})") << QByteArray("/c%C3%B3rdoba?format=j1")
        << QStringLiteral("córdoba") << QStringLiteral("Córdoba");
}

void TestConsulta::actualizacion_correcta()
{
    QFETCH(QByteArray, config);
    QFETCH(QByteArray, ruta);
    QFETCH(QString, ciudad);
    QFETCH(QString, location);

    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    if (!config.isNull())
        escribir(QStringLiteral("config_gui.json"), config);

    std::optional<AppClima> ventana;
    // The first query runs inside the constructor, so the window has to be built while the output
    // is being captured. The optional lets it outlive the lambda.
    const QString salida = salida_de([&] { ventana.emplace(); });

    QCOMPARE(servicio.peticiones().size(), 1);
    QCOMPARE(servicio.peticiones()[0].metodo, QByteArray("GET"));
    QCOMPARE(servicio.peticiones()[0].ruta, ruta);
    QCOMPARE(tarjeta(*ventana), tarjeta_sol(location));
    QCOMPARE(estado(*ventana), ESTADO_ACTUALIZADO);
    QCOMPARE(salida, QString());
    QCOMPARE(leer(QStringLiteral("clima.html")),
             con_fin_de_linea(pagina_esperada(detalles_sol(location))));
    // The literal is split because a \x escape takes in all the hexadecimal digits that follow:
    // with the C joined on, \xB0C would be read as one number.
    QCOMPARE(leer(QStringLiteral("temperatura.txt")), QByteArray("23\xC2\xB0"
                                                                 "C"));
    QCOMPARE(leer(QStringLiteral("humedad.txt")), QByteArray("65%"));
    // The place and size are read from the window, as the system may have adjusted them. pos()
    // counts the window frame and size() does not, and the settings hold that same pair.
    QCOMPARE(leer(QStringLiteral("config_gui.json")),
             config_esperada(ciudad, QRect(ventana->pos(), ventana->size())));
}

void TestConsulta::fallo_conserva_la_ultima_actualizacion_data()
{
    QTest::addColumn<Respuesta>("respuesta");
    QTest::addColumn<QString>("estado_esperado");
    QTest::addColumn<QString>("prefijo"); // of the one console line; null when nothing is printed

    // An HTTP error shows in the status line alone; the rows with unusable data also print one
    // line to the console.
    QTest::newRow("404") << Respuesta::html(404) << ESTADO_ERROR_SERVICIO << QString();
    QTest::newRow("503") << Respuesta::html(503) << ESTADO_ERROR_SERVICIO << QString();
    // Undefined makes the key go missing, whereas temp_C below stays present with a null value.
    // Both must count as bad data.
    QTest::newRow("sin sunset") << Respuesta::j1(
        j1_cambiado("weather/0/astronomy/0/sunset", QJsonValue::Undefined))
                                << ESTADO_ERROR_DATOS << QStringLiteral("Error procesando datos: ");
    QTest::newRow("weather vacía")
        << Respuesta::j1(j1_cambiado("weather", QJsonArray())) << ESTADO_ERROR_DATOS
        << QStringLiteral("Error procesando datos: ");
    QTest::newRow("temp_C nulo") << Respuesta::j1(
        j1_cambiado("current_condition/0/temp_C", QJsonValue::Null))
                                 << ESTADO_ERROR_DATOS
                                 << QStringLiteral("Error procesando datos: ");
}

void TestConsulta::fallo_conserva_la_ultima_actualizacion()
{
    QFETCH(Respuesta, respuesta);
    QFETCH(QString, estado_esperado);
    QFETCH(QString, prefijo);

    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    AppClima ventana;
    // Proves that a good update is on the card first; without it, "keeps the last one" would mean
    // nothing.
    QCOMPARE(estado(ventana), ESTADO_ACTUALIZADO);
    // Whatever the failed query writes would show up as a new file.
    for (const QString &archivo : ARCHIVOS)
        QVERIFY(QFile::remove(archivo));

    // Queued after the window is built, so the construction's query gets the usual answer and the
    // click gets this one.
    servicio.encolar(respuesta);
    const QString salida = salida_de([&] { disparar(ventana, Disparo::Boton); });

    QCOMPARE(servicio.peticiones().size(), 2);
    QCOMPARE(estado(ventana), estado_esperado);
    QCOMPARE(tarjeta(ventana), tarjeta_sol(QStringLiteral("Cordoba")));
    // Tests for null, not empty: a null prefix means silence.
    if (prefijo.isNull()) {
        QCOMPARE(salida, QString());
    } else {
        // The 1 is the final newline, so some reason must follow the prefix.
        QVERIFY2(salida.startsWith(prefijo) && salida.size() > prefijo.size() + 1,
                 qPrintable(salida));
        QCOMPARE(salida.count(u'\n'), 1);
        QVERIFY(salida.endsWith(u'\n'));
    }
    // The settings count too: a failed query must not save the city.
    for (const QString &archivo : ARCHIVOS)
        QVERIFY2(!QFile::exists(archivo), qPrintable(archivo));
}

void TestConsulta::clima_html_no_se_puede_escribir()
{
    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    // A folder under the file's name makes opening it for writing fail, whatever the user's
    // permissions.
    QVERIFY(QDir().mkdir(QStringLiteral("clima.html")));
    // Older values that differ from the answer's 23°C and 65%, so a later write would show.
    escribir(QStringLiteral("temperatura.txt"), "10\xC2\xB0"
                                                "C");
    escribir(QStringLiteral("humedad.txt"), "40%");

    std::optional<AppClima> ventana;
    const QString salida = salida_de([&] { ventana.emplace(); });

    // The card already has the new data although the status tells of an error: it is filled in
    // before the files are written.
    QCOMPARE(tarjeta(*ventana), tarjeta_sol(QStringLiteral("Cordoba")));
    QCOMPARE(estado(*ventana), ESTADO_ERROR_DATOS);
    QVERIFY2(salida.startsWith(QStringLiteral("Error procesando datos: ")), qPrintable(salida));
    QCOMPARE(salida.count(u'\n'), 1);
    // The page comes first, and its failure stops the other reports and the settings, so the old
    // values stay.
    QCOMPARE(leer(QStringLiteral("temperatura.txt")), QByteArray("10\xC2\xB0"
                                                                 "C"));
    QCOMPARE(leer(QStringLiteral("humedad.txt")), QByteArray("40%"));
    QVERIFY(!QFile::exists(QStringLiteral("config_gui.json")));
}

void TestConsulta::configuracion_no_se_puede_guardar()
{
    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    // The folder stands in the way of both reading and writing, so the window also starts with its
    // default city.
    QVERIFY(QDir().mkdir(QStringLiteral("config_gui.json")));

    std::optional<AppClima> ventana;
    const QString salida = salida_de([&] { ventana.emplace(); });

    // The update itself went well; only the settings' line tells.
    QCOMPARE(estado(*ventana), ESTADO_ACTUALIZADO);
    QCOMPARE(tarjeta(*ventana), tarjeta_sol(QStringLiteral("Cordoba")));
    const QString prefijo = QStringLiteral("Error al guardar configuración: ");
    QVERIFY2(salida.startsWith(prefijo) && salida.size() > prefijo.size() + 1, qPrintable(salida));
    QCOMPARE(salida.count(u'\n'), 1);
    QVERIFY(salida.endsWith(u'\n'));
    QCOMPARE(leer(QStringLiteral("clima.html")),
             con_fin_de_linea(pagina_esperada(detalles_sol(QStringLiteral("Cordoba")))));
    QCOMPARE(leer(QStringLiteral("temperatura.txt")), QByteArray("23\xC2\xB0"
                                                                 "C"));
    QCOMPARE(leer(QStringLiteral("humedad.txt")), QByteArray("65%"));
    QVERIFY(QFileInfo(QStringLiteral("config_gui.json")).isDir());
}

void TestConsulta::marcas_se_muestran_como_texto()
{
    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    servicio.responder_siempre(Respuesta::j1(
        j1_cambiado("current_condition/0/weatherDesc/0/value", "<i>Sunny</i> & more")));
    escribir(QStringLiteral("config_gui.json"), R"({"ciudad": "<b>x</b>"})");

    AppClima ventana;

    QCOMPARE(servicio.peticiones().size(), 1);
    // The slash in the city is sent as %2F; left bare, it would split the path in two.
    QCOMPARE(servicio.peticiones()[0].ruta, QByteArray("/%3Cb%3Ex%3C%2Fb%3E?format=j1"));
    QCOMPARE(estado(ventana), ESTADO_ACTUALIZADO);
    // A QLabel's default format guesses, and would render text with such tags as rich text. Each
    // label must be set to plain text.
    for (const char *nombre :
         {"lbl_icono", "lbl_temp_grande", "lbl_condicion", "lbl_detalles", "lbl_estado"})
        QCOMPARE(etiqueta(ventana, nombre)->textFormat(), Qt::PlainText);
    QCOMPARE(etiqueta(ventana, "lbl_condicion")->text(), QStringLiteral("<i>Sunny</i> & more"));
    QVERIFY(
        etiqueta(ventana, "lbl_detalles")
            ->text()
            .startsWith(QStringLiteral("Location: <b>x</b>\nCondition: <i>Sunny</i> & more\n")));
    // The labels show the characters as they are, but the page is HTML, so there <, > and & have
    // to be escaped.
    QVERIFY(leer(QStringLiteral("clima.html"))
                .contains(con_fin_de_linea("<pre>Location: &lt;b&gt;x&lt;/b&gt;\n"
                                           "Condition: &lt;i&gt;Sunny&lt;/i&gt; &amp; more\n")));
}

void TestConsulta::enter_y_boton_piden_una_vez_data()
{
    QTest::addColumn<Disparo>("disparo");

    QTest::newRow("Enter en el campo") << Disparo::Enter;
    QTest::newRow("botón Actualizar") << Disparo::Boton;
}

void TestConsulta::enter_y_boton_piden_una_vez()
{
    QFETCH(Disparo, disparo);

    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    AppClima ventana;
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    QCOMPARE(servicio.peticiones().size(), 1);

    campo_ciudad(ventana)->clear();
    // The blank at the end must be gone from both the request and the saved city.
    QTest::keyClicks(campo_ciudad(ventana), QStringLiteral("Rosario "));
    disparar(ventana, disparo);

    // One from the construction and one from the trigger. A third would mean that Enter also
    // pressed the button.
    QCOMPARE(servicio.peticiones().size(), 2);
    QCOMPARE(servicio.peticiones()[1].ruta, QByteArray("/Rosario?format=j1"));
    QCOMPARE(estado(ventana), ESTADO_ACTUALIZADO);
    QCOMPARE(tarjeta(ventana), tarjeta_sol(QStringLiteral("Rosario")));
    QCOMPARE(leer(QStringLiteral("config_gui.json")),
             config_esperada(QStringLiteral("Rosario"), QRect(ventana.pos(), ventana.size())));
}

void TestConsulta::disparo_durante_una_consulta_espera_a_que_termine_data()
{
    QTest::addColumn<Disparo>("disparo");

    QTest::newRow("tic del reloj") << Disparo::Tic;
    // Delivered straight to the window, as an assistive technology's press
    // would be: it reaches the window while the query waits.
    QTest::newRow("F5 dos veces, en el acto") << Disparo::F5DosVeces;
    // Through the window system's queue, as a real key press comes.
    QTest::newRow("Enter del teclado") << Disparo::EnterDelTeclado;
}

void TestConsulta::disparo_durante_una_consulta_espera_a_que_termine()
{
    QFETCH(Disparo, disparo);

    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    AppClima ventana;
    ventana.show();
    // Active, not merely exposed: the queued Enter goes to the focused widget, and there is none
    // in an inactive window.
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
    campo_ciudad(ventana)->setFocus();
    QTimer *reloj = reloj_de(ventana);
    QVERIFY(reloj);

    // The query of the click is slow and its answer says 30 °C; the one that
    // the trigger brings gets the usual 23 °C.
    Respuesta lenta = Respuesta::j1(j1_cambiado("current_condition/0/temp_C", "30"));
    // Keeps the click's query waiting long enough for a queued key to arrive during it.
    lenta.retraso_ms = 300;
    servicio.encolar(lenta);
    QString estado_durante_la_consulta;
    QString temperatura_al_pedir_otra_vez;
    // Connected after the construction's request, so the click's is number 2 and the trigger's
    // number 3. The trigger is fired from inside the signal, while the click's query is still
    // waiting.
    connect(&servicio, &ServicioPrueba::peticion_recibida, this, [&] {
        if (servicio.peticiones().size() == 2) {
            estado_durante_la_consulta = estado(ventana);
            disparar(ventana, disparo, reloj);
        } else if (servicio.peticiones().size() == 3) {
            temperatura_al_pedir_otra_vez = etiqueta(ventana, "lbl_temp_grande")->text();
        }
    });

    boton_actualizar(ventana)->click();

    QCOMPARE(estado_durante_la_consulta, QStringLiteral("Consultando localhost..."));
    // Polled, because the trigger's query may still be pending when click() returns.
    QTRY_COMPARE_WITH_TIMEOUT(etiqueta(ventana, "lbl_temp_grande")->text(), QStringLiteral("23°C"),
                              10'000);
    // The second query started only after the click's answer was shown ...
    QCOMPARE(temperatura_al_pedir_otra_vez, QStringLiteral("30°C"));
    QCOMPARE(estado(ventana), ESTADO_ACTUALIZADO);
    // ... and came once: nothing more is on its way.
    QTest::qWait(300);
    // Construction, click and one for the trigger, even for the two F5 presses.
    QCOMPARE(servicio.peticiones().size(), 3);
}

void TestConsulta::reloj_consulta_cada_intervalo()
{
    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    // Published before the window is built, so that its clock starts with the short interval.
    publicar_plazos(Plazos{10'000, 60'000, 200});
    AppClima ventana;
    QCOMPARE(servicio.peticiones().size(), 1);

    // The first tick's answer says 30 °C: it went all the way to the card.
    servicio.encolar(Respuesta::j1(j1_cambiado("current_condition/0/temp_C", "30")));
    QTRY_COMPARE_WITH_TIMEOUT(etiqueta(ventana, "lbl_temp_grande")->text(), QStringLiteral("30°C"),
                              10'000);
    // And the clock goes on: another tick, another query.
    QTRY_VERIFY_WITH_TIMEOUT(servicio.peticiones().size() >= 3, 10'000);
    for (const Peticion &peticion : servicio.peticiones())
        QCOMPARE(peticion.ruta, QByteArray("/Cordoba?format=j1"));
    // The queued 30 °C answer served one request; later ticks get the usual one, so the card must
    // return to 23 °C.
    QTRY_COMPARE_WITH_TIMEOUT(etiqueta(ventana, "lbl_temp_grande")->text(), QStringLiteral("23°C"),
                              10'000);
    QCOMPARE(estado(ventana), ESTADO_ACTUALIZADO);
}

void TestConsulta::consulta_a_mano_no_mueve_el_reloj()
{
    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    AppClima ventana;
    QTimer *reloj = reloj_de(ventana);
    QVERIFY(reloj);
    // Let a second go by, so that a restart on the click would show.
    QTRY_VERIFY_WITH_TIMEOUT(reloj->remainingTime() <= reloj->interval() - 1'000, 30'000);

    const int antes = reloj->remainingTime();
    disparar(ventana, Disparo::Boton);

    QCOMPARE(servicio.peticiones().size(), 2);
    // remainingTime() counts down. The wait left antes at least 1,000 ms below the interval, so a
    // restart would lift the value by about a second or more.
    QVERIFY2(reloj->remainingTime() <= antes,
             qPrintable(QStringLiteral("%1 ms left before the click, %2 after")
                            .arg(antes)
                            .arg(reloj->remainingTime())));
}

void TestConsulta::ciudad_en_blanco_muestra_aviso_data()
{
    QTest::addColumn<Disparo>("disparo");
    QTest::addColumn<QString>("texto");

    // The text is not used here: the blank city comes from the settings file.
    QTest::newRow("guardada vacía, al iniciar") << Disparo::Inicio << QString();
    QTest::newRow("blancos y Actualizar") << Disparo::Boton << QStringLiteral("   ");
    // Tab and the ideographic space U+3000 are blanks to Qt as well, so trimming leaves nothing.
    QTest::newRow("blancos y Enter") << Disparo::Enter << QStringLiteral(" \t\u3000");
}

void TestConsulta::ciudad_en_blanco_muestra_aviso()
{
    QFETCH(Disparo, disparo);
    QFETCH(QString, texto);

    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    // Even a window that shows at once for a slow service waits for the box.
    publicar_plazos(Plazos{10'000, 60'000, 600'000, 1});
    if (disparo == Disparo::Inicio)
        escribir(QStringLiteral("config_gui.json"), R"({"ciudad": ""})");
    // In place before the window is built, since at start-up the notice comes during construction.
    VigiaAvisos vigia;

    std::optional<AppClima> ventana;
    QString salida = salida_de([&] { ventana.emplace(); });
    const QString estado_previo = estado(*ventana);
    const qsizetype peticiones_previas = servicio.peticiones().size();
    if (disparo != Disparo::Inicio) {
        ventana->show();
        QVERIFY(QTest::qWaitForWindowExposed(&*ventana));
        // The normal start must have raised no notice, or the count of 1 below could belong to it.
        QVERIFY(vigia.vistos.isEmpty());
        campo_ciudad(*ventana)->setText(texto);
        salida += salida_de([&] { disparar(*ventana, disparo); });
    }

    QCOMPARE(vigia.vistos.size(), 1);
    const VigiaAvisos::Aviso aviso = vigia.vistos.first();
    QCOMPARE(aviso.titulo, QStringLiteral("Atención"));
    QCOMPARE(aviso.texto, QStringLiteral("Por favor, ingresa el nombre de una ciudad."));
    QCOMPARE(aviso.icono, QMessageBox::Warning);
    QCOMPARE(aviso.botones, QMessageBox::StandardButtons(QMessageBox::Ok));
    // At start-up the box comes before the window is shown.
    QCOMPARE(aviso.ventana_visible, disparo != Disparo::Inicio);

    QCOMPARE(servicio.peticiones().size(), peticiones_previas);
    QCOMPARE(estado(*ventana), estado_previo);
    // At start-up the trigger had already run when the previous status and count were taken, so
    // the two comparisons above prove nothing for this row. These fixed values do.
    if (disparo == Disparo::Inicio) {
        QCOMPARE(estado_previo, ESTADO_INICIAL);
        QCOMPARE(campo_ciudad(*ventana)->text(), QString());
        QVERIFY(servicio.peticiones().isEmpty());
        QVERIFY(!QFile::exists(QStringLiteral("clima.html")));
    }
    QCOMPARE(salida, QString());
}

QTEST_MAIN(TestConsulta)
#include "tst_consulta.moc"
