// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "system/pantalla.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler anterior = nullptr;

// Qt 6.4's words when no platform plugin could start (QGuiApplication).
void manejador(QtMsgType tipo, const QMessageLogContext &contexto, const QString &mensaje)
{
    if (tipo == QtFatalMsg
        && mensaje.contains(QLatin1String("no Qt platform plugin could be initialized"))) {
        // Qt aborts once this returns; nothing of the program is built yet.
        std::_Exit(avisar_sin_pantalla());
    }
    anterior(tipo, contexto, mensaje);
}

} // namespace

int avisar_sin_pantalla()
{
    std::fputs("clima: no hay pantalla: la ventana necesita una sesión gráfica (X11 o Wayland)\n",
               stderr);
    std::fflush(stderr);
    return 1;
}

void vigilar_pantalla()
{
    anterior = qInstallMessageHandler(manejador);
}

void dejar_de_vigilar_pantalla()
{
    qInstallMessageHandler(anterior);
}
