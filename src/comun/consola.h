// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <QString>

// One line on standard output: the prefix and the description, with any line
// break inside the description folded so that it stays one line.
void imprimir_linea(const QString &prefijo, const QString &descripcion);
