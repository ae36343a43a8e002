// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "comun/archivo_en_uso.h"

#include <QDir>

#include <windows.h>

// Replacing a file needs DELETE access to it; asking for that alone, with
// every kind of sharing, fails with a sharing violation exactly while another
// handle denies delete sharing.
bool archivo_en_uso(const QString &ruta)
{
    const std::wstring nativa = QDir::toNativeSeparators(ruta).toStdWString();
    HANDLE h = CreateFileW(nativa.c_str(), DELETE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandle(h);
    return false;
}
