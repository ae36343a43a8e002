// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "window/cambio_de_colores.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <windows.h>

#include <cwchar>

namespace {

// WM_DWMCOLORIZATIONCOLORCHANGED, which MinGW-w64's headers lack.
constexpr UINT COLOR_DE_DWM = 0x0320;

class CambioDeColores : public QObject, public QAbstractNativeEventFilter
{
public:
    CambioDeColores(QWidget *ventana, std::function<void()> pedir)
        : QObject(ventana), pedir(std::move(pedir))
    {
        ventana->installEventFilter(this);
        // A top-level widget hears of the application's palette only through
        // its native window, where Qt re-applies its rule.
        if (QWindow *nativa = ventana->windowHandle())
            nativa->installEventFilter(this);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~CambioDeColores() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        switch (evento->type()) {
        case QEvent::ApplicationPaletteChange:
        case QEvent::PaletteChange:
        case QEvent::ThemeChange:
            pedir_despues();
            break;
        default:
            break;
        }
        return QObject::eventFilter(objeto, evento);
    }

    // Seen before Qt handles it: the request waits until Qt has.
    bool nativeEventFilter(const QByteArray &, void *mensaje, qintptr *) override
    {
        const auto *msg = static_cast<const MSG *>(mensaje);
        const bool colores = msg->message == WM_THEMECHANGED || msg->message == WM_SYSCOLORCHANGE
                             || msg->message == COLOR_DE_DWM
                             || (msg->message == WM_SETTINGCHANGE && msg->lParam != 0
                                 && std::wcscmp(reinterpret_cast<const wchar_t *>(msg->lParam),
                                                L"ImmersiveColorSet")
                                        == 0);
        if (colores)
            pedir_despues();
        return false;
    }

private:
    // Several messages and events come for one change: one request.
    void pedir_despues()
    {
        if (pendiente)
            return;
        pendiente = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                pendiente = false;
                pedir();
            },
            Qt::QueuedConnection);
    }

    std::function<void()> pedir;
    bool pendiente = false;
};

} // namespace

void al_cambiar_colores(QWidget *ventana, std::function<void()> pedir)
{
    new CambioDeColores(ventana, std::move(pedir));
}
