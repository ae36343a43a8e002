// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "comun/archivo.h"
#include "comun/restos_temporales.h"

#include "fin_de_linea.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#ifdef Q_OS_WIN
#include <cwchar>
#include <string>

#include <windows.h>
#endif

namespace {

// A reader's hold that ends right after the first replacement failed, in the
// gap before the update decides whether to try again.
constexpr int HASTA_EL_PRIMER_FALLO = -1;

QStringList entradas(const QString &carpeta)
{
    return QDir(carpeta).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TstArchivo : public QObject
{
    Q_OBJECT

private slots:
    void texto_en_disco_data();
    void texto_en_disco();
    void reemplaza_contenido_data();
    void reemplaza_contenido();
    void ruta_inutilizable_data();
    void ruta_inutilizable();
    void lector_que_lo_retiene_data();
    void lector_que_lo_retiene();
    void solo_si_cambia_data();
    void solo_si_cambia();
    void restos_de_un_fallo_data();
    void restos_de_un_fallo();
#ifdef Q_OS_WIN
    void escaner_retiene_el_temporal();
#endif
};

void TstArchivo::texto_en_disco_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty") << "" << QByteArray();
    QTest::newRow("UTF-8 without BOM") << "Córdoba 23°C"
                                       << QByteArray("C\xC3\xB3rdoba 23\xC2\xB0"
                                                     "C");
    QTest::newRow("line feeds") << "a\nb\n" << con_fin_de_linea("a\nb\n");
    QTest::newRow("outside the BMP") << "🌧️" << QByteArray("\xF0\x9F\x8C\xA7\xEF\xB8\x8F");
}

void TstArchivo::texto_en_disco()
{
    QFETCH(QString, texto);
    QFETCH(QByteArray, bytes);
    QCOMPARE(texto_para_disco(texto), bytes);
}

void TstArchivo::reemplaza_contenido_data()
{
    QTest::addColumn<bool>("existia");
    QTest::addColumn<QByteArray>("viejo");
    QTest::addColumn<QByteArray>("nuevo");

    QTest::newRow("missing file") << false << QByteArray() << QByteArray("nuevo");
    QTest::newRow("longer old content") << true << QByteArray(4096, 'x') << QByteArray("corto");
    QTest::newRow("empty new content") << true << QByteArray("algo") << QByteArray();
    QTest::newRow("bytes as they are") << true << QByteArray("x") << QByteArray("\0\xFF\r\n", 4);
}

void TstArchivo::reemplaza_contenido()
{
    QFETCH(bool, existia);
    QFETCH(QByteArray, viejo);
    QFETCH(QByteArray, nuevo);

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString ruta = tmp.filePath(QStringLiteral("archivo.txt"));
    if (existia) {
        QFile archivo(ruta);
        QVERIFY(archivo.open(QIODevice::WriteOnly));
        QCOMPARE(archivo.write(viejo), viejo.size());
    }

    QCOMPARE(escribir_archivo(ruta, nuevo), QString());
    QFile archivo(ruta);
    QVERIFY(archivo.open(QIODevice::ReadOnly));
    QCOMPARE(archivo.readAll(), nuevo);
    QCOMPARE(entradas(tmp.path()), QStringList({QStringLiteral("archivo.txt")}));
}

void TstArchivo::ruta_inutilizable_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QStringList>("quedan");

    QTest::newRow("path is a directory")
        << "archivo.txt" << QStringList({QStringLiteral("archivo.txt")});
    QTest::newRow("parent directory missing") << "falta/archivo.txt" << QStringList();
}

void TstArchivo::ruta_inutilizable()
{
    QFETCH(QString, nombre);
    QFETCH(QStringList, quedan);

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    for (const QString &carpeta : quedan)
        QVERIFY(QDir(tmp.path()).mkdir(carpeta));
    const QString ruta = tmp.filePath(nombre);

    int fallos = 0;
    const QString error = escribir_archivo(ruta, "contenido", [&fallos] { ++fallos; });
    QVERIFY2(error.startsWith(ruta + QLatin1String(": ")), qPrintable(error));
    QVERIFY(error.size() > ruta.size() + 2); // a reason follows the path
    // A failure for good: told at once, not tried again.
    QCOMPARE(fallos, 1);
    // Nothing left behind, neither beside the path nor inside the directory.
    QCOMPARE(entradas(tmp.path()), quedan);
    for (const QString &carpeta : quedan)
        QCOMPARE(entradas(tmp.filePath(carpeta)), QStringList());
}

void TstArchivo::lector_que_lo_retiene_data()
{
    QTest::addColumn<int>("retenido_ms");
    QTest::addColumn<bool>("reemplazado");

    QTest::newRow("let go just after the first replacement failed")
        << HASTA_EL_PRIMER_FALLO << true;
    QTest::newRow("a moment") << 100 << true;
    QTest::newRow("a second, as overlay software that reads it every second") << 1000 << true;
#ifdef Q_OS_WIN
    // Only Windows keeps a file that a reader holds from being replaced.
    QTest::newRow("for good: the usual error, the old file whole") << 4000 << false;
#endif
}

