// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "al_frente.h"

#include "window/activar_con_ficha.h"

#include <QWidget>

void traer_al_frente(QWidget *ventana, const QByteArray &ficha)
{
    ventana->setWindowState(ventana->windowState() & ~Qt::WindowMinimized);
    ventana->show();
    ventana->raise();
    // Goes before activateWindow(): on Wayland that call takes the token left here, and in the
    // reverse order it would go without.
    activar_con_ficha(ventana, ficha);
    ventana->activateWindow();
}
