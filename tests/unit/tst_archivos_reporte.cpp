// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "weather/archivos_reporte.h"

#include "fin_de_linea.h"
#include "pagina_esperada.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Checks the page that pagina_html builds and the three files that escribir_archivos_reporte puts
// in a folder. The same weather text goes into the input data and, escaped, into the expected
// page. Each test that writes files has its own temporary folder and compares the bytes read back
// from it. The function answers with an empty string on success, and otherwise with a text that
// begins with the path that failed. The failure tests rest on a fixed writing order: CLIMA_HTML,
// TEMP_FILE, HUM_FILE.
const QString DETALLES = QStringLiteral("Location: Tom & jerry\n"
                                        "Condition: Sunny\n"
                                        "Temperature: 23°C\n"
                                        "Feels Like: 25°C\n"
                                        "Dew Point: 16°C\n"
                                        "Humidity: 65%\n"
                                        "Wind: 13 km/h (NNE)\n"
                                        "Visibility: 10 km\n"
                                        "Barometer: 1016 mb\n"
                                        "UV Index: 5\n"
                                        "Sunrise: 07:41 AM\n"
                                        "Sunset: 06:01 PM");

// Works on a copy of DETALLES, which must stay defined above this line because both are
// initialised in order of definition. The one character that needs escaping is replaced by hand,
// so the expectation does not depend on the escaping under test.
const QByteArray PAGINA = pagina_esperada(
    QString(DETALLES).replace(QStringLiteral("Tom & jerry"), QStringLiteral("Tom &amp; jerry")));

// The literal is split because a hexadecimal escape takes every hex digit that follows, and C is
// one. The result is five bytes: 2, 3, the two of the degree sign in UTF-8, and C.
const QByteArray TEMPERATURA = "23\xC2\xB0"
                               "C";
const QByteArray HUMEDAD = "65%";
// Longer than the 5 bytes of TEMPERATURA and the 3 of HUMEDAD, so a file overwritten without being
// truncated would keep a tail and fail the comparison.
const QByteArray VIEJO = "contenido anterior, más largo que el nuevo\n";

// The values carry no unit; the expected files hold 23°C and 65%, so the writing code has to add
// them.
DatosClima datos_de_prueba()
{
    DatosClima datos;
    datos.temp = QStringLiteral("23");
    datos.humidity = QStringLiteral("65");
    datos.contenido_texto = DETALLES;
    return datos;
}

// Any name other than the first two gets the humidity, so another report file would need its own
// branch. Only the page goes through con_fin_de_linea; the two values have no line ending.
QByteArray contenido_nuevo(const QString &nombre)
{
    if (nombre == CLIMA_HTML)
        return con_fin_de_linea(PAGINA);
    return nombre == TEMP_FILE ? TEMPERATURA : HUMEDAD;
}

// Reads without text mode, so line endings arrive as they are on disk. The marker returned on
// failure keeps an unreadable file from passing for an empty one.
QByteArray leer(const QString &ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return "(no se pudo leer)";
    return archivo.readAll();
}

// A short write counts as a failure too. The file closes on return, so the bytes are there for the
// code that runs next.
bool escribir(const QString &ruta, const QByteArray &bytes)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::WriteOnly) && archivo.write(bytes) == bytes.size();
}

// Hidden and system entries are included so that a leftover temporary file shows up, and sorting
// by name lets the result be compared with a fixed list.
QStringList entradas(const QDir &carpeta)
{
    return carpeta.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDir::Name);
}

} // namespace

class TstArchivosReporte : public QObject
{
    Q_OBJECT

private slots:
    void pagina_completa();
    void pagina_escapada_data();
    void pagina_escapada();
    void archivos_escritos();
    void archivo_bloqueado_data();
    void archivo_bloqueado();
    void carpeta_desaparecida();
    void reescribe_valores_iguales();
};

// Compares the page in memory, hence PAGINA without the con_fin_de_linea that the file on disk
// needs.
void TstArchivosReporte::pagina_completa()
{
    QCOMPARE(pagina_html(DETALLES).toUtf8(), PAGINA);
}

void TstArchivosReporte::pagina_escapada_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("en_pagina");

    QTest::newRow("ampersand") << "Location: Tom & jerry"
                               << "Location: Tom &amp; jerry";
    // The ampersand has to be escaped first: done after the less-than sign, it would turn &lt;
    // into &amp;lt;.
    QTest::newRow("less and greater") << "a < b > c"
                                      << "a &lt; b &gt; c";
    QTest::newRow("closing tag") << "</pre><script>"
                                 << "&lt;/pre&gt;&lt;script&gt;";
    QTest::newRow("reference not kept") << "&amp; &#60;"
                                        << "&amp;amp; &amp;#60;";
    QTest::newRow("quotes stay") << "\"Sunny\" 'hot'"
                                 << "\"Sunny\" 'hot'";
    QTest::newRow("non-ASCII stays") << "Córdoba 23°C 🌧️"
                                     << "Córdoba 23°C 🌧️";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("markup, controls and marks")
        << QStringLiteral("<b>x</b> & <script>alert('&amp;')</script> ") + QChar(0)
               + QStringLiteral("\a\t\r\n\u202E\uFEFF</pre>")
        << QStringLiteral(
               "&lt;b&gt;x&lt;/b&gt; &amp; &lt;script&gt;alert('&amp;amp;')&lt;/script&gt; ")
               + QChar(0) + QStringLiteral("\a\t\r\n\u202E\uFEFF&lt;/pre&gt;");
    // Half a surrogate pair has no valid UTF-8 form, so pagina_escapada compares strings and not
    // bytes, or this character would be replaced on the way.
    const QString sustituto_suelto = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b");
    QTest::newRow("lone surrogate") << sustituto_suelto << sustituto_suelto;
}