// A reader that opens the file the way C's fopen does (on Windows: read and
// write sharing, no delete sharing) while an update replaces it.
void TstArchivo::lector_que_lo_retiene()
{
    QFETCH(int, retenido_ms);
    QFETCH(bool, reemplazado);

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString ruta = tmp.filePath(QStringLiteral("temperatura.txt"));
    const QByteArray viejo = QByteArrayLiteral("19\xC2\xB0"
                                               "C");
    const QByteArray nuevo = QByteArrayLiteral("23\xC2\xB0"
                                               "C");
    QCOMPARE(escribir_archivo(ruta, viejo), QString());

    std::FILE *lector = std::fopen(QFile::encodeName(ruta).constData(), "rb");
    QVERIFY(lector);
    QString error;
    if (retenido_ms == HASTA_EL_PRIMER_FALLO) {
        int fallos = 0;
        error = escribir_archivo(ruta, nuevo, [&] {
            if (fallos++ == 0)
                std::fclose(lector);
        });
#ifdef Q_OS_WIN
        // The hold made the first replacement fail; the second found it gone.
        QCOMPARE(fallos, 1);
#else
        QCOMPARE(fallos, 0);
        std::fclose(lector);
#endif
    } else {
        std::thread soltar([lector, retenido_ms] {
            std::this_thread::sleep_for(std::chrono::milliseconds(retenido_ms));
            std::fclose(lector);
        });
        error = escribir_archivo(ruta, nuevo);
        soltar.join();
    }

    QFile archivo(ruta);
    QVERIFY(archivo.open(QIODevice::ReadOnly));
    if (reemplazado) {
        QCOMPARE(error, QString());
        QCOMPARE(archivo.readAll(), nuevo);
    } else {
        QVERIFY2(error.startsWith(ruta + QLatin1String(": ")), qPrintable(error));
        QCOMPARE(archivo.readAll(), viejo);
    }
    QCOMPARE(entradas(tmp.path()), QStringList({QStringLiteral("temperatura.txt")}));
}

void TstArchivo::solo_si_cambia_data()
{
    QTest::addColumn<bool>("existia");
    QTest::addColumn<QByteArray>("viejo");
    QTest::addColumn<QByteArray>("nuevo");
    QTest::addColumn<bool>("reemplazado");

    QTest::newRow("same bytes") << true << QByteArray("{\n    \"ciudad\": \"Lima\"\n}")
                                << QByteArray("{\n    \"ciudad\": \"Lima\"\n}") << false;
    QTest::newRow("same bytes, empty") << true << QByteArray() << QByteArray() << false;
    QTest::newRow("one byte differs") << true << QByteArray("Lima") << QByteArray("Lama") << true;
    QTest::newRow("old is longer")
        << true << QByteArray("Lima, Peru") << QByteArray("Lima") << true;
    QTest::newRow("old is shorter")
        << true << QByteArray("Lima") << QByteArray("Lima, Peru") << true;
    QTest::newRow("missing file") << false << QByteArray() << QByteArray() << true;
}

void TstArchivo::solo_si_cambia()
{
    QFETCH(bool, existia);
    QFETCH(QByteArray, viejo);
    QFETCH(QByteArray, nuevo);
    QFETCH(bool, reemplazado);

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString ruta = tmp.filePath(QStringLiteral("config_gui.json"));
    // A file that is left alone keeps this date; a replaced one gets today's.
    const QDateTime antes(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
    if (existia) {
        QFile archivo(ruta);
        QVERIFY(archivo.open(QIODevice::WriteOnly));
        QCOMPARE(archivo.write(viejo), viejo.size());
        QVERIFY(archivo.flush()); // a later flush would set the date again
        QVERIFY(archivo.setFileTime(antes, QFileDevice::FileModificationTime));
    }

    QCOMPARE(escribir_archivo_si_cambia(ruta, nuevo), QString());
    QFile archivo(ruta);
    QVERIFY(archivo.open(QIODevice::ReadOnly));
    QCOMPARE(archivo.readAll(), nuevo);
    QCOMPARE(QFileInfo(ruta).lastModified().toUTC() != antes, reemplazado);
    QCOMPARE(entradas(tmp.path()), QStringList({QStringLiteral("config_gui.json")}));
}

void TstArchivo::restos_de_un_fallo_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<bool>("de_antes"); // there before the failed replacement
    QTest::addColumn<int>("sobran");    // bytes more than that replacement wrote
    QTest::addColumn<bool>("retenido"); // held by another program until the next write
    QTest::addColumn<bool>("quitado");

    const QString propio = QStringLiteral("temperatura.txt.AbCdEf");
    QTest::newRow("its own: new, of its size") << propio << false << 0 << false << true;
    QTest::newRow("there before") << propio << true << 0 << false << false;
    QTest::newRow("of another size") << propio << false << 1 << false << false;
    QTest::newRow("seven letters")
        << QStringLiteral("temperatura.txt.AbCdEfg") << false << 0 << false << false;
    QTest::newRow("a digit") << QStringLiteral("temperatura.txt.AbCdE1") << false << 0 << false
                             << false;
    QTest::newRow("another file's")
        << QStringLiteral("humedad.txt.AbCdEf") << false << 0 << false << false;
#ifdef Q_OS_WIN
    // Only Windows keeps an open file from being removed.
    QTest::newRow("its own, held: removed at the next write once let go")
        << propio << false << 0 << true << true;
#endif
}

