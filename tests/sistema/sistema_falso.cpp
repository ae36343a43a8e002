// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// sistema_falso: NetworkManager and logind as far as Clima hears them, on the
// bus that DBUS_SYSTEM_BUS_ADDRESS names (a private one, never the machine's).
// The tests drive it over that bus, at /prueba, interface
// io.github.clima.Prueba:
//
//   Estado(u)   NetworkManager's State from now on (70: online, 20: offline),
//               announced with PropertiesChanged
//   Retener(b)  true: NetworkManager keeps its answers to Get from now on, as
//               a busy or hung one does; false: it gives the kept ones (each
//               with the state of when it was asked) and answers at once again
//   Dormir(b)   logind's PrepareForSleep(b): true before a sleep, false on waking
//
// It starts online, and prints "listo" once it owns both names.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QVariantMap>

#include <cstdio>

namespace {

constexpr uint NM_CONECTADO = 70;
constexpr uint CONECTIVIDAD_PLENA = 4;
constexpr uint CONECTIVIDAD_NINGUNA = 1;

} // namespace

// NetworkManager's object, which answers Properties.Get by hand so that it can
// keep its answers.
class NetworkManagerFalso : public QDBusVirtualObject
{
    Q_OBJECT

public:
    uint State() const { return estado; }
    uint Connectivity() const
    {
        return estado == NM_CONECTADO ? CONECTIVIDAD_PLENA : CONECTIVIDAD_NINGUNA;
    }

    bool handleMessage(const QDBusMessage &mensaje, const QDBusConnection &bus) override
    {
        if (mensaje.interface() != QLatin1String("org.freedesktop.DBus.Properties")
            || mensaje.member() != QLatin1String("Get")
            || mensaje.arguments().value(1) != QLatin1String("State"))
            return false;
        const QDBusMessage respuesta = mensaje.createReply(
            QVariant::fromValue(QDBusVariant(State())));
        if (retener)
            retenidas << respuesta;
        else
            bus.send(respuesta);
        return true;
    }

    QString introspect(const QString &) const override { return {}; }

    uint estado = NM_CONECTADO;
    bool retener = false;
    QList<QDBusMessage> retenidas;
};

class Mando : public QObject
{
    Q_OBJECT

public:
    explicit Mando(NetworkManagerFalso &nm) : nm(nm) { }

public slots:
    void Estado(uint estado)
    {
        nm.estado = estado;
        QDBusMessage cambio = QDBusMessage::createSignal(
            QStringLiteral("/org/freedesktop/NetworkManager"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"));
        cambio << QStringLiteral("org.freedesktop.NetworkManager")
               << QVariantMap{{QStringLiteral("State"), nm.State()},
                              {QStringLiteral("Connectivity"), nm.Connectivity()}}
               << QStringList();
        QDBusConnection::systemBus().send(cambio);
    }

    void Retener(bool retener)
    {
        nm.retener = retener;
        if (retener)
            return;
        for (const QDBusMessage &respuesta : std::as_const(nm.retenidas))
            QDBusConnection::systemBus().send(respuesta);
        nm.retenidas.clear();
    }

    void Dormir(bool antes)
    {
        QDBusMessage aviso = QDBusMessage::createSignal(
            QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"));
        aviso << antes;
        QDBusConnection::systemBus().send(aviso);
    }

private:
    NetworkManagerFalso &nm;
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::systemBus();
    NetworkManagerFalso nm;
    Mando mando(nm);
    if (!bus.registerVirtualObject(QStringLiteral("/org/freedesktop/NetworkManager"), &nm)
        || !bus.registerObject(QStringLiteral("/prueba"), QStringLiteral("io.github.clima.Prueba"),
                               &mando, QDBusConnection::ExportAllSlots)
        || !bus.registerService(QStringLiteral("org.freedesktop.NetworkManager"))
        || !bus.registerService(QStringLiteral("org.freedesktop.login1"))) {
        std::fprintf(stderr, "sistema_falso: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    std::printf("listo\n");
    std::fflush(stdout);
    return app.exec();
}

#include "sistema_falso.moc"
