// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <QNetworkInformation>
#include <QObject>
#include <QTimer>

#include <optional>

// Tells when the network comes back: reachability turns online after having
// been anything else and stays so for a settling time, so that a network that
// comes and goes a few times in a row brings one signal, not one per change.
// A query that found no network while the system still said online (it had not
// seen the outage, as right after a wake-up) is owed a return too.
class AvisoRed : public QObject
{
    Q_OBJECT

public:
    explicit AvisoRed(int asentamiento_ms, QObject *parent = nullptr);

    // A query failed for want of the network. When the system says online all
    // the same, that counts as a return once it settles: once, until the system
    // reports an outage or the machine wakes up again. Otherwise the system's
    // next return brings the query.
    void consulta_sin_red();

    // The machine woke up: the system's word from before the sleep may be
    // stale, so the next query that finds no network has its return again.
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
    QTimer asentamiento;
    std::optional<QNetworkInformation::Reachability> anterior;
    bool reintentado = false; // consulta_sin_red() has had its return
};
