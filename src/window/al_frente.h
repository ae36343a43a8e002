// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <QByteArray>

class QWidget;

// Brings a top-level window to the user: shown, no longer minimized (a
// maximized or full-screen one stays so), raised and activated, with the
// activation token `ficha` of the start that asked for it (none when empty).
void traer_al_frente(QWidget *ventana, const QByteArray &ficha = {});
