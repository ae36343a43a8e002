// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "system/aviso_despertar.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>

#include <windows.h>

namespace {

// Windows tells every top-level window about power changes; the program's
// window is one, so its messages pass through here. Owned by the AvisoDespertar.
class FiltroEnergia : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit FiltroEnergia(QObject *aviso) : QObject(aviso)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~FiltroEnergia() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray &tipo, void *mensaje, qintptr *) override
    {
        if (tipo != "windows_generic_MSG")
            return false;
        const MSG *msg = static_cast<const MSG *>(mensaje);
        // Sent on every resume, whether a user is there or not.
        if (msg->message == WM_POWERBROADCAST && msg->wParam == PBT_APMRESUMEAUTOMATIC)
            QMetaObject::invokeMethod(parent(), "sueno", Qt::QueuedConnection, Q_ARG(bool, false));
        return false;
    }
};

} // namespace

AvisoDespertar::AvisoDespertar(QObject *parent) : QObject(parent)
{
    new FiltroEnergia(this);
}
