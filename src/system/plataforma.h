// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

// Chooses, before the application object exists, how Qt is to draw on this
// system, unless the user chose otherwise (-platform, QT_QPA_PLATFORM).
void preparar_plataforma();
