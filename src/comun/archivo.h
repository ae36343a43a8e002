// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Text as it goes to disk: UTF-8 without a byte-order mark, with the
// platform's line ends.
QByteArray texto_para_disco(const QString &texto);

// Replaces the whole file with `contenido`. Readers of the file see either the
// old or the complete new content: the bytes go to a temporary file that is
// renamed over the old one. A replacement that failed because another program
// held the file open is tried again for a moment; a temporary file it could
// not remove (held by a scanner) goes at a later write. Returns an empty
// string on success, else the failure's description. `tras_fallo`, when
// given, runs after each failed replacement, before it is tried again or
// given up (a test's reader lets go there).
QString escribir_archivo(const QString &ruta, const QByteArray &contenido,
                         const std::function<void()> &tras_fallo = {});

// The same, but a file that already holds exactly `contenido` is left as it
// is: replacing it would cost a sync to disk and change nothing.
QString escribir_archivo_si_cambia(const QString &ruta, const QByteArray &contenido);
