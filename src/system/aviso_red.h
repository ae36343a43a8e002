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
class AvisoRed : public QObject
{
    Q_OBJECT

public:
    explicit AvisoRed(int asentamiento_ms, QObject *parent = nullptr);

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
};
