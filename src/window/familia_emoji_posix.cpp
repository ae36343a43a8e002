// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "window/familia_emoji.h"

#include <fontconfig/fontconfig.h>

#include <QSet>
#include <QStringList>

#include <memory>

namespace {
struct BorrarPatron
{
    void operator()(FcPattern *patron) const { FcPatternDestroy(patron); }
};
using Patron = std::unique_ptr<FcPattern, BorrarPatron>;

struct BorrarCharset
{
    void operator()(FcCharSet *caracteres) const { FcCharSetDestroy(caracteres); }
};
struct BorrarObjetos
{
    void operator()(FcObjectSet *objetos) const { FcObjectSetDestroy(objetos); }
};
struct BorrarLista
{
    void operator()(FcFontSet *lista) const { FcFontSetDestroy(lista); }
};

// The families of the colour fonts that have emoji (a sun, a sun behind a
// cloud): a look through the fonts' cached properties, no rules run.
QSet<QString> familias_en_color()
{
    const Patron pedido(FcPatternCreate());
    const std::unique_ptr<FcCharSet, BorrarCharset> caracteres(FcCharSetCreate());
    if (!pedido || !caracteres)
        return {};
    FcCharSetAddChar(caracteres.get(), 0x2600);
    FcCharSetAddChar(caracteres.get(), 0x1F324);
    FcPatternAddBool(pedido.get(), FC_COLOR, FcTrue);
    FcPatternAddCharSet(pedido.get(), FC_CHARSET, caracteres.get());
    const std::unique_ptr<FcObjectSet, BorrarObjetos> objetos(FcObjectSetBuild(FC_FAMILY, nullptr));
    const std::unique_ptr<FcFontSet, BorrarLista> lista(
        FcFontList(nullptr, pedido.get(), objetos.get()));
    QSet<QString> familias;
    for (int i = 0; lista && i < lista->nfont; ++i) {
        FcChar8 *familia = nullptr;
        if (FcPatternGetString(lista->fonts[i], FC_FAMILY, 0, &familia) == FcResultMatch)
            familias.insert(QString::fromUtf8(reinterpret_cast<const char *>(familia)));
    }
    return familias;
}

// The generic family "emoji" through the system's rules: one best font, no list.
QString familia_por_reglas()
{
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

} // namespace

QString familia_emoji()
{
    // Running the system's rules costs ten times the look, and they only
    // have a choice to make where several colour emoji families are installed.
    const QSet<QString> familias = familias_en_color();
    if (familias.size() == 1)
        return *familias.cbegin();
    return familias.isEmpty() ? QString() : familia_por_reglas();
}

QString archivos_familia(const QString &familia)
{
    const Patron pedido(FcPatternCreate());
    if (!pedido || familia.isEmpty())
        return {};
    FcPatternAddString(pedido.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8 *>(familia.toUtf8().constData()));
    const std::unique_ptr<FcObjectSet, BorrarObjetos> objetos(FcObjectSetBuild(FC_FILE, nullptr));
    const std::unique_ptr<FcFontSet, BorrarLista> lista(
        FcFontList(nullptr, pedido.get(), objetos.get()));
    QStringList archivos;
    for (int i = 0; lista && i < lista->nfont; ++i) {
        FcChar8 *archivo = nullptr;
        if (FcPatternGetString(lista->fonts[i], FC_FILE, 0, &archivo) == FcResultMatch)
            archivos << QString::fromUtf8(reinterpret_cast<const char *>(archivo));
    }
    archivos.sort();
    return archivos.join(u'\n');
}
