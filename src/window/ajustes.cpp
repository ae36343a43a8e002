#include "window/ajustes.h"

Ajustes ajustes_ventana()
{
    return {QStringLiteral(WEATHER_SERVICE_BASE), QStringLiteral(PROVIDER_SITE_URL), Plazos{}};
}
