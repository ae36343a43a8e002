// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <QByteArray>

class QWidget;

// Has `ventana`, about to be activated, use `ficha`, the activation token of
// the start that asked for it, so that the desktop lets it come to the front:
// on Wayland the next activateWindow() hands it over; on X11 (a startup id)
// the window manager is asked with the launch's time, and the launch's busy
// feedback ends. Where there is no such token, or the system needs none,
// nothing.
void activar_con_ficha(QWidget *ventana, const QByteArray &ficha);
