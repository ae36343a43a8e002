// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "system/aviso_despertar.h"

#include <QDBusConnection>

AvisoDespertar::AvisoDespertar(QObject *parent) : QObject(parent)
{
    // Without a system bus or logind the connection just never delivers.
    QDBusConnection::systemBus().connect(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
        SLOT(sueno(bool)));
}
