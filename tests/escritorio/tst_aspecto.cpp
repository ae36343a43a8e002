// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// What the window looks like: the condition icon in colour, every text whole
// in the smallest window, and the time of the last update on hover; and the
// icon drawn for a stream, icono.png.
#include "apoyo_ventana.h"
#include "servicio_prueba.h"
#include "weather/reporte.h"
#include "window/app_clima.h"
#include "window/etiqueta_emoji.h"
#include "window/icono_guardado.h"
#include "window/icono_png.h"
#include "window/png_rapido.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTime>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <memory>

Q_DECLARE_METATYPE(Respuesta)

namespace {

// Pixels whose red, green and blue differ clearly: grey and white text on the
// dark card has none.
int pixeles_de_color(const QImage &imagen)
{
    int cuenta = 0;
    for (int y = 0; y < imagen.height(); ++y) {
        for (int x = 0; x < imagen.width(); ++x) {
            const QColor c = imagen.pixelColor(x, y);
            const int mayor = std::max({c.red(), c.green(), c.blue()});
            const int menor = std::min({c.red(), c.green(), c.blue()});
            if (mayor - menor > 60)
                ++cuenta;
        }
    }
    return cuenta;
}

// Labels of the window whose text does not fit in them, or that stand partly
// outside the window.
QStringList cortadas(const QWidget &ventana)
{
    QStringList cortadas;
    for (const QLabel *lbl : ventana.findChildren<QLabel *>()) {
        const QRect caja(lbl->mapTo(&ventana, QPoint(0, 0)), lbl->size());
        bool cabe = ventana.rect().contains(caja);
        if (lbl->textFormat() == Qt::PlainText) {
            const QFont fuente = qobject_cast<const EtiquetaEmoji *>(lbl)
                                     ? EtiquetaEmoji::fuente_emoji(lbl->font())
                                     : lbl->font();
            const int banderas = int(lbl->alignment()) | (lbl->wordWrap() ? Qt::TextWordWrap : 0);
            const QRect hueco = lbl->contentsRect();
            const QRect texto = QFontMetrics(fuente).boundingRect(hueco, banderas, lbl->text());
            cabe = cabe && hueco.contains(texto);
        }
        if (!cabe)
            cortadas << lbl->objectName();
    }
    return cortadas;
}

// WCAG's contrast ratio of two colours, 1 to 21.
double contraste(const QColor &a, const QColor &b)
{
    const auto luminancia = [](const QColor &c) {
        const auto canal = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
    };
    const double la = luminancia(a);
    const double lb = luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

class TestAspecto : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void icono_en_color_data();
    void icono_en_color();
    void todo_se_lee_en_la_ventana_minima_data();
    void todo_se_lee_en_la_ventana_minima();
    void paleta_oscura_y_legible_data();
    void paleta_oscura_y_legible();
    void tooltip_dice_la_ultima_actualizacion();
    void tooltip_de_la_tarjeta_mira_adelante();
    void icono_png_en_color_data();
    void icono_png_en_color();
    void icono_guardado_entre_corridas();

private:
    std::unique_ptr<CarpetaActual> carpeta;
};

void TestAspecto::initTestCase()
{
    confiar_en_ca_prueba();
    QVERIFY2(QFontDatabase::families().contains(QStringLiteral("Noto Color Emoji")),
             "the colour emoji font is missing: install fonts-noto-color-emoji");
#ifdef Q_OS_WIN
    // Under Wine the offscreen platform draws with the build's font folder,
    // where Noto Color Emoji stands in for Windows's Segoe UI Emoji.
    QFont::insertSubstitution(QStringLiteral("Segoe UI Emoji"), QStringLiteral("Noto Color Emoji"));
#endif
    // A run for one set of fonts (CMakeLists.txt): the set is there.
    for (const QString &familia :
         qEnvironmentVariable("CLIMA_FUENTES").split(u',', Qt::SkipEmptyParts))
        QVERIFY2(
            QFontDatabase::families().contains(familia),
            qPrintable(familia
                       + QStringLiteral(" is missing: scripts/instalar-dependencias.sh pruebas")));
    // The icons of an earlier build are not the ones this one draws.
    QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).removeRecursively();
}

void TestAspecto::init()
{
    carpeta = std::make_unique<CarpetaActual>();
}

void TestAspecto::cleanup()
{
    carpeta.reset();
}

void TestAspecto::icono_en_color_data()
{
    QTest::addColumn<Respuesta>("respuesta");
    QTest::addColumn<QString>("icono");

    // DejaVu Sans, Debian's default, has a monochrome ☀ of its own.
    QTest::newRow("reloj de arena, antes de actualizar")
        << Respuesta::html(503) << QStringLiteral("⏳");
    QTest::newRow("sol") << Respuesta::j1() << QStringLiteral("☀️");
}

