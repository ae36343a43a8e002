// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <QString>

// The family of the colour emoji font the platform has (Windows: Segoe UI
// Emoji; Linux: the one colour font with emoji, or fontconfig's choice for
// emoji among several), or an empty text when it has none in colour. Asks the
// system each time: call it once.
QString familia_emoji();

// The files of `familia`'s fonts, one a line, for telling one version of the
// font from another; an empty text where they are not known.
QString archivos_familia(const QString &familia);
