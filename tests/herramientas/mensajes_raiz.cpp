// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// mensajes_raiz: what programs ask the window manager and the launcher for on
// the display named by $DISPLAY, as those would hear it on the root window.
// Prints "listo" once it listens, then one line per message:
//   activar SOURCE TIME       a _NET_ACTIVE_WINDOW request
//   arranque MESSAGE          a whole startup notification message
// and exits after `cuantos` lines (its argument), or after 30 s.
//
// Exit status: 0 when all came, 1 on the time-out, 2 on bad usage or no X
// connection.
#include "atomo_x.h"

#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <unistd.h>

namespace {

xcb_connection_t *x = nullptr;

void decir(const std::string &linea)
{
    std::puts(linea.c_str());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2)
        return 2;
    int cuantos = std::atoi(argv[1]);
    x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x))
        return 2;
    std::signal(SIGALRM, [](int) { std::_Exit(1); });
    alarm(30);
    const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mascara = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(x, raiz, XCB_CW_EVENT_MASK, &mascara);
    const xcb_atom_t activar = atomo(x, "_NET_ACTIVE_WINDOW");
    const xcb_atom_t comienzo = atomo(x, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t sigue = atomo(x, "_NET_STARTUP_INFO");
    decir("listo");

    std::map<xcb_window_t, std::string> partes;
    while (cuantos > 0) {
        xcb_generic_event_t *evento = xcb_wait_for_event(x);
        if (!evento)
            return 2;
        if ((evento->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            const auto *m = reinterpret_cast<xcb_client_message_event_t *>(evento);
            if (m->type == activar) {
                decir("activar " + std::to_string(m->data.data32[0]) + ' '
                      + std::to_string(m->data.data32[1]));
                --cuantos;
            } else if (m->type == comienzo || m->type == sigue) {
                std::string &mensaje = partes[m->window];
                if (m->type == comienzo)
                    mensaje.clear();
                const char *datos = reinterpret_cast<const char *>(m->data.data8);
                const size_t largo = strnlen(datos, 20);
                mensaje.append(datos, largo);
                if (largo < 20) {
                    decir("arranque " + mensaje);
                    --cuantos;
                }
            }
        }
        std::free(evento);
    }
    xcb_disconnect(x);
    return 0;
}