void TestAspecto::icono_en_color()
{
    QFETCH(Respuesta, respuesta);
    QFETCH(QString, icono);

    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    servicio.encolar(respuesta);
    AppClima ventana;
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));

    QLabel *lbl_icono = etiqueta(ventana, "lbl_icono");
    QCOMPARE(lbl_icono->text(), icono);
    QCOMPARE(lbl_icono->styleSheet(), QStringLiteral("font-size: 54pt; background: transparent;"));
    const int en_color = pixeles_de_color(lbl_icono->grab().toImage());
    QVERIFY2(en_color > 200, qPrintable(QStringLiteral("%1 pixels in colour").arg(en_color)));
}

void TestAspecto::todo_se_lee_en_la_ventana_minima_data()
{
    QTest::addColumn<Respuesta>("respuesta");
    QTest::addColumn<QString>("estado_esperado");

    const QByteArray condicion_larga = j1_cambiado("current_condition/0/weatherDesc/0/value",
                                                   "Moderate or heavy rain with thunder");
    const QByteArray sin_sunset = j1_cambiado("weather/0/astronomy/0/sunset",
                                              QJsonValue::Undefined);

    QTest::newRow("actualizada") << Respuesta::j1() << ESTADO_ACTUALIZADO;
    QTest::newRow("condición larga") << Respuesta::j1(condicion_larga) << ESTADO_ACTUALIZADO;
    // More than 450 × 650 holds with any font: the window grows.
    const QByteArray condicion_enorme = j1_cambiado(
        "current_condition/0/weatherDesc/0/value",
        QStringLiteral("Moderate or heavy rain with thunder, ").repeated(8));
    QTest::newRow("condición que no cabe") << Respuesta::j1(condicion_enorme) << ESTADO_ACTUALIZADO;
    QTest::newRow("error del servicio") << Respuesta::html(503) << ESTADO_ERROR_SERVICIO;
    QTest::newRow("error de red") << Respuesta::html(200) << ESTADO_ERROR_RED;
    QTest::newRow("error de datos") << Respuesta::j1(sin_sunset) << ESTADO_ERROR_DATOS;
}

void TestAspecto::todo_se_lee_en_la_ventana_minima()
{
    QFETCH(Respuesta, respuesta);
    QFETCH(QString, estado_esperado);

    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    servicio.encolar(respuesta);
    AppClima ventana;
    QCOMPARE(estado(ventana), estado_esperado);
    ventana.resize(ventana.minimumSize());
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));

    // Never below 450 × 650; above it only as far as the content needs.
    QCOMPARE(ventana.minimumSize().expandedTo(QSize(450, 650)), ventana.minimumSize());
    QCOMPARE(ventana.size(), ventana.minimumSize());
    QTRY_VERIFY2(cortadas(ventana).isEmpty(), qPrintable(cortadas(ventana).join(u' ')));
    // And larger.
    ventana.resize(ventana.minimumSize() + QSize(350, 350));
    QTRY_VERIFY2(cortadas(ventana).isEmpty(), qPrintable(cortadas(ventana).join(u' ')));
}

void TestAspecto::paleta_oscura_y_legible_data()
{
    QTest::addColumn<QPalette::ColorGroup>("grupo");
    QTest::addColumn<QPalette::ColorRole>("fondo");
    QTest::addColumn<QPalette::ColorRole>("texto");

    // The frame Qt draws on Wayland: its title and, inactive, the dimmed one.
    QTest::newRow("window") << QPalette::Active << QPalette::Window << QPalette::WindowText;
    QTest::newRow("inactive frame's title")
        << QPalette::Disabled << QPalette::Window << QPalette::WindowText;
    QTest::newRow("tooltip") << QPalette::Active << QPalette::ToolTipBase << QPalette::ToolTipText;
    QTest::newRow("field") << QPalette::Active << QPalette::Base << QPalette::Text;
    QTest::newRow("button") << QPalette::Active << QPalette::Button << QPalette::ButtonText;
    QTest::newRow("selection") << QPalette::Active << QPalette::Highlight
                               << QPalette::HighlightedText;
    QTest::newRow("disabled text") << QPalette::Disabled << QPalette::Base << QPalette::Text;
}

