// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <QString>

// Where the copy that owns the working folder `carpeta` keeps its lock
// (this path and ".lock") and listens (this path as the local socket's name):
// "<a folder of the user's own>/clima-<hash of the folder's identity>". Empty
// when there is no such folder, or no usable name: Clima then runs unguarded.
QString ruta_cerrojo(const QString &carpeta);

// "clima-" and the first 32 hex digits of the SHA-256 of `identidad`.
QString nombre_cerrojo(const QString &identidad);
