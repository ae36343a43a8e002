// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

// The window's looks: the dark theme and the sheets of its own widgets.
namespace estilos {

// The type selector QWidget also matches subclasses, so fields and buttons start from its colours
// and font. Type selectors weigh the same in Qt and the later rule wins: with the QWidget rule
// last, fields and buttons would lose their own backgrounds.
inline constexpr char VENTANA[] =
    "QWidget { background-color: #121212; color: #ffffff;"
    " font-family: 'Segoe UI', Tahoma, Geneva, Verdana, sans-serif; }"
    "QLineEdit { background-color: #2d2d2d; color: #ffffff; border: none; padding: 6px;"
    " font-size: 11pt; border-radius: 4px; }"
    "QPushButton { background-color: #00adb5; color: white; font-weight: bold; font-size: 10pt;"
    " border: none; padding: 6px 14px; border-radius: 4px; }"
    "QPushButton:hover { background-color: #00818a; }";

// Declarations without a selector: Qt applies them to the widget that gets the sheet and to its
// children too.
inline constexpr char BANNER[] = "background-color: #1e1e1e; border-radius: 6px;";
inline constexpr char ENLACE_BANNER[] =
    "color: #00adb5; text-decoration: none; font-size: 12pt; font-weight: bold;";
inline constexpr char CIUDAD[] = "font-weight: bold; font-size: 11pt;";
inline constexpr char TARJETA[] = "background-color: #1e1e1e; border-radius: 8px;";
// Without the transparent background a label would paint a box of its own over whatever lies
// behind it.
inline constexpr char ICONO[] = "font-size: 54pt; background: transparent;";
inline constexpr char TEMPERATURA[] =
    "font-size: 32pt; font-weight: bold; background: transparent;";
inline constexpr char CONDICION[] = "font-size: 14pt; color: #00adb5; background: transparent;";
inline constexpr char SEPARADOR[] = "background-color: #333333;";
// Consolas is fixed-width, so characters line up from row to row.
inline constexpr char DETALLES[] =
    "font-family: 'Consolas'; font-size: 11pt; color: #cccccc; background: transparent;";
inline constexpr char ESTADO[] = "color: #888888; font-size: 9pt;";

} // namespace estilos