// The application's palette, which Qt's own window frame and every surface
// outside the window's style sheet use, is dark, and its text reads on it.
void TestAspecto::paleta_oscura_y_legible()
{
    QFETCH(QPalette::ColorGroup, grupo);
    QFETCH(QPalette::ColorRole, fondo);
    QFETCH(QPalette::ColorRole, texto);

    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    servicio.encolar(Respuesta::html(503));
    AppClima ventana;

    const QPalette paleta = QGuiApplication::palette();
    QVERIFY2(paleta.color(QPalette::Window).lightnessF() < 0.15,
             qPrintable(paleta.color(QPalette::Window).name()));
    const double razon = contraste(paleta.color(grupo, fondo), paleta.color(grupo, texto));
    QVERIFY2(razon >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3")
                                          .arg(paleta.color(grupo, texto).name(),
                                               paleta.color(grupo, fondo).name())
                                          .arg(razon)));
}

void TestAspecto::tooltip_dice_la_ultima_actualizacion()
{
    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    servicio.encolar(Respuesta::html(503));
    AppClima ventana;
    QWidget *tarjeta = ventana.findChild<QWidget *>(QStringLiteral("card_widget"));
    QLabel *lbl_estado = etiqueta(ventana, "lbl_estado");
    const QString sin_actualizaciones = QStringLiteral("Sin actualizaciones todavía");
    QCOMPARE(tarjeta->toolTip(), sin_actualizaciones);
    QCOMPARE(lbl_estado->toolTip(), sin_actualizaciones);

    const QString antes = QTime::currentTime().toString(QStringLiteral("HH:mm"));
    QTest::mouseClick(boton_actualizar(ventana), Qt::LeftButton);
    const QString despues = QTime::currentTime().toString(QStringLiteral("HH:mm"));
    QCOMPARE(estado(ventana), ESTADO_ACTUALIZADO);
    const QString ultima = lbl_estado->toolTip();
    QVERIFY2(ultima == QStringLiteral("Última actualización: ") + antes
                 || ultima == QStringLiteral("Última actualización: ") + despues,
             qPrintable(ultima));
    const QString ultima_tarjeta = tarjeta->toolTip();
    QVERIFY2(ultima_tarjeta.startsWith(ultima + u'\n'), qPrintable(ultima_tarjeta));

    // A failed query keeps the time of the last good one.
    servicio.encolar(Respuesta::html(404));
    QTest::mouseClick(boton_actualizar(ventana), Qt::LeftButton);
    QCOMPARE(estado(ventana), ESTADO_ERROR_SERVICIO);
    QCOMPARE(tarjeta->toolTip(), ultima_tarjeta);
    QCOMPARE(lbl_estado->toolTip(), ultima);
}

void TestAspecto::tooltip_de_la_tarjeta_mira_adelante()
{
    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    servicio.encolar(Respuesta::j1());
    AppClima ventana;
    QCOMPARE(estado(ventana), ESTADO_ACTUALIZADO);
    const QString ultima = etiqueta(ventana, "lbl_estado")->toolTip();
    QVERIFY2(ultima.startsWith(QStringLiteral("Última actualización: ")) && !ultima.contains(u'\n'),
             qPrintable(ultima));

    // The sample was observed at 04:30 PM UTC, today or, before 03:30 PM UTC,
    // yesterday; the day changes the local time only when the clocks change.
    const QDateTime ahora = QDateTime::currentDateTimeUtc();
    QStringList observaciones;
    for (const QDate &dia : {ahora.date(), ahora.date().addDays(-1)})
        observaciones << QStringLiteral("Observación del servicio: ")
                             + QDateTime(dia, QTime(16, 30), QTimeZone::utc())
                                   .toLocalTime()
                                   .toString(QStringLiteral("HH:mm"));

    QWidget *tarjeta = ventana.findChild<QWidget *>(QStringLiteral("card_widget"));
    const QStringList lineas = tarjeta->toolTip().split(u'\n');
    QCOMPARE(lineas.size(), 6);
    QCOMPARE(lineas.at(0), ultima);
    // The place the service resolved, also for assistive technology; the
    // details keep the typed city.
    const QString lugar = QStringLiteral(
        "Lugar del servicio: Cordoba, Cordoba Province, Argentina");
    QCOMPARE(lineas.at(1), lugar);
    QCOMPARE(tarjeta->accessibleDescription(), lugar);
    QCOMPARE(tarjeta->accessibleName(), QStringLiteral("Tiempo actual"));
    QVERIFY(etiqueta(ventana, "lbl_detalles")
                ->text()
                .startsWith(QStringLiteral("Location: Cordoba\n")));
    QVERIFY2(observaciones.contains(lineas.at(2)), qPrintable(lineas.at(2)));
    QCOMPARE(lineas.mid(3), QStringList({QStringLiteral("Jueves: 16–28 °C, lluvia 35 %"),
                                         QStringLiteral("Viernes: 17–24 °C, lluvia 80 %"),
                                         QStringLiteral("Sábado: 14–22 °C, lluvia 5 %")}));
}

