// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <QObject>

// Tells when the machine wakes up from sleep, as the system says it: logind's
// PrepareForSleep on the system bus (aviso_despertar_dbus.cpp), or Windows'
// WM_POWERBROADCAST (aviso_despertar_win.cpp). Where the system says nothing,
// it never emits.
class AvisoDespertar : public QObject
{
    Q_OBJECT

public:
    // Listens from now on.
    explicit AvisoDespertar(QObject *parent = nullptr);

signals:
    void despertado();

private slots:
    // The system's word around a sleep: true before it, false on waking.
    void sueno(bool empieza)
    {
        if (!empieza)
            emit despertado();
    }
};
