// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

class QWidget;

// Brings a top-level window to the user: shown, no longer minimized (a
// maximized or full-screen one stays so), raised and activated.
void traer_al_frente(QWidget *ventana);
