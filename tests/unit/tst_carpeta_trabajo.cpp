// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// Where Clima works when Windows starts it: the Start-menu entry starts it in
// its installation folder, and it moves to the folder Clima of the profile of
// whoever started it.
#include "system/carpeta_trabajo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Checks the folder that carpeta_de_trabajo chooses from the current folder, the program's folder
// and the profile. Each row builds a small tree in a temporary folder, with or without an
// uninstaller beside the program. The profile's folder is expected only when the current folder is
// the program's own and the uninstaller is there; otherwise the current folder comes back as
// given.
class TestCarpetaTrabajo : public QObject
{
    Q_OBJECT

private slots:
    void carpeta_data();
    void carpeta();
};

void TestCarpetaTrabajo::carpeta_data()
{
    QTest::addColumn<QString>("actual"); // under the test's folder
    QTest::addColumn<bool>("desinstalador");
    QTest::addColumn<bool>("al_perfil");

    QTest::newRow("the installation folder, as the entry starts it")
        << QStringLiteral("Programas/Clima") << true << true;
    // Where file names are case-sensitive this folder does not exist in the tree, so the match
    // must come from comparing the paths without regard to case.
    QTest::newRow("the installation folder, spelt in capitals")
        << QStringLiteral("PROGRAMAS/clima") << true << true;
    QTest::newRow("the portable ZIP's folder: no uninstaller")
        << QStringLiteral("Programas/Clima") << false << false;
    QTest::newRow("a folder of the user's choosing") << QStringLiteral("Stream") << true << false;
    QTest::newRow("a folder inside the installation")
        << QStringLiteral("Programas/Clima/platforms") << true << false;
}

void TestCarpetaTrabajo::carpeta()
{
    QFETCH(QString, actual);
    QFETCH(bool, desinstalador);
    QFETCH(bool, al_perfil);

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QDir base(tmp.path());
    const QString programa = base.filePath(QStringLiteral("Programas/Clima"));
    // Programas/Clima is made as the parent of platforms. The Clima folder of the profile is not
    // made, so the expected path need not exist.
    for (const char *carpeta : {"Programas/Clima/platforms", "Stream", "Usuarios/ana"})
        QVERIFY(base.mkpath(QString::fromLatin1(carpeta)));
    QFile exe(QDir(programa).filePath(QStringLiteral("clima.exe")));
    QVERIFY(exe.open(QIODevice::WriteOnly));
    if (desinstalador) {
        // Opening for writing is enough to create the file; it stays empty.
        QFile uninstall(QDir(programa).filePath(QStringLiteral("Uninstall.exe")));
        QVERIFY(uninstall.open(QIODevice::WriteOnly));
    }
    const QString perfil = base.filePath(QStringLiteral("Usuarios/ana"));
    actual = base.filePath(actual);

    QCOMPARE(carpeta_de_trabajo(actual, programa, perfil),
             al_perfil ? QDir(perfil).filePath(QStringLiteral("Clima")) : actual);
}

QTEST_GUILESS_MAIN(TestCarpetaTrabajo)
#include "tst_carpeta_trabajo.moc"
