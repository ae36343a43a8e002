// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// ficha_wayland: prints an activation token from the compositor of
// WAYLAND_DISPLAY, as a launcher gets one for the program it starts.
// Exit status 1 when the compositor has no xdg_activation_v1.
#include "xdg-activation-v1-client-protocol.h"

#include <stdio.h>
#include <string.h>
#include <wayland-client.h>

// Asks the compositor for one activation token and prints it on standard output. main binds the
// global through the registry, commits a token request and dispatches events until ficha_lista
// sets hecho. The listeners get no user data, so they report back through these two variables.
static struct xdg_activation_v1 *activacion;
static int hecho;

static void global(void *datos, struct wl_registry *registro, uint32_t nombre,
                   const char *interfaz, uint32_t version)
{
    (void)datos;
    (void)version;
    // Without a match activacion stays null, which main turns into status 1.
    if (strcmp(interfaz, xdg_activation_v1_interface.name) == 0)
        activacion = wl_registry_bind(registro, nombre, &xdg_activation_v1_interface, 1);
}

static void global_quitado(void *datos, struct wl_registry *registro, uint32_t nombre)
{
    (void)datos;
    (void)registro;
    (void)nombre;
}

static const struct wl_registry_listener oyente_registro = {global, global_quitado};

static void ficha_lista(void *datos, struct xdg_activation_token_v1 *ficha, const char *texto)
{
    (void)datos;
    (void)ficha;
    puts(texto);
    // The reader gets the token at once, even through a pipe.
    fflush(stdout);
    hecho = 1;
}

static const struct xdg_activation_token_v1_listener oyente_ficha = {ficha_lista};

int main(void)
{
    struct wl_display *pantalla = wl_display_connect(NULL);
    if (!pantalla)
        return 2;
    struct wl_registry *registro = wl_display_get_registry(pantalla);
    wl_registry_add_listener(registro, &oyente_registro, NULL);
    // The compositor announces its globals before it answers the roundtrip, so afterwards a null
    // activacion means it has none.
    wl_display_roundtrip(pantalla);
    if (!activacion)
        return 1;
    struct xdg_activation_token_v1 *ficha = xdg_activation_v1_get_activation_token(activacion);
    xdg_activation_token_v1_add_listener(ficha, &oyente_ficha, NULL);
    xdg_activation_token_v1_set_app_id(ficha, "io.github.clima.Clima");
    xdg_activation_token_v1_commit(ficha);
    // A lost connection ends the loop with hecho still 0, hence status 2.
    while (!hecho && wl_display_dispatch(pantalla) != -1) {
    }
    xdg_activation_token_v1_destroy(ficha);
    xdg_activation_v1_destroy(activacion);
    wl_registry_destroy(registro);
    wl_display_disconnect(pantalla);
    return hecho ? 0 : 2;
}
