// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// Who owns a working folder, decided without a window: a start in this
// process against starts in other processes (dueno_carpeta), never two on one
// thread (on Windows a request only goes through once the owner's event loop
// takes it), all in a folder of the test's own: the runtime folder on POSIX,
// the temporary folder on Windows.
#include "instancia/instancia_unica.h"
#include "instancia/ruta_cerrojo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace {

// Another process starting in `carpeta`, with dueno_carpeta's options.
class Arranque
{
public:
    explicit Arranque(const QString &carpeta, const QStringList &opciones = {})
    {
        proceso.start(QCoreApplication::applicationDirPath() + QStringLiteral("/" DUENO_CARPETA),
                      opciones + QStringList{carpeta});
    }

    ~Arranque()
    {
        proceso.kill();
        proceso.waitForFinished(30'000);
    }

    // The next line it prints, empty when it prints none. This process's
    // event loop runs meanwhile: an owner here answers.
    QByteArray linea()
    {
        QSignalSpy escrito(&proceso, &QProcess::readyReadStandardOutput);
        while (!proceso.canReadLine()) {
            if (!escrito.wait(30'000))
                return {};
        }
        return proceso.readLine().trimmed();
    }

    // Has ended by itself (perhaps already, while `linea` waited).
    bool termino()
    {
        return proceso.state() == QProcess::NotRunning || proceso.waitForFinished(30'000);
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

const QString CERROJOS = QStringLiteral("clima-*.lock");
// A named pipe on Windows, never a file.
const QString SOCKETS = QStringLiteral("clima-????????????????????????????????");

#ifdef Q_OS_WIN
constexpr bool WINDOWS = true;
#else
constexpr bool WINDOWS = false;
#endif

} // namespace

class TestInstanciaUnica : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void una_por_carpeta_data();
    void una_por_carpeta();
    void dueno_ocupado_data();
    void dueno_ocupado();
    void dueno_caido_no_bloquea_data();
    void dueno_caido_no_bloquea();
    void cerrojo_sin_respuesta_data();
    void cerrojo_sin_respuesta();
    void cerrojo_sobrante_data();
    void cerrojo_sobrante();
    void pedido_antes_de_conectar();
    void pedidos_al_dueno_data();
    void pedidos_al_dueno();
    void ficha_al_dueno_data();
    void ficha_al_dueno();
    void arranques_simultaneos_dejan_uno();
#ifndef Q_OS_WIN
    void sin_carpeta_de_ejecucion_data();
    void sin_carpeta_de_ejecucion();
#endif
    void al_terminar_libera_la_carpeta();

private:
    // The lock a start in `trabajo` takes.
    QString cerrojo() const;

    // Where the locks go: XDG_RUNTIME_DIR on POSIX; TMP and TEMP on Windows,
    // put back after each test so that the next one's folders go there.
    QList<const char *> variables;
    QList<QByteArray> originales;
    std::unique_ptr<QTemporaryDir> ejecucion;
    std::unique_ptr<QTemporaryDir> trabajo;
};

void TestInstanciaUnica::initTestCase()
{
    variables = WINDOWS ? QList<const char *>{"TMP", "TEMP"}
                        : QList<const char *>{"XDG_RUNTIME_DIR"};
    for (const char *variable : variables)
        originales.append(qgetenv(variable));
}

void TestInstanciaUnica::init()
{
    // Made with mode 0700, as a runtime folder must be.
    ejecucion = std::make_unique<QTemporaryDir>();
    trabajo = std::make_unique<QTemporaryDir>();
    QVERIFY(ejecucion->isValid() && trabajo->isValid());
    for (const char *variable : variables)
        qputenv(variable, QFile::encodeName(QDir::toNativeSeparators(ejecucion->path())));
}

void TestInstanciaUnica::cleanup()
{
    for (qsizetype i = 0; i < variables.size(); ++i)
        qputenv(variables[i], originales[i]);
    qunsetenv("TMPDIR");
    ejecucion.reset();
    trabajo.reset();
}

QString TestInstanciaUnica::cerrojo() const
{
    return ruta_cerrojo(trabajo->path()) + QStringLiteral(".lock");
}

void TestInstanciaUnica::una_por_carpeta_data()
{
    QTest::addColumn<QString>("segunda");
    QTest::addColumn<bool>("en_mayusculas"); // the whole path of `segunda`
    QTest::addColumn<bool>("misma");

    QTest::newRow("the same folder") << QStringLiteral("a") << false << true;
    QTest::newRow("the same folder, spelt otherwise")
        << QStringLiteral("a/sub/../.") << false << true;
    QTest::newRow("another folder") << QStringLiteral("b") << false << false;
    QTest::newRow("a folder inside") << QStringLiteral("a/sub") << false << false;
    // Windows' file names ignore case; elsewhere "A" is another folder.
    QTest::newRow("its name in capitals") << QStringLiteral("A") << false << WINDOWS;
    if (WINDOWS) {
        QTest::newRow("the whole path in capitals") << QStringLiteral("a") << true << true;
        QTest::newRow("another folder in capitals") << QStringLiteral("b") << true << false;
    } else {
        QTest::newRow("the same folder through a link")
            << QStringLiteral("enlace") << false << true;
    }
}

void TestInstanciaUnica::una_por_carpeta()
{
    QFETCH(QString, segunda);
    QFETCH(bool, en_mayusculas);
    QFETCH(bool, misma);

    const QDir base(trabajo->path());
    // On Windows "A" is "a" already.
    for (const char *carpeta : {"a/sub", "b", "A"})
        QVERIFY(base.mkpath(QString::fromLatin1(carpeta)));
    if (!WINDOWS) {
        QVERIFY(QFile::link(base.filePath(QStringLiteral("a")),
                            base.filePath(QStringLiteral("enlace"))));
    }
    const QString primera = base.filePath(QStringLiteral("a"));
    segunda = base.filePath(segunda);
    if (en_mayusculas)
        segunda = segunda.toUpper();
    QCOMPARE(ruta_cerrojo(primera) == ruta_cerrojo(segunda), misma);

    Arranque duena(primera);
    QCOMPARE(duena.linea(), QByteArray("primera"));
    InstanciaUnica otra(segunda);
    QCOMPARE(otra.primera(), !misma);
    QCOMPARE(otra.atendida(), misma);
    if (misma)
        QCOMPARE(duena.linea(), QByteArray("pedida"));
}

void TestInstanciaUnica::dueno_ocupado_data()
{
    QTest::addColumn<int>("ocupada_ms");
    QTest::addColumn<int>("espera_ms");
    QTest::addColumn<bool>("atendida");

    constexpr int espera = InstanciaUnica::ESPERA_RESPUESTA_MS;
    QTest::newRow("idle") << 0 << espera << true;
    // As while a report file held by a reader is retried.
    QTest::newRow("busy for a second") << 1'000 << espera << true;
    QTest::newRow("busy past the wait") << 3'000 << 300 << false;
}

// An owner whose event loop stands still when the request comes is still the
// owner: the later start waits for its answer, and leaves without one only
// when the wait runs out, never opening a second window.
void TestInstanciaUnica::dueno_ocupado()
{
    QFETCH(int, ocupada_ms);
    QFETCH(int, espera_ms);
    QFETCH(bool, atendida);

    Arranque duena(trabajo->path(), {QStringLiteral("--ocupada"), QString::number(ocupada_ms)});
    QCOMPARE(duena.linea(), QByteArray("primera"));
    if (ocupada_ms > 0)
        QCOMPARE(duena.linea(), QByteArray("ocupada"));
    InstanciaUnica otra(trabajo->path(), {}, espera_ms);
    QVERIFY(!otra.primera());
    QCOMPARE(otra.atendida(), atendida);
    if (atendida)
        QCOMPARE(duena.linea(), QByteArray("pedida"));
}

void TestInstanciaUnica::dueno_caido_no_bloquea_data()
{
    QTest::addColumn<bool>("queda_cerrojo");
    QTest::addColumn<bool>("queda_socket");

    // A named pipe goes with its process.
    QTest::newRow("killed: its lock left") << true << !WINDOWS;
    if (!WINDOWS) {
        QTest::newRow("only its lock left") << true << false;
        QTest::newRow("only its socket left") << false << true;
    }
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
    QCOMPARE(restos(ejecucion->path(), CERROJOS).size(), 1);
    QCOMPARE(restos(ejecucion->path(), SOCKETS).size(), WINDOWS ? 0 : 1);
    if (!queda_cerrojo)
        QVERIFY(QFile::remove(ejecucion->filePath(restos(ejecucion->path(), CERROJOS).first())));
    if (!WINDOWS && !queda_socket)
        QVERIFY(QFile::remove(ejecucion->filePath(restos(ejecucion->path(), SOCKETS).first())));

    InstanciaUnica siguiente(carpeta);
    QVERIFY(siguiente.primera());
    // It listens where the dead one did: the start after it reaches it.
    QSignalSpy pedida(&siguiente, &InstanciaUnica::ventana_pedida);
    Arranque otra(carpeta);
    QCOMPARE(otra.linea(), QByteArray("segunda atendida"));
    QCOMPARE(pedida.count(), 1);
}

void TestInstanciaUnica::cerrojo_sin_respuesta_data()
{
    QTest::addColumn<bool>("de_un_vivo");
    QTest::addColumn<bool>("primera");

    // A copy that could not listen, or has not yet: never a second window
    // beside it.
    QTest::newRow("held by a live process") << true << false;
    // Left half written by a crash: it names no process to wait for.
    QTest::newRow("empty, held by none") << false << true;
}

// A lock whose owner never answers: after its wait, the later start leaves
// when the lock names a live process, and takes the folder when it names none.
void TestInstanciaUnica::cerrojo_sin_respuesta()
{
    QFETCH(bool, de_un_vivo);
    QFETCH(bool, primera);

    // This process is the live one.
    QLockFile ajeno(cerrojo());
    if (de_un_vivo) {
        QVERIFY(ajeno.tryLock(0));
    } else {
        QFile vacio(cerrojo());
        QVERIFY(vacio.open(QIODevice::WriteOnly));
    }
    InstanciaUnica siguiente(trabajo->path(), {}, 300);
    QCOMPARE(siguiente.primera(), primera);
    QVERIFY(!siguiente.atendida());
    if (primera) {
        Arranque otra(trabajo->path());
        QCOMPARE(otra.linea(), QByteArray("segunda atendida"));
    }
}

void TestInstanciaUnica::cerrojo_sobrante_data()
{
    QTest::addColumn<QString>("nombra");
    QTest::addColumn<bool>("vivo_para_qt");

    // Windows reuses process ids at once: a copy killed or ended with the
    // session leaves a lock whose id may now be any process's.
    QTest::newRow("naming this start") << QStringLiteral("esta") << true;
    QTest::newRow("naming another live Clima") << QStringLiteral("otra") << true;
    QTest::newRow("naming a dead process") << QStringLiteral("muerta") << false;
}

// A lock in Qt's own form that no process holds, whatever id it names, is
// taken at once: the start is given a wait longer than the test's own limit,
// and no owner answers it.
void TestInstanciaUnica::cerrojo_sobrante()
{
    QFETCH(QString, nombra);
    QFETCH(bool, vivo_para_qt);

    // The lock of this process, or of a start in another folder, copied.
    QByteArray contenido;
    const QString otra_carpeta = QDir(trabajo->path()).filePath(QStringLiteral("otra"));
    QVERIFY(QDir().mkpath(otra_carpeta));
    std::unique_ptr<Arranque> otra;
    if (nombra == QStringLiteral("esta")) {
        QLockFile propio(ruta_cerrojo(otra_carpeta) + QStringLiteral(".lock"));
        QVERIFY(propio.tryLock(0));
        QFile leido(propio.fileName());
        QVERIFY(leido.open(QIODevice::ReadOnly));
        contenido = leido.readAll();
    } else {
        otra = std::make_unique<Arranque>(otra_carpeta);
        QCOMPARE(otra->linea(), QByteArray("primera"));
        QFile leido(ruta_cerrojo(otra_carpeta) + QStringLiteral(".lock"));
        QVERIFY(leido.open(QIODevice::ReadOnly));
        contenido = leido.readAll();
        if (nombra == QStringLiteral("muerta"))
            otra->matar();
    }
    QFile sobrante(cerrojo());
    QVERIFY(sobrante.open(QIODevice::WriteOnly));
    QCOMPARE(sobrante.write(contenido), contenido.size());
    sobrante.close();
    // Qt alone takes only the one naming a dead process.
    if (vivo_para_qt) {
        QLockFile juzgado(cerrojo());
        QVERIFY(!juzgado.tryLock(0));
    }

    InstanciaUnica siguiente(trabajo->path(), {}, 24 * 3'600'000);
    QVERIFY(siguiente.primera());
    QVERIFY(!siguiente.atendida());
    Arranque despues(trabajo->path());
    QCOMPARE(despues.linea(), QByteArray("segunda atendida"));
    // The live Clima in the other folder is left alone.
    if (nombra == QStringLiteral("otra")) {
        Arranque alli(otra_carpeta);
        QCOMPARE(alli.linea(), QByteArray("segunda atendida"));
        QCOMPARE(otra->linea(), QByteArray("pedida"));
    }
}

// A request that comes before the window is connected (a second start while
// the first query runs) is kept and told once something listens, and once only.
void TestInstanciaUnica::pedido_antes_de_conectar()
{
    InstanciaUnica duena(trabajo->path());
    QVERIFY(duena.primera());
    {
        Arranque temprana(trabajo->path());
        QCOMPARE(temprana.linea(), QByteArray("segunda atendida"));
    }
    QSignalSpy pedida(&duena, &InstanciaUnica::ventana_pedida);
    QCOMPARE(pedida.count(), 0);
    QVERIFY(pedida.wait(30'000));
    Arranque tardia(trabajo->path());
    QCOMPARE(tardia.linea(), QByteArray("segunda atendida"));
    QCOMPARE(pedida.count(), 2);
}

void TestInstanciaUnica::pedidos_al_dueno_data()
{
    QTest::addColumn<QByteArrayList>("pedidos");
    QTest::addColumn<QByteArrayList>("respuestas");
    QTest::addColumn<QByteArrayList>("fichas");

    const QByteArray ok = "ok\n";
    // A start that does not see its request taken in a moment sends it again
    // on a new connection, though the owner may have taken the first.
    QTest::newRow("one start's request, sent again")
        << QByteArrayList{"mostrar 1a\n", "mostrar 1a\n"} << QByteArrayList{ok, ok}
        << QByteArrayList{""};
    QTest::newRow("two starts") << QByteArrayList{"mostrar 1a\n", "mostrar 2b\n"}
                                << QByteArrayList{ok, ok} << QByteArrayList{"", ""};
    QTest::newRow("two starts, the first sent again after the second")
        << QByteArrayList{"mostrar 1a\n", "mostrar 2b\n", "mostrar 1a\n"}
        << QByteArrayList{ok, ok, ok} << QByteArrayList{"", ""};
    QTest::newRow("no request of ours")
        << QByteArrayList{"hola\n", "mostrar " + QByteArray(80, 'a') + '\n', QByteArray(80, 'm')}
        << QByteArrayList{"", "", ""} << QByteArrayList{};
    // The activation token on the line after the request.
    const QByteArray larga = "io.github.clima_TIME123-" + QByteArray(900, 'x');
    QTest::newRow("a start with its launcher's token")
        << QByteArrayList{"mostrar 1a ficha\n3cbe1f39\n", "mostrar 2b ficha\n" + larga + '\n'}
        << QByteArrayList{ok, ok} << QByteArrayList{"3cbe1f39", larga};
    QTest::newRow("a token too long to be one")
        << QByteArrayList{"mostrar 1a ficha\n" + QByteArray(1'100, 'x') + '\n',
                          "mostrar 2b ficha\n" + QByteArray(1'100, 'x')}
        << QByteArrayList{"", ""} << QByteArrayList{};
}

// Each connection is one request: a request of ours is answered, even one
// sent again, and asks for the window once per start, with the start's
// activation token; anything else is hung up on unanswered.
void TestInstanciaUnica::pedidos_al_dueno()
{
    QFETCH(QByteArrayList, pedidos);
    QFETCH(QByteArrayList, respuestas);
    QFETCH(QByteArrayList, fichas);

    InstanciaUnica duena(trabajo->path());
    QVERIFY(duena.primera());
    QSignalSpy pedida(&duena, &InstanciaUnica::ventana_pedida);
    for (qsizetype i = 0; i < pedidos.size(); ++i) {
        QLocalSocket socket;
        socket.connectToServer(ruta_cerrojo(trabajo->path()));
        QVERIFY(socket.waitForConnected(30'000));
        // Not waited for: on Windows the write ends only once this thread's
        // event loop, the owner's, takes it.
        socket.write(pedidos.at(i));
        QSignalSpy colgado(&socket, &QLocalSocket::disconnected);
        QVERIFY2(colgado.wait(30'000), pedidos.at(i).constData());
        QCOMPARE(socket.readAll(), respuestas.at(i));
    }
    QByteArrayList recibidas;
    for (const QList<QVariant> &senal : pedida)
        recibidas << senal.constFirst().toByteArray();
    QCOMPARE(recibidas, fichas);
}

void TestInstanciaUnica::ficha_al_dueno_data()
{
    QTest::addColumn<QStringList>("opciones_dueno");
    QTest::addColumn<QByteArray>("ficha");
    QTest::addColumn<QByteArray>("pedida");

    // A startup id with a host name and a time in it, longer than the 64
    // bytes the version before reads.
    const QByteArray id_arranque = "kwin-1234-equipo-de-escritorio.example.org-clima-1_TIME8563421"
                                   + QByteArray(20, '7');
    QTest::newRow("owner of this version, no token")
        << QStringList() << QByteArray() << QByteArray("pedida");
    QTest::newRow("owner of this version, a token")
        << QStringList() << id_arranque << "pedida " + id_arranque;
    QTest::newRow("owner of the version before, a token")
        << QStringList{QStringLiteral("--anterior")} << id_arranque << QByteArray("pedida");
}

// A later start in this process hands its launcher's token to an owner in
// another; one of the version before, which reads no token, still answers it
// at once, so that the start gives way beside it without a second window.
void TestInstanciaUnica::ficha_al_dueno()
{
    QFETCH(QStringList, opciones_dueno);
    QFETCH(QByteArray, ficha);
    QFETCH(QByteArray, pedida);

    Arranque duena(trabajo->path(), opciones_dueno);
    QCOMPARE(duena.linea(), QByteArray("primera"));
    InstanciaUnica otra(trabajo->path(), ficha);
    QVERIFY(!otra.primera());
    QVERIFY(otra.atendida());
    QCOMPARE(duena.linea(), pedida);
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
    int atendidas = 0;
    for (const auto &arranque : arranques) {
        const QByteArray linea = arranque->linea();
        if (linea == "primera") {
            QVERIFY2(!duena, "two starts own the folder");
            duena = arranque.get();
            continue;
        }
        // Wine's named pipes now and then lose one of several connections
        // made at once, even sent again; that start still leaves beside the
        // live owner, unanswered.
        if (!WINDOWS || linea != "segunda sin respuesta")
            QCOMPARE(linea, QByteArray("segunda atendida"));
        atendidas += linea == "segunda atendida" ? 1 : 0;
        QVERIFY(arranque->termino());
        QCOMPARE(arranque->proceso.exitStatus(), QProcess::NormalExit);
        QCOMPARE(arranque->proceso.exitCode(), 0);
        ++segundas;
    }
    QVERIFY2(duena, "no start owns the folder");
    QCOMPARE(segundas, cuantos - 1);
    for (int i = 0; i < atendidas; ++i)
        QCOMPARE(duena->linea(), QByteArray("pedida"));
}

#ifndef Q_OS_WIN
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

    Arranque primera(trabajo->path());
    QCOMPARE(primera.linea(), QByteArray("primera"));
    InstanciaUnica otra(trabajo->path());
    QCOMPARE(otra.primera(), !guardada);
    QCOMPARE(otra.atendida(), guardada);
    QCOMPARE(restos(vigilada, QStringLiteral("clima-*")).isEmpty(), !guardada);
}
#endif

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