void TestAspecto::icono_png_en_color_data()
{
    QTest::addColumn<QString>("condicion");

    // One condition for each row of the icon table, and one for none.
    for (const char *condicion : {"Sunny", "Patchy rain nearby", "Thundery outbreaks in nearby",
                                  "Blowing snow", "Overcast", "Mist", "Light sleet"})
        QTest::newRow(condicion) << QString::fromLatin1(condicion);
}

void TestAspecto::icono_png_en_color()
{
    QFETCH(QString, condicion);

    QTemporaryDir carpeta_png;
    QVERIFY(carpeta_png.isValid());
    QCOMPARE(escribir_icono_png(obtener_icono_clima(condicion), QDir(carpeta_png.path())),
             QString());
    QImage imagen;
    QVERIFY(imagen.load(carpeta_png.filePath(ICONO_PNG), "PNG"));
    QVERIFY(imagen.hasAlphaChannel());
    QCOMPARE(imagen.size(), QSize(LADO_ICONO_PNG, LADO_ICONO_PNG));
    imagen = imagen.convertToFormat(QImage::Format_ARGB32);

    // Transparent all around, so the emoji stands whole inside the square;
    // drawn large, and by the colour font: a monochrome glyph would be all
    // the pen's black, where the colour ones (also the grey cloud and fog)
    // are light.
    int opacos = 0;
    int claros = 0;
    for (int y = 0; y < imagen.height(); ++y) {
        for (int x = 0; x < imagen.width(); ++x) {
            const QRgb pixel = imagen.pixel(x, y);
            const bool borde = x == 0 || y == 0 || x == imagen.width() - 1
                               || y == imagen.height() - 1;
            QVERIFY2(!borde || qAlpha(pixel) == 0,
                     qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
            opacos += qAlpha(pixel) > 0 ? 1 : 0;
            claros += qAlpha(pixel) == 255 && QColor(pixel).lightness() > 96 ? 1 : 0;
        }
    }
    const int area = imagen.width() * imagen.height();
    QVERIFY2(opacos > area / 8, qPrintable(QString::number(opacos)));
    QVERIFY2(claros > area / 16, qPrintable(QString::number(claros)));
}

void TestAspecto::icono_guardado_entre_corridas()
{
    QTemporaryDir guardados;
    QVERIFY(guardados.isValid());
    const QDir carpeta_guardados(guardados.path());
    const QString sol = obtener_icono_clima(QStringLiteral("Sunny"));
    const QString nube = obtener_icono_clima(QStringLiteral("Overcast"));
    const QByteArray sol_dibujado = png_rapido(dibujar_icono(sol));
    const QString ruta_sol = ruta_icono_guardado(sol, LADO_ICONO_PNG, guardados.path());
#ifdef Q_OS_WIN
    QVERIFY(ruta_sol.isEmpty()); // without the font's file, never kept
    QCOMPARE(icono_png_guardado(sol, guardados.path()), sol_dibujado);
    QVERIFY(carpeta_guardados.isEmpty());
#else
    const auto escribir = [](const QString &ruta, const QByteArray &bytes) {
        QFile archivo(ruta);
        return archivo.open(QIODevice::WriteOnly) && archivo.write(bytes) == bytes.size();
    };
    const auto leer = [](const QString &ruta) {
        QFile archivo(ruta);
        return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
    };

    // Drawn once and kept, as it was drawn.
    QCOMPARE(icono_png_guardado(sol, guardados.path()), sol_dibujado);
    QCOMPARE(carpeta_guardados.entryList(QDir::Files), {QFileInfo(ruta_sol).fileName()});
    QCOMPARE(leer(ruta_sol), sol_dibujado);

    // Another emoji is another file, drawn on its own.
    const QByteArray nube_dibujado = icono_png_guardado(nube, guardados.path());
    QVERIFY(nube_dibujado != sol_dibujado);
    QCOMPARE(carpeta_guardados.entryList(QDir::Files).size(), 2);

    // What is kept is what a later run takes, unless it is cut short.
    QVERIFY(escribir(ruta_sol, nube_dibujado));
    QCOMPARE(icono_png_guardado(sol, guardados.path()), nube_dibujado);
    QVERIFY(escribir(ruta_sol, sol_dibujado.left(sol_dibujado.size() - 1)));
    QCOMPARE(icono_png_guardado(sol, guardados.path()), sol_dibujado);
    QCOMPARE(leer(ruta_sol), sol_dibujado);
#endif
}

QTEST_MAIN(TestAspecto)
#include "tst_aspecto.moc"
