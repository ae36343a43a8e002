// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <QByteArray>

// Expected file contents are written with "\n"; the files take the platform's
// line ends.
inline QByteArray con_fin_de_linea(QByteArray bytes)
{
#ifdef Q_OS_WIN
    bytes.replace("\n", "\r\n");
#endif
    return bytes;
}
