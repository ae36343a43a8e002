// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// A service whose name has an IPv6 and an IPv4 address, as most public ones
// have, and only one of them works: the other refuses, or loses every packet.
// The window must see what it sees with the working address alone: the
// answer, or the cut in it named as such, within the wait for data. Run with
// "localhost" naming ::1 and 127.0.0.1 (tests/servicio/con_localhost.sh doble).

#include "ajustes_prueba.h"
#include "apoyo_ventana.h"
#include "servicio_prueba.h"
#include "window/app_clima.h"

#include <QHostInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <array>
#include <memory>
#include <optional>

using Direcciones = ServicioPrueba::Direcciones;

Q_DECLARE_METATYPE(Respuesta)
Q_DECLARE_METATYPE(Direcciones)

namespace {

enum class Otra {
    Rechaza,   // nobody listens there
    NoContesta // a connection to it neither succeeds nor fails
};

// Never accepts, and its queue is full: the kernel drops every further
// connection request, as a route that loses every packet does.
class EscuchaAtascada
{
public:
    bool abrir(const QHostAddress &direccion, quint16 puerto)
    {
        servidor.setMaxPendingConnections(0);
        servidor.setListenBacklogSize(0);
        if (!servidor.listen(direccion, puerto))
            return false;
        // A queue of length 0 still holds one.
        for (QTcpSocket &socket : relleno)
            socket.connectToHost(direccion, puerto);
        return relleno[0].waitForConnected(5'000);
    }

private:
    QTcpServer servidor;
    std::array<QTcpSocket, 2> relleno;
};

} // namespace

Q_DECLARE_METATYPE(Otra)

class PruebaDoblePila : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void una_direccion_falla_data();
    void una_direccion_falla();

private:
    std::unique_ptr<CarpetaActual> carpeta;
};

void PruebaDoblePila::initTestCase()
{
    confiar_en_ca_prueba();
    const QList<QHostAddress> nombradas =
        QHostInfo::fromName(QStringLiteral("localhost")).addresses();
    QVERIFY2(
        nombradas.contains(QHostAddress(QHostAddress::LocalHostIPv6))
            && nombradas.contains(QHostAddress(QHostAddress::LocalHost)),
        "localhost must name ::1 and 127.0.0.1: run through tests/servicio/con_localhost.sh doble");
}

void PruebaDoblePila::init()
{
    carpeta = std::make_unique<CarpetaActual>();
}

void PruebaDoblePila::cleanup()
{
    publicar_plazos(Plazos{});
    carpeta.reset();
}

void PruebaDoblePila::una_direccion_falla_data()
{
    QTest::addColumn<Direcciones>("escucha"); // where the service is
    QTest::addColumn<Otra>("otra");           // what the other address does
    QTest::addColumn<Respuesta>("respuesta");
    QTest::addColumn<QString>("estado_esperado");
    QTest::addColumn<QString>("causa"); // in the console line; none when empty

    Respuesta cortada = Respuesta::j1();
    cortada.falla = Falla::CortarCuerpo;
    const QList<std::pair<const char *, Direcciones>> servicios{
        {"127.0.0.1", Direcciones::SoloIPv4}, {"::1", Direcciones::SoloIPv6}};
    const QList<std::pair<const char *, Otra>> otras{{"rechaza", Otra::Rechaza},
                                                     {"no contesta", Otra::NoContesta}};
    for (const auto &[servicio, escucha] : servicios) {
        for (const auto &[nombre_otra, otra] : otras) {
            QTest::addRow("en %s, la otra %s: respuesta", servicio, nombre_otra)
                << escucha << otra << Respuesta::j1() << ESTADO_ACTUALIZADO << QString();
            QTest::addRow("en %s, la otra %s: cortada", servicio, nombre_otra)
                << escucha << otra << cortada << ESTADO_ERROR_RED << QStringLiteral("closed");
        }
    }
}

void PruebaDoblePila::una_direccion_falla()
{
    QFETCH(Direcciones, escucha);
    QFETCH(Otra, otra);
    QFETCH(Respuesta, respuesta);
    QFETCH(QString, estado_esperado);
    QFETCH(QString, causa);

    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(escucha), qPrintable(servicio.error()));
    servicio.responder_siempre(respuesta);
    EscuchaAtascada atascada;
    if (otra == Otra::NoContesta) {
        const QHostAddress direccion(escucha == Direcciones::SoloIPv4 ? QHostAddress::LocalHostIPv6
                                                                      : QHostAddress::LocalHost);
        QVERIFY(atascada.abrir(direccion, servicio.puerto()));
    }
    // One second for the connection and for each wait for data: what the
    // working address alone needs, and far less than a connection attempt
    // that waits for the silent address to give up.
    publicar_plazos(Plazos{1'000, 60'000, 600'000});

    std::optional<AppClima> ventana;
    const QString salida = salida_de([&] { ventana.emplace(); });

    QCOMPARE(estado(*ventana), estado_esperado);
    if (causa.isEmpty()) {
        QCOMPARE(salida, QString());
    } else {
        QVERIFY2(salida.startsWith(QStringLiteral("Error: ")), qPrintable(salida));
        QVERIFY2(salida.contains(causa, Qt::CaseInsensitive), qPrintable(salida));
    }
    QCOMPARE(servicio.peticiones().size(), 1);
}

QTEST_MAIN(PruebaDoblePila)
#include "prueba_doble_pila.moc"