void TstArchivosReporte::pagina_escapada()
{
    QFETCH(QString, texto);
    QFETCH(QString, en_pagina);

    const QString pagina = pagina_html(texto);
    const QString abre = QStringLiteral("\n<pre>");
    const QString cierra = QStringLiteral("</pre>\n</body>\n</html>");
    // If the opening is absent, indexOf gives -1 and inicio becomes 5, one less than the 6
    // characters of abre, which the next check catches.
    const qsizetype inicio = pagina.indexOf(abre) + abre.size();
    QVERIFY(inicio >= abre.size());
    QVERIFY(pagina.endsWith(cierra));
    QCOMPARE(pagina.mid(inicio, pagina.size() - cierra.size() - inicio), en_pagina);
}

void TstArchivosReporte::archivos_escritos()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QDir carpeta(tmp.path());

    QCOMPARE(escribir_archivos_reporte(datos_de_prueba(), carpeta), QString());
    QCOMPARE(leer(carpeta.filePath(CLIMA_HTML)), con_fin_de_linea(PAGINA));
    QCOMPARE(leer(carpeta.filePath(TEMP_FILE)), TEMPERATURA);
    QCOMPARE(leer(carpeta.filePath(HUM_FILE)), HUMEDAD);
    QCOMPARE(entradas(carpeta), QStringList({CLIMA_HTML, HUM_FILE, TEMP_FILE}));
}

// Each row splits the other two files by the writing order: nuevos come before the blocked one,
// viejos after it.
void TstArchivosReporte::archivo_bloqueado_data()
{
    QTest::addColumn<QString>("bloqueado");
    QTest::addColumn<QStringList>("nuevos");
    QTest::addColumn<QStringList>("viejos");

    QTest::newRow("clima.html") << CLIMA_HTML << QStringList()
                                << QStringList({TEMP_FILE, HUM_FILE});
    QTest::newRow("temperatura.txt")
        << TEMP_FILE << QStringList({CLIMA_HTML}) << QStringList({HUM_FILE});
    QTest::newRow("humedad.txt") << HUM_FILE << QStringList({CLIMA_HTML, TEMP_FILE})
                                 << QStringList();
}

// A directory where a file should be stops the sequence there: the files
// before it are new, the files after it keep their old content, and nothing
// is left behind, beside the files or inside the directory.
void TstArchivosReporte::archivo_bloqueado()
{
    QFETCH(QString, bloqueado);
    QFETCH(QStringList, nuevos);
    QFETCH(QStringList, viejos);

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QDir carpeta(tmp.path());
    for (const QString &nombre : nuevos + viejos)
        QVERIFY(escribir(carpeta.filePath(nombre), VIEJO));
    QVERIFY(carpeta.mkdir(bloqueado));

    const QString error = escribir_archivos_reporte(datos_de_prueba(), carpeta);
    QVERIFY2(error.startsWith(carpeta.filePath(bloqueado)), qPrintable(error));
    for (const QString &nombre : nuevos)
        QCOMPARE(leer(carpeta.filePath(nombre)), contenido_nuevo(nombre));
    for (const QString &nombre : viejos)
        QCOMPARE(leer(carpeta.filePath(nombre)), VIEJO);
    QVERIFY(QFileInfo(carpeta.filePath(bloqueado)).isDir());
    QCOMPARE(entradas(QDir(carpeta.filePath(bloqueado))), QStringList());
    // The blocking directory bears the name of the file it replaces, so the listing is the same as
    // after a success.
    QCOMPARE(entradas(carpeta), QStringList({CLIMA_HTML, HUM_FILE, TEMP_FILE}));
}

// The folder removed under the program: the first file says so, and nothing
// brings the folder back.
void TstArchivosReporte::carpeta_desaparecida()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QDir carpeta(tmp.path());
    // carpeta keeps only the path, so it still names the folder after its removal.
    QVERIFY(tmp.remove());

    const QString error = escribir_archivos_reporte(datos_de_prueba(), carpeta);
    QVERIFY2(error.startsWith(carpeta.filePath(CLIMA_HTML)), qPrintable(error));
    QVERIFY(!carpeta.exists());
}

// The second write has the same bytes as the first, so content alone cannot show whether the files
// were written again.
void TstArchivosReporte::reescribe_valores_iguales()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QDir carpeta(tmp.path());
    QCOMPARE(escribir_archivos_reporte(datos_de_prueba(), carpeta), QString());

    // Back-date the files, so that a rewrite shows in their modification time.
    const QDateTime antes(QDate(2001, 1, 1), QTime(12, 0), Qt::UTC);
    for (const QString &nombre : {CLIMA_HTML, TEMP_FILE, HUM_FILE}) {
        QFile archivo(carpeta.filePath(nombre));
        // setFileTime needs an open file, and read-only mode leaves the first content untouched.
        QVERIFY(archivo.open(QIODevice::ReadOnly));
        QVERIFY(archivo.setFileTime(antes, QFileDevice::FileModificationTime));
    }

    QCOMPARE(escribir_archivos_reporte(datos_de_prueba(), carpeta), QString());
    for (const QString &nombre : {CLIMA_HTML, TEMP_FILE, HUM_FILE}) {
        const QFileInfo info(carpeta.filePath(nombre));
        // A file left alone would still say noon on 1 January 2001 and fail; the day of margin
        // absorbs any rounding of file times.
        QVERIFY2(info.lastModified() > antes.addDays(1), qPrintable(nombre));
        QCOMPARE(leer(info.filePath()), contenido_nuevo(nombre));
    }
}

QTEST_GUILESS_MAIN(TstArchivosReporte)
#include "tst_archivos_reporte.moc"
