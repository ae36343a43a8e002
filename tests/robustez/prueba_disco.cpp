// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// Writing the report and settings files when the disk itself fails: a full
// disk, no room for the temporary file, a read-only file system. Whatever
// happens, each file holds its old content or the complete new one.

#include "disco_pequeno.h"

#include "comun/archivo.h"
#include "settings/config.h"
#include "weather/archivos_reporte.h"

#include <QFile>
#include <QTest>

#include <cerrno>

namespace {

const QByteArray VIEJO = "contenido anterior";

// Prepares the old file with a plain QFile, independently of escribir_archivo(), the function
// under test. The file is closed on return, so its page is already taken when the free pages are
// counted afterwards.
bool escribir_directo(const QString &ruta, const QByteArray &bytes)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::WriteOnly) && archivo.write(bytes) == bytes.size();
}

// A file that cannot be opened gives a text of its own, so that it is not mistaken for an empty
// one.
QByteArray leer(const QString &ruta)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray("(no se pudo leer)");
}

// Fills just the members that contenido_de() uses. An "x" is one byte in UTF-8, so the number of
// characters is also the number of bytes.
DatosClima datos_con_pagina_de(qint64 bytes_detalles)
{
    DatosClima datos;
    datos.temp = QStringLiteral("23");
    datos.humidity = QStringLiteral("65");
    datos.contenido_texto = QString(bytes_detalles, u'x');
    return datos;
}

// The bytes a finished report file must hold. Any name other than the first two is taken for the
// humidity file.
QByteArray contenido_de(const QString &nombre, const DatosClima &datos)
{
    if (nombre == CLIMA_HTML)
        return texto_para_disco(pagina_html(datos.contenido_texto));
    if (nombre == TEMP_FILE)
        return texto_para_disco(datos.temp + QString::fromUtf8("°C"));
    return texto_para_disco(datos.humidity + u'%');
}

// In the order in which the report is expected to write them: reporte_en_disco_lleno() takes the
// files before the failing one as new and the rest as untouched.
const QStringList REPORTES{CLIMA_HTML, TEMP_FILE, HUM_FILE};

// Every entry of the folder but . and .., in name order: a leftover temporary
// file shows up here.
QStringList entradas(const QDir &carpeta)
{
    return carpeta.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                             QDir::Name);
}

QStringList ordenados(QStringList nombres)
{
    nombres.sort();
    return nombres;
}

} // namespace

// The tests share one sequence: mount a fresh disk, write the old files, take away the space or
// the right to write, call the function under test, then look at the error and the folder. The old
// files come first because they need room themselves. Without a mounted disk a test is skipped.
class PruebaDisco : public QObject
{
    Q_OBJECT

private slots:
    void disco_lleno_conserva_el_archivo_data();
    void disco_lleno_conserva_el_archivo();
    void reporte_en_disco_lleno_data();
    void reporte_en_disco_lleno();
    void sin_lugar_para_el_temporal_data();
    void sin_lugar_para_el_temporal();
};

// "libres" counts free pages once the old file exists, and "cabe" says whether the new content
// fits in them while the old file still takes its own.
void PruebaDisco::disco_lleno_conserva_el_archivo_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<int>("libres");
    QTest::addColumn<bool>("cabe");

    const qint64 pagina = DiscoPequeno::pagina();
    const QRect geometria(200, 200, 500, 750);
    QTest::newRow("config en un disco sin una página libre")
        << CONFIG_FILE << config_json(QStringLiteral("Córdoba"), geometria) << 0 << false;
    // Three pages of text plus the JSON around it, against two free pages.
    QTest::newRow("config más grande que el espacio libre")
        << CONFIG_FILE << config_json(QString(3 * pagina, u'x'), geometria) << 2 << false;
    // Between the free space and the whole disk: a buffered QSaveFile accepts
    // this and commits the pages that fitted.
    QTest::newRow("clima.html más grande que el espacio libre")
        << CLIMA_HTML << texto_para_disco(pagina_html(QString(3 * pagina / 2, u'ñ'))) << 3 << false;
    // Space is handed out in whole pages, so one byte more than a page needs two; the next row
    // takes exactly one and fits.
    QTest::newRow("un byte más que el espacio libre")
        << TEMP_FILE << QByteArray(pagina + 1, '1') << 1 << false;
    QTest::newRow("justo lo que queda libre") << HUM_FILE << QByteArray(pagina, '6') << 1 << true;
}

