// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// The real program's command line: --help and --version answer without a
// display; they and anything that is no option end the program at once, with
// no window, no request and no file. Qt's own options start it as usual.
// Without a display it says so in a line of its own.
#include "ajustes_prueba.h"
#include "programa_real.h"
#include "servicio_prueba.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(Pantalla)

namespace {

const QString AYUDA = QStringLiteral("\\AUso: clima .*-h, --help.*-v, --version.*-platform.*\\z");
const QString VERSION = QRegularExpression::anchoredPattern(
    QRegularExpression::escape(QStringLiteral("Clima " CLIMA_VERSION "\n")));
const QString NADA = QStringLiteral("\\A\\z");

// `texto` matches `patron`, across lines.
bool encaja(const QByteArray &texto, const QString &patron)
{
    return QRegularExpression(patron, QRegularExpression::DotMatchesEverythingOption)
        .match(QString::fromUtf8(texto))
        .hasMatch();
}

// Every name in `carpeta`, hidden ones too.
QString contenido(const QString &carpeta)
{
    return QDir(carpeta)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
        .join(u' ');
}

// humedad.txt is the last of the three files of an update.
bool actualizado(const QString &carpeta)
{
    return leer_archivos(carpeta).value(QStringLiteral("humedad.txt")) == "65%";
}

} // namespace

class TestOpciones : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void termina_sin_ventana_data();
    void termina_sin_ventana();
    void opciones_de_qt_arrancan_la_ventana_data();
    void opciones_de_qt_arrancan_la_ventana();
    void sin_pantalla_lo_dice_data();
    void sin_pantalla_lo_dice();

private:
    EscritorioPrueba escritorio;
    ServicioPrueba servicio;
};

void TestOpciones::initTestCase()
{
    if (const QString motivo = sin_montaje_privado(); !motivo.isEmpty())
        QSKIP(qPrintable(motivo));
    QVERIFY2(escritorio.arrancar(), "Xvfb did not start");
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    publicar_plazos(PLAZOS_HOLGADOS);
}

void TestOpciones::init()
{
    servicio.olvidar_peticiones();
}

void TestOpciones::termina_sin_ventana_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("estado");
    QTest::addColumn<QString>("salida");
    QTest::addColumn<QString>("errores");

    const QString desconocida = QStringLiteral("\\Aclima: opción desconocida: %1\n.*--help");
    const QString de_mas = QStringLiteral("\\Aclima: argumento no esperado: %1\n.*--help");
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0 << AYUDA << NADA;
    QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << 0 << AYUDA << NADA;
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << 0 << VERSION << NADA;
    QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << 0 << VERSION << NADA;
    QTest::newRow("--version after a Qt option")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("xcb"),
                       QStringLiteral("--version")}
        << 0 << VERSION << NADA;
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--ciudad=Madrid")} << 1 << NADA
                                    << desconocida.arg(QStringLiteral("--ciudad=Madrid"));
    QTest::newRow("unknown option beside --help")
        << QStringList{QStringLiteral("--help"), QStringLiteral("-x")} << 1 << NADA
        << desconocida.arg(QStringLiteral("-x"));
    QTest::newRow("stray argument") << QStringList{QStringLiteral("Madrid")} << 1 << NADA
                                    << de_mas.arg(QStringLiteral("Madrid"));
    QTest::newRow("Qt option without its value")
        << QStringList{QStringLiteral("-platform")} << 1 << NADA
        << QStringLiteral("\\Aclima: .*-platform.*--help");
    // Qt takes -display only on X11: offscreen leaves it in the arguments.
    QTest::newRow("X11 option on another platform")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen"),
                       QStringLiteral("-display"), QStringLiteral(":0")}
        << 1 << NADA << de_mas.arg(QStringLiteral("-display"));
}

