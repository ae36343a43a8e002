// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "window/activar_con_ficha.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

xcb_atom_t atomo(xcb_connection_t *x, const char *nombre)
{
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(
        x, xcb_intern_atom(x, 0, uint16_t(std::strlen(nombre)), nombre), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

xcb_window_t raiz(xcb_connection_t *x)
{
    return xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
}

// The launch's time in a startup id ("..._TIME<time>"), 0 without one.
uint32_t hora_de_lanzamiento(const QByteArray &id)
{
    const qsizetype donde = id.lastIndexOf("_TIME");
    bool ok = false;
    const uint32_t hora = donde < 0 ? 0 : id.mid(donde + 5).toUInt(&ok);
    return ok ? hora : 0;
}

// Asks the window manager to activate `ventana` on behalf of the launch at
// `hora`, which it weighs against the focused window's last input.
void pedir_activacion(xcb_connection_t *x, xcb_window_t ventana, uint32_t hora)
{
    xcb_client_message_event_t evento{};
    evento.response_type = XCB_CLIENT_MESSAGE;
    evento.format = 32;
    evento.window = ventana;
    evento.type = atomo(x, "_NET_ACTIVE_WINDOW");
    evento.data.data32[0] = 1; // from an application
    evento.data.data32[1] = hora;
    xcb_send_event(x, 0, raiz(x),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&evento));
}

// Ends the launcher's busy feedback for the start that asked: the startup
// notification "remove" message, in pieces of 20 bytes.
void terminar_arranque(xcb_connection_t *x, xcb_window_t ventana, const QByteArray &id)
{
    QByteArray mensaje = "remove: ID=\"" + QByteArray(id).replace('\\', "\\\\").replace('"', "\\\"")
                         + "\"";
    mensaje.append('\0');
    xcb_client_message_event_t evento{};
    evento.response_type = XCB_CLIENT_MESSAGE;
    evento.format = 8;
    evento.window = ventana;
    evento.type = atomo(x, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t siguiente = atomo(x, "_NET_STARTUP_INFO");
    for (qsizetype desde = 0; desde < mensaje.size(); desde += 20) {
        std::memset(evento.data.data8, 0, 20);
        std::memcpy(evento.data.data8, mensaje.constData() + desde,
                    size_t(qMin<qsizetype>(20, mensaje.size() - desde)));
        xcb_send_event(x, 0, raiz(x), XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char *>(&evento));
        evento.type = siguiente;
    }
}

} // namespace

void activar_con_ficha(QWidget *ventana, const QByteArray &ficha)
{
    if (ficha.isEmpty())
        return;
    // Qt's Wayland platform hands this token to xdg_activation_v1.activate at
    // the next activateWindow() and then clears it.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        qputenv("XDG_ACTIVATION_TOKEN", ficha);
        return;
    }
    // Qt's X11 platform activates with the time of the last event it saw,
    // older than the launch: the window manager's focus-stealing prevention
    // would refuse it.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return;
    xcb_connection_t *x = x11->connection();
    const auto id = xcb_window_t(ventana->winId());
    if (const uint32_t hora = hora_de_lanzamiento(ficha))
        pedir_activacion(x, id, hora);
    terminar_arranque(x, id, ficha);
    xcb_flush(x);
}
