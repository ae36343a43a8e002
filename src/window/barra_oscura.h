// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

class QWidget;

// Asks the system to draw the window's title bar dark, like the window, where
// the system draws it (Windows 10 and 11); elsewhere nothing. Before the
// window is first shown, so that it never shows a light one.
void pedir_barra_oscura(QWidget *ventana);