void PruebaDisco::disco_lleno_conserva_el_archivo()
{
    QFETCH(QString, nombre);
    QFETCH(QByteArray, contenido);
    QFETCH(int, libres);
    QFETCH(bool, cabe);

    DiscoPequeno disco;
    if (!disco.montado())
        QSKIP(qPrintable(disco.error()));
    const QString ruta = disco.ruta(nombre);
    QVERIFY(escribir_directo(ruta, VIEJO));
    QVERIFY(disco.dejar_libres(libres));
    // Checks the row itself: with pages of 4096 bytes and one free, 4097 bytes must be marked as
    // not fitting and 4096 as fitting.
    QCOMPARE(contenido.size() <= libres * DiscoPequeno::pagina(), cabe);

    const QString error = escribir_archivo(ruta, contenido);

    if (cabe) {
        QCOMPARE(error, QString());
        QCOMPARE(leer(ruta), contenido);
    } else {
        QVERIFY2(error.startsWith(ruta), qPrintable(error));
        // The expected reason comes from the system's own text for ENOSPC, so the check does not
        // depend on the language of the messages.
        QVERIFY2(error.contains(qt_error_string(ENOSPC)), qPrintable(error));
        QCOMPARE(leer(ruta), VIEJO);
    }
    // Just the target and the filler may remain, after a failure as after a success; a forgotten
    // temporary file would be a third entry.
    QCOMPARE(entradas(disco.carpeta()), ordenados({nombre, DiscoPequeno::RELLENO}));
}

void PruebaDisco::reporte_en_disco_lleno_data()
{
    QTest::addColumn<QStringList>("previos");
    QTest::addColumn<int>("libres");
    QTest::addColumn<QString>("falla");

    // The page takes two pages of the disk, each text file one. An old file's
    // page comes free once the new one has replaced it.
    QTest::newRow("lleno ya en clima.html") << REPORTES << 0 << CLIMA_HTML;
    // clima.html uses up the two free pages and replaces no old file, so nothing comes free for
    // temperatura.txt. In the next row three pages are enough for both, and humedad.txt is the one
    // left without room.
    QTest::newRow("lleno en temperatura.txt") << QStringList{TEMP_FILE, HUM_FILE} << 2 << TEMP_FILE;
    QTest::newRow("lleno en humedad.txt") << QStringList{HUM_FILE} << 3 << HUM_FILE;
}

void PruebaDisco::reporte_en_disco_lleno()
{
    QFETCH(QStringList, previos);
    QFETCH(int, libres);
    QFETCH(QString, falla);

    DiscoPequeno disco;
    if (!disco.montado())
        QSKIP(qPrintable(disco.error()));
    for (const QString &nombre : previos)
        QVERIFY(escribir_directo(disco.ruta(nombre), VIEJO));
    QVERIFY(disco.dejar_libres(libres));
    // One character more than a page, so the HTML file cannot fit in a single page.
    const DatosClima datos = datos_con_pagina_de(DiscoPequeno::pagina() + 1);

    const QString error = escribir_archivos_reporte(datos, disco.carpeta());

    QVERIFY2(error.startsWith(disco.ruta(falla)), qPrintable(error));
    QVERIFY2(error.contains(qt_error_string(ENOSPC)), qPrintable(error));
    // Files before the failing one hold the new content, and the failing one and those after it
    // are as they were. With temperatura.txt failing, clima.html is new while both text files
    // still hold VIEJO.
    for (qsizetype i = 0; i < REPORTES.size(); ++i) {
        const QString &nombre = REPORTES.at(i);
        const QString ruta = disco.ruta(nombre);
        if (i < REPORTES.indexOf(falla))
            QCOMPARE(leer(ruta), contenido_de(nombre, datos));
        else if (previos.contains(nombre))
            QCOMPARE(leer(ruta), VIEJO);
        else
            QVERIFY2(!QFile::exists(ruta), qPrintable(nombre));
    }
}

void PruebaDisco::sin_lugar_para_el_temporal_data()
{
    QTest::addColumn<QString>("opciones");
    QTest::addColumn<bool>("solo_lectura");

    // Two inodes: the root folder and the old file.
    QTest::newRow("sin inodos libres") << QStringLiteral("size=16k,nr_inodes=2") << false;
    QTest::newRow("sistema de archivos de solo lectura") << QStringLiteral("size=16k") << true;
}

void PruebaDisco::sin_lugar_para_el_temporal()
{
    QFETCH(QString, opciones);
    QFETCH(bool, solo_lectura);

    DiscoPequeno disco(opciones);
    if (!disco.montado())
        QSKIP(qPrintable(disco.error()));
    const QString ruta = disco.ruta(CONFIG_FILE);
    // Has to come before the change to read-only, after which the old file could not be created.
    QVERIFY(escribir_directo(ruta, VIEJO));
    if (solo_lectura)
        QVERIFY(disco.volver_solo_lectura());

    const QString error = escribir_archivo(
        ruta, config_json(QStringLiteral("Cordoba"), QRect(200, 200, 500, 750)));

    // The two rows fail for different reasons, so the message is checked for the path and not for
    // one particular cause.
    QVERIFY2(error.contains(ruta), qPrintable(error));
    QCOMPARE(leer(ruta), VIEJO);
    // The filler is not listed here, since this test never calls dejar_libres().
    QCOMPARE(entradas(disco.carpeta()), QStringList{CONFIG_FILE});
}

QTEST_GUILESS_MAIN(PruebaDisco)
#include "prueba_disco.moc"
