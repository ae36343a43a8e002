// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <QString>
#include <QStringList>

// The temporary files a failed replacement could not remove. When another
// program (an antivirus, an indexer) opens the new temporary file the moment
// it is closed, Windows refuses both the rename and QSaveFile's one removal,
// and the file would stay in the user's folder for good. Only the program's
// own are touched: a temporary counts as one only when it appeared during the
// failed replacement and holds what it wrote. One thread, the GUI's, writes.

// QSaveFile's temporaries for `ruta` now in its folder: "<name>.XXXXXX", six
// letters.
QStringList temporales_de(const QString &ruta);

// After a replacement of `ruta` with `tamano` bytes failed: the temporaries
// now present that were not in `antes` are its own, and removed, now or by a
// later quitar_restos() once whatever holds them lets go.
void recoger_restos(const QString &ruta, const QStringList &antes, qint64 tamano);

// Removes each temporary left so far that can be removed now.
void quitar_restos();
