// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include "weather/plazos.h"

// The waits that windows built from now on use; Plazos{} gives back the
// program's own. A test that meets a time-out sets short ones, so that it
// ends in a moment instead of ten seconds.
void publicar_plazos(const Plazos &plazos);

// Waits of a minute, for tests of a whole start: one slowed down by a busy
// machine (a cold disk, a build beside it) is not what they check.
const Plazos PLAZOS_HOLGADOS{60'000, 120'000};
