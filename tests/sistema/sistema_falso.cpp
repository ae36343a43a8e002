// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// sistema_falso: NetworkManager and logind as far as Clima hears them, on the
// bus that DBUS_SYSTEM_BUS_ADDRESS names (a private one, never the machine's).
// The tests drive it over that bus, at /prueba, interface
// io.github.clima.Prueba:
//
//   Estado(u)  NetworkManager's State from now on (70: online, 20: offline),
//              announced with PropertiesChanged
//   Dormir(b)  logind's PrepareForSleep(b): true before a sleep, false on waking
//
// It starts online, and prints "listo" once it owns both names.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

#include <cstdio>

namespace {

constexpr uint NM_CONECTADO = 70;
constexpr uint CONECTIVIDAD_PLENA = 4;
constexpr uint CONECTIVIDAD_NINGUNA = 1;

} // namespace

class NetworkManagerFalso : public QObject
{
    Q_OBJECT
    Q_PROPERTY(uint State READ State)
    Q_PROPERTY(uint Connectivity READ Connectivity)

public:
    uint State() const { return estado; }
    uint Connectivity() const
    {
        return estado == NM_CONECTADO ? CONECTIVIDAD_PLENA : CONECTIVIDAD_NINGUNA;
    }

    uint estado = NM_CONECTADO;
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
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/NetworkManager"),
                            QStringLiteral("org.freedesktop.NetworkManager"), &nm,
                            QDBusConnection::ExportAllProperties)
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
