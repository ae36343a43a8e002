// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <cstdio>
#include <cstdlib>

// A broken property stops the fuzzer with the input that broke it.
#define EXIGIR(condicion)                                                                     \
    do {                                                                                      \
        if (!(condicion)) {                                                                   \
            std::fprintf(stderr, "%s:%d: no se cumple %s\n", __FILE__, __LINE__, #condicion); \
            std::abort();                                                                     \
        }                                                                                     \
    } while (false)
