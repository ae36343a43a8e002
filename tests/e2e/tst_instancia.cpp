// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// One copy of the real program per working folder, on its own X server
// against the local HTTPS service: a second start in a folder where Clima runs
// brings that window to the front and leaves without a request or a write.
#include "ajustes_prueba.h"
#include "programa_real.h"
#include "servicio_prueba.h"

#include "instancia/ruta_cerrojo.h"

#include <QDir>
#include <QTest>

class TestInstancia : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void segunda_en_la_misma_carpeta_trae_la_ventana();
    void segunda_con_id_de_arranque_lo_usa();
    void dos_arranques_a_la_vez_dejan_una_ventana();
    void pedida_durante_la_primera_consulta();
    void copia_matada_no_impide_arrancar();
    void cerrojo_que_nombra_otra_copia();

private:
    QString carpeta_nueva();

    EscritorioPrueba escritorio;
    ServicioPrueba servicio;
    QTemporaryDir trabajo;
    int carpetas = 0;
};

void TestInstancia::initTestCase()
{
    if (const QString motivo = sin_montaje_privado(); !motivo.isEmpty())
        QSKIP(qPrintable(motivo));
    QVERIFY2(escritorio.arrancar(), "Xvfb did not start");
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    QVERIFY(trabajo.isValid());
    publicar_plazos(PLAZOS_HOLGADOS);
}

void TestInstancia::init()
{
    servicio.olvidar_peticiones();
}

QString TestInstancia::carpeta_nueva()
{
    const QString nombre = QString::number(++carpetas);
    QDir(trabajo.path()).mkpath(nombre);
    return QDir(trabajo.path()).filePath(nombre);
}