// What a failed replacement of temperatura.txt leaves beside it: only a
// temporary of its own is removed, at once or by the next write of any file.
void TstArchivo::restos_de_un_fallo()
{
    QFETCH(QString, nombre);
    QFETCH(bool, de_antes);
    QFETCH(int, sobran);
    QFETCH(bool, retenido);
    QFETCH(bool, quitado);

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString ruta = tmp.filePath(QStringLiteral("temperatura.txt"));
    const QByteArray contenido = QByteArrayLiteral("23\xC2\xB0"
                                                   "C");
    const QString resto = tmp.filePath(nombre);
    const auto crear = [&] {
        QFile archivo(resto);
        return archivo.open(QIODevice::WriteOnly)
               && archivo.write(contenido + QByteArray(sobran, 'x')) == contenido.size() + sobran;
    };
    if (de_antes)
        QVERIFY(crear());
    const QStringList antes = temporales_de(ruta);
    if (!de_antes)
        QVERIFY(crear());

    std::FILE *escaner = nullptr;
    if (retenido) {
        escaner = std::fopen(QFile::encodeName(resto).constData(), "rb");
        QVERIFY(escaner);
    }
    recoger_restos(ruta, antes, contenido.size());
    if (escaner) {
        QVERIFY(QFileInfo::exists(resto));
        std::fclose(escaner);
        QCOMPARE(escribir_archivo(tmp.filePath(QStringLiteral("humedad.txt")), "65%"), QString());
    }
    QCOMPARE(QFileInfo::exists(resto), !quitado);
}

#ifdef Q_OS_WIN
// A stand-in for an antivirus: it opens each new temporary of temperatura.txt
// the moment it can (once the update closed it, just before the rename),
// without delete sharing, as scanners do, and holds the first three it gets.
// The update still succeeds by trying again; the temporaries held stay until
// let go, and the next update removes them.
void TstArchivo::escaner_retiene_el_temporal()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString ruta = tmp.filePath(QStringLiteral("temperatura.txt"));
    QCOMPARE(escribir_archivo(ruta, "19"), QString());

    std::atomic<bool> parar = false;
    std::atomic<int> retenidos = 0;
    std::vector<HANDLE> asas;
    // FindFirstFile is quicker than a listing of the folder: the moment to
    // catch is short.
    const std::wstring patron =
        QDir::toNativeSeparators(ruta + QStringLiteral(".*")).toStdWString();
    const std::wstring carpeta = QDir::toNativeSeparators(tmp.path() + u'/').toStdWString();
    // "temperatura.txt.XXXXXX"
    const size_t largo = QStringLiteral("temperatura.txt").size() + 7;
    std::thread escaner([&] {
        while (!parar && retenidos < 3) {
            WIN32_FIND_DATAW dato;
            const HANDLE busqueda = FindFirstFileW(patron.c_str(), &dato);
            if (busqueda == INVALID_HANDLE_VALUE)
                continue;
            do {
                // The pattern also matches temperatura.txt itself.
                if (std::wcslen(dato.cFileName) != largo)
                    continue;
                const HANDLE asa = CreateFileW((carpeta + dato.cFileName).c_str(), GENERIC_READ,
                                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
                if (asa != INVALID_HANDLE_VALUE) {
                    asas.push_back(asa);
                    ++retenidos;
                }
            } while (retenidos < 3 && FindNextFileW(busqueda, &dato));
            FindClose(busqueda);
        }
    });
    // Until the stand-in has caught one: it races the rename.
    for (int i = 0; i < 2'000 && retenidos == 0; ++i)
        QCOMPARE(escribir_archivo(ruta, QByteArray::number(i)), QString());
    parar = true;
    escaner.join();
    QVERIFY2(retenidos > 0, "the stand-in never caught a temporary");
    QVERIFY(!temporales_de(ruta).isEmpty());

    for (const HANDLE asa : asas)
        CloseHandle(asa);
    QCOMPARE(escribir_archivo(ruta, "23"), QString());
    QCOMPARE(temporales_de(ruta), QStringList());
    QFile archivo(ruta);
    QVERIFY(archivo.open(QIODevice::ReadOnly));
    QCOMPARE(archivo.readAll(), QByteArray("23"));
}
#endif

QTEST_GUILESS_MAIN(TstArchivo)
#include "tst_archivo.moc"
