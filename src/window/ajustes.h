// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include "weather/plazos.h"

#include <QString>

// What a build of the window asks, links to and waits for.
struct Ajustes
{
    QString servicio; // scheme and host (and port) of the weather service
    QString sitio;    // the provider's web site, behind the banner
    Plazos plazos;
};

// The program's are compiled in; the tests' build brings its own.
Ajustes ajustes_ventana();