void TestInstancia::segunda_en_la_misma_carpeta_trae_la_ventana()
{
    const QString uno = carpeta_nueva();
    const QString dos = carpeta_nueva();
    // Copies in two folders both run; each window is mapped once its first
    // update is written, on top of the ones before it.
    Copia a(uno, escritorio);
    QVERIFY2(a.ventana_arriba(), qPrintable(a.diagnostico()));
    Copia b(dos, escritorio);
    QVERIFY2(b.ventana_arriba(), qPrintable(b.diagnostico()));
    QVERIFY2(a.corre() && b.corre(), qPrintable(a.diagnostico() + b.diagnostico()));
    QCOMPARE(servicio.peticiones().size(), 2);
    const auto archivos_uno = leer_archivos(uno);
    QVERIFY(!archivos_uno.value(QStringLiteral("humedad.txt")).isEmpty());

    // Each second start brings its folder's window to the front: alternate.
    const struct
    {
        const char *que;
        const QString &carpeta;
        Copia &duena;
    } pasos[] = {{"again in the first folder", uno, a},
                 {"again in the second folder", dos, b},
                 {"in the first folder once more", uno, a}};
    for (const auto &paso : pasos) {
        Copia segunda(paso.carpeta, escritorio);
        QVERIFY2(segunda.salio_bien(), qPrintable(paso.que + segunda.diagnostico()));
        const QByteArray esperado = paso.duena.pid() + ' ' + paso.duena.pid();
        QTRY_COMPARE_WITH_TIMEOUT(escritorio.al_frente(), esperado, 60'000);
        QVERIFY2(a.corre() && b.corre(), paso.que);
        QCOMPARE(servicio.peticiones().size(), 2);
    }
    QCOMPARE(leer_archivos(uno), archivos_uno);

    // Closing lets the next start in that folder run as the first.
    QCOMPARE(escritorio.cerrar_ventanas(), 0);
    a.cerrar();
    QVERIFY2(a.salio_bien(), qPrintable(a.diagnostico()));
    QVERIFY2(b.salio_bien(), qPrintable(b.diagnostico()));
    Copia despues(uno, escritorio);
    QVERIFY2(despues.ventana_arriba(), qPrintable(despues.diagnostico()));
    QCOMPARE(servicio.peticiones().size(), 3);
    despues.cerrar();
    QVERIFY2(despues.salio_bien(), qPrintable(despues.diagnostico()));
}

// A second start that its launcher gave a startup id (X11) has the running
// copy ask the window manager to activate its window with the launch's time,
// which focus-stealing prevention weighs, and end the launch's busy feedback.
void TestInstancia::segunda_con_id_de_arranque_lo_usa()
{
    const QString carpeta = carpeta_nueva();
    Copia primera(carpeta, escritorio);
    QVERIFY2(primera.ventana_arriba(), qPrintable(primera.diagnostico()));

    QProcess oyente;
    oyente.setProcessEnvironment(escritorio.entorno());
    oyente.start(QStringLiteral(MENSAJES_RAIZ), {QStringLiteral("2")});
    QVERIFY(oyente.waitForReadyRead(30'000));
    QCOMPARE(oyente.readLine().trimmed(), QByteArray("listo"));

    const QByteArray id = "lanzador-equipo.example.org-clima-17_TIME4242";
    qputenv("DESKTOP_STARTUP_ID", id);
    Copia segunda(carpeta, escritorio);
    qunsetenv("DESKTOP_STARTUP_ID");
    QVERIFY2(segunda.salio_bien(), qPrintable(segunda.diagnostico()));

    QVERIFY(QTest::qWaitFor([&] { return oyente.state() == QProcess::NotRunning; }, 30'000));
    QCOMPARE(oyente.exitCode(), 0);
    const QList<QByteArray> mensajes = oyente.readAll().trimmed().split('\n');
    QVERIFY2(mensajes.contains("activar 1 4242"), mensajes.join('|').constData());
    QVERIFY2(mensajes.contains("arranque remove: ID=\"" + id + '"'),
             mensajes.join('|').constData());
}

void TestInstancia::dos_arranques_a_la_vez_dejan_una_ventana()
{
    const QString carpeta = carpeta_nueva();
    Copia una(carpeta, escritorio);
    Copia otra(carpeta, escritorio);
    // One of them leaves at once; the other opens its window.
    QTRY_VERIFY_WITH_TIMEOUT(!una.corre() || !otra.corre(), 60'000);
    Copia &queda = una.corre() ? una : otra;
    Copia &se_va = una.corre() ? otra : una;
    QVERIFY2(se_va.salio_bien(), qPrintable(se_va.diagnostico()));
    QVERIFY2(queda.ventana_arriba(), qPrintable(queda.diagnostico()));
    QCOMPARE(servicio.peticiones().size(), 1);
    queda.cerrar();
    QVERIFY2(queda.salio_bien(), qPrintable(queda.diagnostico()));
}

// A second start while the first query still waits (the window shown early,
// before the window listens for requests) is kept, and honoured once it does.
void TestInstancia::pedida_durante_la_primera_consulta()
{
    const QString lenta = carpeta_nueva();
    const QString otra = carpeta_nueva();
    Copia delante(otra, escritorio);
    QVERIFY2(delante.ventana_arriba(), qPrintable(delante.diagnostico()));
    // Seconds more than the steps below take, well within the program's
    // wait for data.
    Respuesta tardia = Respuesta::j1();
    tardia.retraso_ms = 8'000;
    servicio.encolar(tardia);
    Copia consultando(lenta, escritorio);
    QVERIFY2(consultando.ventana_arriba(), qPrintable(consultando.diagnostico()));
    // The other window back on top, then a start in the slow one's folder
    // while its query waits.
    {
        Copia segunda(otra, escritorio);
        QVERIFY2(segunda.salio_bien(), qPrintable(segunda.diagnostico()));
    }
    QTRY_COMPARE_WITH_TIMEOUT(escritorio.al_frente(), delante.pid() + ' ' + delante.pid(), 60'000);
    Copia segunda(lenta, escritorio);
    QVERIFY2(segunda.salio_bien(), qPrintable(segunda.diagnostico()));
    QTRY_COMPARE_WITH_TIMEOUT(escritorio.al_frente(), consultando.pid() + ' ' + consultando.pid(),
                              60'000);
    QVERIFY(!leer_archivos(lenta).value(QStringLiteral("humedad.txt")).isEmpty());
    QCOMPARE(servicio.peticiones().size(), 2);
    QVERIFY(delante.cerrar() && consultando.cerrar());
}

void TestInstancia::copia_matada_no_impide_arrancar()
{
    const QString carpeta = carpeta_nueva();
    {
        Copia matada(carpeta, escritorio);
        QVERIFY2(matada.ventana_arriba(), qPrintable(matada.diagnostico()));
        matada.proceso.kill();
        QVERIFY(matada.proceso.waitForFinished(30'000));
    }
    QVERIFY(!QDir(escritorio.carpeta_ejecucion()).entryList(QDir::Files | QDir::System).isEmpty());

    Copia siguiente(carpeta, escritorio);
    QVERIFY2(siguiente.ventana_arriba(), qPrintable(siguiente.diagnostico()));
    QCOMPARE(servicio.peticiones().size(), 2);
    siguiente.cerrar();
    QVERIFY2(siguiente.salio_bien(), qPrintable(siguiente.diagnostico()));
}

// A copy killed, its id since taken by a Clima running in another folder: the
// lock it left names a live Clima, yet no one holds it. The next start there
// opens its window, and the other copy runs on, untouched.
void TestInstancia::cerrojo_que_nombra_otra_copia()
{
    const QString viva = carpeta_nueva();
    const QString dejada = carpeta_nueva();
    Copia otra(viva, escritorio);
    QVERIFY2(otra.ventana_arriba(), qPrintable(otra.diagnostico()));
    const QDir ejecucion(escritorio.carpeta_ejecucion());
    const auto cerrojo_de = [&ejecucion](const QString &carpeta) {
        return ejecucion.filePath(nombre_cerrojo(QDir(carpeta).canonicalPath())
                                  + QStringLiteral(".lock"));
    };
    QVERIFY(QFile::copy(cerrojo_de(viva), cerrojo_de(dejada)));

    Copia siguiente(dejada, escritorio);
    QVERIFY2(siguiente.ventana_arriba(), qPrintable(siguiente.diagnostico()));
    QVERIFY(otra.corre());
    QCOMPARE(servicio.peticiones().size(), 2);
    QVERIFY(siguiente.cerrar() && otra.cerrar());
}

QTEST_GUILESS_MAIN(TestInstancia)
#include "tst_instancia.moc"
