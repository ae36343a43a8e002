// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "comun/consola_padre.h"

#include <windows.h>

namespace {

// In UTF-16: the bytes of UTF-8 would show in the console's code page (850,
// 437) as "versiÃ³n".
bool escribir_en(HANDLE consola, const QString &texto)
{
    DWORD modo = 0;
    if (!GetConsoleMode(consola, &modo))
        return false;
    QString lineas = texto;
    lineas.replace(u'\n', QLatin1String("\r\n"));
    DWORD escritos = 0;
    return WriteConsoleW(consola, reinterpret_cast<const wchar_t *>(lineas.utf16()),
                         DWORD(lineas.size()), &escritos, nullptr);
}

} // namespace

bool escribir_en_consola_padre(std::FILE *flujo, const QString &texto)
{
    const HANDLE propio = GetStdHandle(flujo == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if (escribir_en(propio, texto))
        return true;
    // A pipe, a file or NUL was chosen by whoever started the program.
    if (GetFileType(propio) != FILE_TYPE_UNKNOWN)
        return false;
    // None at all. Only the options come here, and the program ends right
    // after: a window attached to the console would end when it is closed.
    // Started from Explorer, there is no console to attach to.
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED)
        return false;
    const HANDLE consola = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                       0, nullptr);
    if (consola == INVALID_HANDLE_VALUE)
        return false;
    const bool escrito = escribir_en(consola, texto);
    CloseHandle(consola);
    return escrito;
}
