// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// The settings of the tests' build of the window: the test service that the
// test started, and the waits it asked for (the program's, unless it asked).
#include "ajustes_prueba.h"

#include "entorno_prueba.h"
#include "window/ajustes.h"

#include <QByteArray>

namespace {

int leer_entero(const char *variable, int por_omision)
{
    bool hay = false;
    const int valor = qEnvironmentVariableIntValue(variable, &hay);
    return hay ? valor : por_omision;
}

} // namespace

Ajustes ajustes_ventana()
{
    const int puerto = leer_entero(VARIABLE_PUERTO, 0);
    if (puerto <= 0)
        qFatal("%s is not set: a test service publishes it once it listens", VARIABLE_PUERTO);
    const QString servicio = QStringLiteral("https://localhost:%1").arg(puerto);
    const Plazos programa;
    return {servicio, servicio + QStringLiteral("/sitio"),
            Plazos{leer_entero(VARIABLE_ESPERA, programa.espera_ms),
                   leer_entero(VARIABLE_CONSULTA, programa.consulta_ms),
                   leer_entero(VARIABLE_INTERVALO, programa.intervalo_ms),
                   leer_entero(VARIABLE_MOSTRAR, programa.mostrar_ms),
                   leer_entero(VARIABLE_ASENTAMIENTO, programa.asentamiento_red_ms),
                   leer_entero(VARIABLE_REINTENTO, programa.reintento_red_ms)}};
}

void publicar_plazos(const Plazos &plazos)
{
    qputenv(VARIABLE_ESPERA, QByteArray::number(plazos.espera_ms));
    qputenv(VARIABLE_CONSULTA, QByteArray::number(plazos.consulta_ms));
    qputenv(VARIABLE_INTERVALO, QByteArray::number(plazos.intervalo_ms));
    qputenv(VARIABLE_MOSTRAR, QByteArray::number(plazos.mostrar_ms));
    qputenv(VARIABLE_ASENTAMIENTO, QByteArray::number(plazos.asentamiento_red_ms));
    qputenv(VARIABLE_REINTENTO, QByteArray::number(plazos.reintento_red_ms));
}
