// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// NetworkManager's state, read on the system bus. Qt's network information
// would read the same, but loading it loads every backend Qt has, GLib's
// among them, which costs more memory than the rest of the start-up.
#include "system/aviso_red.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QVariantMap>

using Alcance = QNetworkInformation::Reachability;

namespace {

const QString NM_SERVICIO = QStringLiteral("org.freedesktop.NetworkManager");
const QString NM_RUTA = QStringLiteral("/org/freedesktop/NetworkManager");
const QString PROPIEDADES = QStringLiteral("org.freedesktop.DBus.Properties");
const QString ESTADO = QStringLiteral("State");

// NetworkManager's overall state (NMState).
Alcance alcance_de(uint estado)
{
    switch (estado) {
    case 70: // connected to the internet
        return Alcance::Online;
    case 60: // to a site
        return Alcance::Site;
    case 50: // to a local network only
        return Alcance::Local;
    case 10: // asleep
    case 20: // disconnected
    case 30: // disconnecting
        return Alcance::Disconnected;
    default: // unknown, connecting
        return Alcance::Unknown;
    }
}

// Passes NetworkManager's changes of state on to the AvisoRed that owns it.
class OyenteNetworkManager : public QObject
{
    Q_OBJECT

public:
    explicit OyenteNetworkManager(AvisoRed *aviso) : QObject(aviso), aviso(aviso) { }

public slots:
    void propiedades(const QString &interfaz, const QVariantMap &cambios, const QStringList &)
    {
        if (interfaz == NM_SERVICIO && cambios.contains(ESTADO))
            aviso->alcance_cambiado(alcance_de(cambios.value(ESTADO).toUInt()));
    }

private:
    AvisoRed *aviso;
};

} // namespace

void AvisoRed::seguir_al_sistema()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    // Subscribed before the state is read, so that no change falls between.
    auto *oyente = new OyenteNetworkManager(this);
    bus.connect(NM_SERVICIO, NM_RUTA, PROPIEDADES, QStringLiteral("PropertiesChanged"), oyente,
                SLOT(propiedades(QString, QVariantMap, QStringList)));

    QDBusMessage pregunta = QDBusMessage::createMethodCall(NM_SERVICIO, NM_RUTA, PROPIEDADES,
                                                           QStringLiteral("Get"));
    pregunta << NM_SERVICIO << ESTADO;
    // A NetworkManager that is not running stays so.
    pregunta.setAutoStartService(false);
    // Not waited for: a NetworkManager that hangs must not freeze the window.
    auto *respuesta = new QDBusPendingCallWatcher(bus.asyncCall(pregunta), this);
    connect(respuesta, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher *llamada) {
                const QDBusPendingReply<QDBusVariant> estado = *llamada;
                if (estado.isValid())
                    alcance_leido(alcance_de(estado.value().variant().toUInt()));
                llamada->deleteLater();
            });
}

#include "aviso_red_dbus.moc"
