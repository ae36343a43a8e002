// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

// How long a weather query may wait, and how often the window asks again.
struct Plazos
{
    int espera_ms = 10'000;          // to connect, and for each wait for data
    int consulta_ms = 60'000;        // for the whole exchange
    int intervalo_ms = 600'000;      // between automatic updates
    int mostrar_ms = 1'500;          // of the first query before the window shows anyway
    int asentamiento_red_ms = 2'000; // online without a change before the network counts as back
    int reintento_red_ms = 30'000;   // after a wake-up, before a query that failed goes again
};
