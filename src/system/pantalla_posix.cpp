// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "system/pantalla.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdlib>
#include <cstring>

bool hay_pantalla(int argc, const char *const *argv)
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY")
        || qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
        || qgetenv("XDG_SESSION_TYPE") == QByteArrayLiteral("wayland"))
        return true;
    // QApplication takes these with one dash or two, followed by their value.
    for (int i = 1; i + 1 < argc; ++i) {
        const char *opcion = argv[i][0] == '-' && argv[i][1] == '-' ? argv[i] + 1 : argv[i];
        if (std::strcmp(opcion, "-platform") == 0 || std::strcmp(opcion, "-display") == 0)
            return true;
    }
    return false;
}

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

void vigilar_pantalla()
{
    anterior = qInstallMessageHandler(manejador);
}

void dejar_de_vigilar_pantalla()
{
    qInstallMessageHandler(anterior);
}
