// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// ventana_al_frente: which program's window is in front on the display named
// by $DISPLAY, told by the _NET_WM_PID of the windows.
//
//   ventana_al_frente               prints "FOCUS_PID TOP_PID": the window
//                                   with the input focus and the highest
//                                   mapped one that has a PID (0 for none)
//   ventana_al_frente --minimizar PID
//                                   minimizes PID's window as a window
//                                   manager does: WM_STATE Iconic, unmapped
//
// Exit status: 0 on success, 1 when PID has no window, 2 on bad usage or no X
// connection.
#include "atomo_x.h"

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

xcb_connection_t *x = nullptr;

// The _NET_WM_PID of a window, 0 without one.
uint32_t pid_de(xcb_window_t ventana)
{
    static const xcb_atom_t net_wm_pid = atomo(x, "_NET_WM_PID");
    xcb_get_property_reply_t *r = xcb_get_property_reply(
        x, xcb_get_property(x, 0, ventana, net_wm_pid, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    uint32_t pid = 0;
    if (r && r->format == 32 && xcb_get_property_value_length(r) == 4)
        std::memcpy(&pid, xcb_get_property_value(r), 4);
    std::free(r);
    return pid;
}

bool mapeada(xcb_window_t ventana)
{
    xcb_get_window_attributes_reply_t *r = xcb_get_window_attributes_reply(
        x, xcb_get_window_attributes(x, ventana), nullptr);
    const bool si = r && r->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(r);
    return si;
}

// The children of `raiz`, bottom to top.
xcb_query_tree_reply_t *arbol(xcb_window_t raiz)
{
    return xcb_query_tree_reply(x, xcb_query_tree(x, raiz), nullptr);
}

// The PID of the window holding the focus, or of its nearest ancestor that has one.
uint32_t pid_del_foco()
{
    xcb_get_input_focus_reply_t *r = xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr);
    xcb_window_t ventana = r ? r->focus : xcb_window_t(XCB_NONE);
    std::free(r);
    while (ventana != XCB_NONE && ventana != XCB_INPUT_FOCUS_POINTER_ROOT) {
        if (const uint32_t pid = pid_de(ventana))
            return pid;
        xcb_query_tree_reply_t *t = arbol(ventana);
        if (!t || t->parent == t->root) {
            std::free(t);
            break;
        }
        ventana = t->parent;
        std::free(t);
    }
    return 0;
}

int minimizar(xcb_window_t raiz, uint32_t pid)
{
    const xcb_atom_t wm_state = atomo(x, "WM_STATE");
    xcb_query_tree_reply_t *t = arbol(raiz);
    int hechas = 0;
    const xcb_window_t *hijas = t ? xcb_query_tree_children(t) : nullptr;
    for (int i = 0; t && i < xcb_query_tree_children_length(t); ++i) {
        if (pid_de(hijas[i]) != pid || !mapeada(hijas[i]))
            continue;
        const uint32_t iconica[2] = {3, XCB_NONE}; // IconicState, no icon window
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, hijas[i], wm_state, wm_state, 32, 2, iconica);
        xcb_unmap_window(x, hijas[i]);
        ++hechas;
    }
    std::free(t);
    xcb_flush(x);
    return hechas > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    const bool para_minimizar = argc == 3 && std::strcmp(argv[1], "--minimizar") == 0;
    if (argc != 1 && !para_minimizar) {
        std::fprintf(stderr, "usage: ventana_al_frente [--minimizar PID]\n");
        return 2;
    }
    x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "ventana_al_frente: cannot open the display\n");
        xcb_disconnect(x);
        return 2;
    }
    const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    int estado = 0;
    if (para_minimizar) {
        estado = minimizar(raiz, uint32_t(std::strtoul(argv[2], nullptr, 10)));
    } else {
        uint32_t arriba = 0;
        xcb_query_tree_reply_t *t = arbol(raiz);
        const xcb_window_t *hijas = t ? xcb_query_tree_children(t) : nullptr;
        for (int i = t ? xcb_query_tree_children_length(t) - 1 : -1; i >= 0 && !arriba; --i) {
            if (mapeada(hijas[i]))
                arriba = pid_de(hijas[i]);
        }
        std::free(t);
        std::printf("%u %u\n", pid_del_foco(), arriba);
    }
    xcb_disconnect(x);
    return estado;
}
