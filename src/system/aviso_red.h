// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <QDeadlineTimer>
#include <QNetworkInformation>
#include <QObject>
#include <QTimer>

#include <optional>

// Tells when the network comes back: reachability turns online after having
// been anything else and stays so for a settling time, so that a network that
// comes and goes a few times in a row brings one signal, not one per change.
// A query that found no network is owed a return: the system's next change to
// any connectivity (Windows reports online only once its own internet probe
// passes, which fails behind many filters, VPNs and proxies that HTTPS
// crosses), or, when the system still says online, one as it stands (it had
// not seen the outage, as right after a wake-up). A query that fails right
// after a wake-up is asked again after a short delay, whatever the system says.
class AvisoRed : public QObject
{
    Q_OBJECT

public:
    // `reintento_ms`: how long after a wake-up a failed query counts as the
    // wake-up's, and how long after it fails it is asked again.
    AvisoRed(int asentamiento_ms, int reintento_ms, QObject *parent = nullptr);

    // A query failed for want of the network. The system's next change to a
    // state other than disconnected brings one query, once it settles. When
    // the system says online all the same, that counts as a return at once:
    // once, until the system reports an outage or the machine wakes up again.
    // Soon after a wake-up, it is also asked again after `reintento_ms`,
    // unless a return brings its query first.
    void consulta_sin_red();

    // The machine woke up: the system's word from before the sleep may be
    // stale, so the next query that finds no network has its return again,
    // and one that fails soon is asked again after a delay.
    void despertado();

    // Follows the system's reachability: NetworkManager's state on the system
    // bus (aviso_red_dbus.cpp), or Qt's network information on Windows
    // (aviso_red_win.cpp). Where the system says nothing, it never emits.
    void seguir_al_sistema();

    // A reachability the system reports; the first one only says where it starts.
    void alcance_cambiado(QNetworkInformation::Reachability alcance);

    // The reachability read when following began, which answers later than
    // changes may come: it says where it starts unless a change came first,
    // which is newer.
    void alcance_leido(QNetworkInformation::Reachability alcance);

signals:
    void red_recuperada();

private:
    // One query per return: whichever comes first ends the other.
    void volver();

    QTimer asentamiento;
    QTimer reintento;
    QDeadlineTimer tras_despertar; // expired unless a wake-up came just now
    std::optional<QNetworkInformation::Reachability> anterior;
    bool reintentado = false; // consulta_sin_red() has had its return while online
    bool debida = false;      // a query failed and awaits the system's next change
};
