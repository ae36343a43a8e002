// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// cerrar_ventana: asks the X window with a given title to close, the way a
// desktop's close button does: a WM_PROTOCOLS client message carrying
// WM_DELETE_WINDOW, sent to every window of that title on the display named by
// $DISPLAY. Works with or without a window manager.
//
//   cerrar_ventana TITLE
//
// Exit status: 0 when the message was sent, 1 when no window has that title
// (yet: callers may retry), 2 on bad usage or no X connection.
#include "atomo_x.h"

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string propiedad(xcb_connection_t *x, xcb_window_t ventana, xcb_atom_t nombre, xcb_atom_t tipo)
{
    xcb_get_property_reply_t *r = xcb_get_property_reply(
        x, xcb_get_property(x, 0, ventana, nombre, tipo, 0, 1024), nullptr);
    std::string valor;
    if (r && r->format == 8)
        valor.assign(static_cast<const char *>(xcb_get_property_value(r)),
                     size_t(xcb_get_property_value_length(r)));
    std::free(r);
    return valor;
}

// Every window under `raiz`, depth first.
void recorrer(xcb_connection_t *x, xcb_window_t raiz, std::vector<xcb_window_t> &ventanas)
{
    xcb_query_tree_reply_t *r = xcb_query_tree_reply(x, xcb_query_tree(x, raiz), nullptr);
    if (!r)
        return;
    const xcb_window_t *hijas = xcb_query_tree_children(r);
    const int n = xcb_query_tree_children_length(r);
    for (int i = 0; i < n; ++i) {
        ventanas.push_back(hijas[i]);
        recorrer(x, hijas[i], ventanas);
    }
    std::free(r);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: cerrar_ventana TITLE\n");
        return 2;
    }
    const std::string titulo = argv[1];

    xcb_connection_t *x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "cerrar_ventana: cannot open the display \"%s\"\n",
                     std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
        xcb_disconnect(x);
        return 2;
    }
    const xcb_atom_t wm_protocols = atomo(x, "WM_PROTOCOLS");
    const xcb_atom_t wm_delete_window = atomo(x, "WM_DELETE_WINDOW");
    const xcb_atom_t net_wm_name = atomo(x, "_NET_WM_NAME");
    const xcb_atom_t utf8_string = atomo(x, "UTF8_STRING");

    std::vector<xcb_window_t> ventanas;
    for (auto s = xcb_setup_roots_iterator(xcb_get_setup(x)); s.rem; xcb_screen_next(&s))
        recorrer(x, s.data->root, ventanas);

    int enviados = 0;
    for (const xcb_window_t ventana : ventanas) {
        const std::string nombre_net = propiedad(x, ventana, net_wm_name, utf8_string);
        const std::string nombre = nombre_net.empty()
                                       ? propiedad(x, ventana, XCB_ATOM_WM_NAME, XCB_ATOM_ANY)
                                       : nombre_net;
        if (nombre != titulo)
            continue;
        xcb_client_message_event_t mensaje{};
        mensaje.response_type = XCB_CLIENT_MESSAGE;
        mensaje.format = 32;
        mensaje.window = ventana;
        mensaje.type = wm_protocols;
        mensaje.data.data32[0] = wm_delete_window;
        mensaje.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(x, 0, ventana, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char *>(&mensaje));
        ++enviados;
    }
    xcb_flush(x);
    xcb_disconnect(x);
    if (enviados == 0) {
        std::fprintf(stderr, "cerrar_ventana: no window titled \"%s\"\n", titulo.c_str());
        return 1;
    }
    return 0;
}
