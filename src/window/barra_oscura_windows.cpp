// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "window/barra_oscura.h"

#include "window/cambio_de_colores.h"

#include <QGuiApplication>
#include <QWidget>

#include <dwmapi.h>

namespace {

// DWMWA_USE_IMMERSIVE_DARK_MODE, which MinGW-w64's headers lack; Windows 10
// before 20H1 knew it as 19.
constexpr DWORD BARRA_OSCURA = 20;
constexpr DWORD BARRA_OSCURA_ANTES_DE_20H1 = 19;

void pedir(QWidget *ventana)
{
    // winId() creates the native window, hidden until show().
    const auto hwnd = reinterpret_cast<HWND>(ventana->winId());
    const BOOL oscura = TRUE;
    if (FAILED(DwmSetWindowAttribute(hwnd, BARRA_OSCURA, &oscura, sizeof oscura)))
        DwmSetWindowAttribute(hwnd, BARRA_OSCURA_ANTES_DE_20H1, &oscura, sizeof oscura);
}

} // namespace

void pedir_barra_oscura(QWidget *ventana)
{
    // Only Windows' own platform has an HWND (not offscreen, as in the tests).
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        return;
    pedir(ventana);
    // Qt turns the bar light again on those changes, while the palette is
    // light: asked again after it.
    al_cambiar_colores(ventana, [ventana] { pedir(ventana); });
}