void TestOpciones::termina_sin_ventana()
{
    QFETCH(QStringList, argumentos);
    QFETCH(int, estado);
    QFETCH(QString, salida);
    QFETCH(QString, errores);

    // With no display at all, as over ssh, and where a window could open.
    for (const Pantalla pantalla : {Pantalla::Ninguna, Pantalla::Xvfb}) {
        QTemporaryDir carpeta;
        QVERIFY(carpeta.isValid());
        Copia clima(carpeta.path(), escritorio, argumentos, pantalla);
        const QString donde = pantalla == Pantalla::Ninguna ? QStringLiteral("no display: ")
                                                            : QStringLiteral("on Xvfb: ");
        QVERIFY2(clima.termino(30'000), qPrintable(donde + clima.diagnostico()));
        QVERIFY2(clima.proceso.exitStatus() == QProcess::NormalExit
                     && clima.proceso.exitCode() == estado,
                 qPrintable(donde + clima.diagnostico()));
        QVERIFY2(encaja(clima.salida_estandar(), salida), qPrintable(donde + clima.diagnostico()));
        QVERIFY2(encaja(clima.errores_estandar(), errores),
                 qPrintable(donde + clima.diagnostico()));
        QVERIFY2(contenido(carpeta.path()).isEmpty(),
                 qPrintable(donde + contenido(carpeta.path())));
    }
    QCOMPARE(servicio.peticiones().size(), 0);
}

void TestOpciones::opciones_de_qt_arrancan_la_ventana_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<Pantalla>("pantalla");

    QTest::newRow("-platform offscreen, no display")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen")}
        << Pantalla::Ninguna;
    // Taken by Qt's X11 platform, not by QApplication itself.
    QTest::newRow("-display, no DISPLAY")
        << QStringList{QStringLiteral("-display"), escritorio.pantalla()} << Pantalla::Ninguna;
    QTest::newRow("-style, -reverse, a title that reads --help")
        << QStringList{QStringLiteral("-style"), QStringLiteral("Fusion"),
                       QStringLiteral("-reverse"), QStringLiteral("-qwindowtitle"),
                       QStringLiteral("--help")}
        << Pantalla::Xvfb;
}

void TestOpciones::opciones_de_qt_arrancan_la_ventana()
{
    QFETCH(QStringList, argumentos);
    QFETCH(Pantalla, pantalla);

    QTemporaryDir carpeta;
    QVERIFY(carpeta.isValid());
    Copia clima(carpeta.path(), escritorio, argumentos, pantalla);
    // The window is built once the first update is written: wait for both.
    QTRY_VERIFY2_WITH_TIMEOUT(!clima.corre() || actualizado(carpeta.path()),
                              qPrintable(clima.diagnostico()), 60'000);
    QVERIFY2(clima.corre(), qPrintable(clima.diagnostico()));
    QCOMPARE(servicio.peticiones().size(), 1);
    QCOMPARE(clima.salida_estandar(), QByteArray());
}

void TestOpciones::sin_pantalla_lo_dice_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("errores");

    const QString linea = QStringLiteral(
        "clima: no hay pantalla: la ventana necesita una sesión gráfica \\(X11 o Wayland\\)\n\\z");
    // Nothing names a display: the program's line alone, before Qt tries.
    QTest::newRow("no display at all") << QStringList() << QStringLiteral("\\A") + linea;
    // A display named but not there: Qt's own warnings, then the line.
    QTest::newRow("a display that is not there")
        << QStringList{QStringLiteral("-display"), QStringLiteral(":65535")}
        << QStringLiteral("\\Aqt\\.qpa\\..*\n") + linea;
}

void TestOpciones::sin_pantalla_lo_dice()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QString, errores);

    QTemporaryDir carpeta;
    QVERIFY(carpeta.isValid());
    Copia clima(carpeta.path(), escritorio, argumentos, Pantalla::Ninguna);
    QVERIFY2(clima.termino(30'000), qPrintable(clima.diagnostico()));
    QVERIFY2(clima.proceso.exitStatus() == QProcess::NormalExit && clima.proceso.exitCode() == 1,
             qPrintable(clima.diagnostico()));
    QVERIFY2(encaja(clima.errores_estandar(), errores), qPrintable(clima.diagnostico()));
    QCOMPARE(clima.salida_estandar(), QByteArray());
    QVERIFY2(contenido(carpeta.path()).isEmpty(), qPrintable(contenido(carpeta.path())));
    QCOMPARE(servicio.peticiones().size(), 0);
}

QTEST_GUILESS_MAIN(TestOpciones)
#include "tst_opciones.moc"
