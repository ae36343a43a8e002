// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// An X atom by its name, for the desktop tools; XCB_ATOM_NONE when the
// server does not answer.
#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

inline xcb_atom_t atomo(xcb_connection_t *x, const char *nombre)
{
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(
        x, xcb_intern_atom(x, 0, uint16_t(std::strlen(nombre)), nombre), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}
