// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "window/familia_emoji.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace {
struct BorrarPatron
{
    void operator()(FcPattern *patron) const { FcPatternDestroy(patron); }
};
using Patron = std::unique_ptr<FcPattern, BorrarPatron>;
} // namespace

QString familia_emoji()
{
    // The generic family "emoji" through the system's rules, matched once
    // against the fonts Qt has already loaded: one best font, no list.
    const Patron pedido(FcNameParse(reinterpret_cast<const FcChar8 *>("emoji")));
    if (!pedido)
        return {};
    FcConfigSubstitute(nullptr, pedido.get(), FcMatchPattern);
    FcDefaultSubstitute(pedido.get());
    FcResult resultado = FcResultNoMatch;
    const Patron fuente(FcFontMatch(nullptr, pedido.get(), &resultado));
    // Without an emoji font the rules end in a text font, whose symbols
    // would be no better than the window's own.
    FcBool en_color = FcFalse;
    FcChar8 *familia = nullptr;
    if (!fuente || FcPatternGetBool(fuente.get(), FC_COLOR, 0, &en_color) != FcResultMatch
        || !en_color || FcPatternGetString(fuente.get(), FC_FAMILY, 0, &familia) != FcResultMatch)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char *>(familia));
}
