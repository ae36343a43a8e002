// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "window/ajustes.h"

Ajustes ajustes_ventana()
{
    return {QStringLiteral(WEATHER_SERVICE_BASE), QStringLiteral(PROVIDER_SITE_URL), Plazos{}};
}
