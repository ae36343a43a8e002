// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// Who owns a working folder, decided without a window: starts in this process
// and in other processes (dueno_carpeta), all in a runtime folder of the
// test's own.
#include "instancia/instancia_unica.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <unistd.h>

namespace {

// Another process starting in `carpeta`.
class Arranque
{
public:
    explicit Arranque(const QString &carpeta)
    {
        proceso.start(QStringLiteral(DUENO_CARPETA), {carpeta});
    }

    ~Arranque()
    {
        proceso.kill();
        proceso.waitForFinished(30'000);
    }

    // The next line it prints, empty when it prints none.
    QByteArray linea()
    {
        while (!proceso.canReadLine()) {
            if (!proceso.waitForReadyRead(30'000))
                return {};
        }
        return proceso.readLine().trimmed();
    }

    // Killed the way a crash ends it, and reaped.
    void matar()
    {
        proceso.kill();
        proceso.waitForFinished(30'000);
    }

    QProcess proceso;
};

// The clima-* entries of a folder, by kind.
QStringList restos(const QString &carpeta, const QString &patron)
{
    return QDir(carpeta).entryList({patron}, QDir::Files | QDir::System | QDir::Hidden);
}

} // namespace

class TestInstanciaUnica : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void una_por_carpeta_data();
    void una_por_carpeta();
    void dueno_caido_no_bloquea_data();
    void dueno_caido_no_bloquea();
    void dueno_mudo_no_bloquea();
    void arranques_simultaneos_dejan_uno();
    void sin_carpeta_de_ejecucion_data();
    void sin_carpeta_de_ejecucion();
    void al_terminar_libera_la_carpeta();

private:
    std::unique_ptr<QTemporaryDir> ejecucion;
    std::unique_ptr<QTemporaryDir> trabajo;
};

void TestInstanciaUnica::init()
{
    // Made with mode 0700, as a runtime folder must be.
    ejecucion = std::make_unique<QTemporaryDir>();
    trabajo = std::make_unique<QTemporaryDir>();
    QVERIFY(ejecucion->isValid() && trabajo->isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(ejecucion->path()));
}

void TestInstanciaUnica::cleanup()
{
    qunsetenv("TMPDIR");
    ejecucion.reset();
    trabajo.reset();
}

void TestInstanciaUnica::una_por_carpeta_data()
{
    QTest::addColumn<QString>("segunda");
    QTest::addColumn<bool>("misma");

    QTest::newRow("the same folder") << QStringLiteral("a") << true;
    QTest::newRow("the same folder, spelt otherwise") << QStringLiteral("a/sub/../.") << true;
    QTest::newRow("the same folder through a link") << QStringLiteral("enlace") << true;
    QTest::newRow("another folder") << QStringLiteral("b") << false;
    QTest::newRow("a folder inside") << QStringLiteral("a/sub") << false;
}

void TestInstanciaUnica::una_por_carpeta()
{
    QFETCH(QString, segunda);
    QFETCH(bool, misma);

    const QDir base(trabajo->path());
    QVERIFY(base.mkpath(QStringLiteral("a/sub")) && base.mkpath(QStringLiteral("b")));
    QVERIFY(
        QFile::link(base.filePath(QStringLiteral("a")), base.filePath(QStringLiteral("enlace"))));

    InstanciaUnica primera(base.filePath(QStringLiteral("a")));
    QVERIFY(primera.primera());
    QSignalSpy pedida(&primera, &InstanciaUnica::ventana_pedida);
    InstanciaUnica otra(base.filePath(segunda));
    QCOMPARE(otra.primera(), !misma);
    if (misma)
        QVERIFY(pedida.wait(30'000));
    else
        QVERIFY(!pedida.wait(200));
    QCOMPARE(pedida.count(), misma ? 1 : 0);
}

void TestInstanciaUnica::dueno_caido_no_bloquea_data()
{
    QTest::addColumn<bool>("queda_cerrojo");
    QTest::addColumn<bool>("queda_socket");

    QTest::newRow("killed: lock and socket left") << true << true;
    QTest::newRow("only its lock left") << true << false;
    QTest::newRow("only its socket left") << false << true;
}

void TestInstanciaUnica::dueno_caido_no_bloquea()
{
    QFETCH(bool, queda_cerrojo);
    QFETCH(bool, queda_socket);

    const QString carpeta = trabajo->path();
    {
        Arranque caido(carpeta);
        QCOMPARE(caido.linea(), QByteArray("primera"));
        caido.matar();
    }
    const QString lock = QStringLiteral("clima-*.lock");
    const QString socket = QStringLiteral("clima-????????????????????????????????");
    QCOMPARE(restos(ejecucion->path(), lock).size(), 1);
    QCOMPARE(restos(ejecucion->path(), socket).size(), 1);
    if (!queda_cerrojo)
        QVERIFY(QFile::remove(ejecucion->filePath(restos(ejecucion->path(), lock).first())));
    if (!queda_socket)
        QVERIFY(QFile::remove(ejecucion->filePath(restos(ejecucion->path(), socket).first())));

    InstanciaUnica siguiente(carpeta);
    QVERIFY(siguiente.primera());
    // It listens where the dead one did: the start after it reaches it.
    QSignalSpy pedida(&siguiente, &InstanciaUnica::ventana_pedida);
    InstanciaUnica otra(carpeta);
    QVERIFY(!otra.primera());
    QVERIFY(pedida.wait(30'000));
}

// An owner that holds the lock but cannot be reached keeps no one from
// running: the next start waits a moment, then runs unguarded.
void TestInstanciaUnica::dueno_mudo_no_bloquea()
{
    InstanciaUnica duena(trabajo->path());
    QVERIFY(duena.primera());
    const QStringList sockets = restos(ejecucion->path(),
                                       QStringLiteral("clima-????????????????????????????????"));
    QCOMPARE(sockets.size(), 1);
    QVERIFY(QFile::remove(ejecucion->filePath(sockets.first())));

    InstanciaUnica siguiente(trabajo->path());
    QVERIFY(siguiente.primera());
}

void TestInstanciaUnica::arranques_simultaneos_dejan_uno()
{
    constexpr int cuantos = 4;
    std::vector<std::unique_ptr<Arranque>> arranques;
    arranques.reserve(cuantos);
    for (int i = 0; i < cuantos; ++i)
        arranques.push_back(std::make_unique<Arranque>(trabajo->path()));

    Arranque *duena = nullptr;
    int segundas = 0;
    for (const auto &arranque : arranques) {
        const QByteArray linea = arranque->linea();
        if (linea == "primera") {
            QVERIFY2(!duena, "two starts own the folder");
            duena = arranque.get();
            continue;
        }
        QCOMPARE(linea, QByteArray("segunda"));
        QVERIFY(arranque->proceso.waitForFinished(30'000));
        QCOMPARE(arranque->proceso.exitStatus(), QProcess::NormalExit);
        QCOMPARE(arranque->proceso.exitCode(), 0);
        ++segundas;
    }
    QVERIFY2(duena, "no start owns the folder");
    QCOMPARE(segundas, cuantos - 1);
    for (int i = 0; i < segundas; ++i)
        QCOMPARE(duena->linea(), QByteArray("pedida"));
}

void TestInstanciaUnica::sin_carpeta_de_ejecucion_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<bool>("guardada");

    // Qt then falls back to $TMPDIR/runtime-<user>, made for the user alone.
    QTest::newRow("no XDG_RUNTIME_DIR") << QStringLiteral("sin variable") << true;
    QTest::newRow("runtime folders of another account")
        << QStringLiteral("de otra cuenta") << false;
    QTest::newRow("open to everyone") << QStringLiteral("abierta") << false;
    QTest::newRow("too long a path for a socket") << QStringLiteral("larga") << false;
}

void TestInstanciaUnica::sin_carpeta_de_ejecucion()
{
    QFETCH(QString, caso);
    QFETCH(bool, guardada);

    // The fallback of Qt lives under TMPDIR: one of the test's own.
    const QDir tmp(ejecucion->path());
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    const QString respaldo = tmp.filePath(QStringLiteral("runtime-")
                                          + qEnvironmentVariable("USER", QStringLiteral("root")));
    QString vigilada = respaldo;
    if (caso == QStringLiteral("sin variable")) {
        qunsetenv("XDG_RUNTIME_DIR");
    } else if (caso == QStringLiteral("larga")) {
        vigilada = tmp.filePath(QString(100, u'x'));
        QVERIFY(tmp.mkpath(vigilada));
        QVERIFY(QFile::setPermissions(vigilada,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(vigilada));
    } else {
        const QString propia = tmp.filePath(QStringLiteral("propia"));
        QVERIFY(tmp.mkpath(propia) && tmp.mkpath(respaldo));
        if (caso == QStringLiteral("de otra cuenta")) {
            if (geteuid() != 0)
                QSKIP("giving a folder to another account needs root");
            const auto solo_dueno = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
            QVERIFY(QFile::setPermissions(propia, solo_dueno));
            QVERIFY(QFile::setPermissions(respaldo, solo_dueno));
            QVERIFY(chown(QFile::encodeName(propia).constData(), 65534, 65534) == 0);
            QVERIFY(chown(QFile::encodeName(respaldo).constData(), 65534, 65534) == 0);
        } else {
            QVERIFY(QFile::setPermissions(propia, QFile::Permissions(0x7777)));
            QVERIFY(QFile::setPermissions(respaldo, QFile::Permissions(0x7777)));
        }
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(propia));
    }

    InstanciaUnica primera(trabajo->path());
    InstanciaUnica otra(trabajo->path());
    QVERIFY(primera.primera());
    QCOMPARE(otra.primera(), !guardada);
    QCOMPARE(restos(vigilada, QStringLiteral("clima-*")).isEmpty(), !guardada);
}

void TestInstanciaUnica::al_terminar_libera_la_carpeta()
{
    {
        InstanciaUnica duena(trabajo->path());
        QVERIFY(duena.primera());
        QVERIFY(!restos(ejecucion->path(), QStringLiteral("clima-*")).isEmpty());
    }
    QCOMPARE(restos(ejecucion->path(), QStringLiteral("clima-*")), QStringList());
    Arranque siguiente(trabajo->path());
    QCOMPARE(siguiente.linea(), QByteArray("primera"));
}

QTEST_GUILESS_MAIN(TestInstanciaUnica)
#include "tst_instancia_unica.moc"
