// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "system/plataforma.h"

#include <QByteArray>
#include <QtGlobal>

// DirectWrite draws every text of the window, the colour emoji included (Segoe
// UI Emoji is a colour font only DirectWrite renders); Qt 6.4's default GDI
// engine leaves the city field blank under Wine. A -platform argument still
// overrides this.
void preparar_plataforma()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("windows:fontengine=directwrite"));
}
