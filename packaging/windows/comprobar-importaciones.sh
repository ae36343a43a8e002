#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#
# Fails when clima.exe or a library or plugin of the package imports a DLL
# that is neither in the package (beside clima.exe, where Windows looks) nor
# one of Windows' own, or when a plugin that Clima loads is missing.
#
#   packaging/windows/comprobar-importaciones.sh clima-<version>-win64.zip
#   packaging/windows/comprobar-importaciones.sh FOLDER   (an installed one)
set -euo pipefail
if [ -d "$1" ]; then
    carpeta=$(realpath "$1")
else
    zip=$(realpath "$1")
    carpeta=$(mktemp -d)
    trap 'rm -rf "$carpeta"' EXIT
    unzip -q "$zip" -d "$carpeta"
fi
raiz=$(dirname "$(find "$carpeta" -iname clima.exe | head -n 1)")

# Qt loads these by name at run time; no import names them (the list of
# packaging/windows/CMakeLists.txt).
complementos='
platforms/qwindows.dll styles/qwindowsvistastyle.dll tls/qschannelbackend.dll
networkinformation/qnetworklistmanager.dll
'

# Windows' own libraries that Qt and the MinGW runtime link (Windows 10 and
# later).
sistema='
advapi32.dll authz.dll bcrypt.dll comctl32.dll comdlg32.dll crypt32.dll d3d11.dll
d3d9.dll dnsapi.dll dwmapi.dll dwrite.dll dxgi.dll gdi32.dll imm32.dll iphlpapi.dll
kernel32.dll mpr.dll msvcrt.dll ncrypt.dll netapi32.dll ntdll.dll ole32.dll
oleacc.dll oleaut32.dll rpcrt4.dll secur32.dll setupapi.dll shcore.dll shell32.dll
shlwapi.dll user32.dll userenv.dll uxtheme.dll version.dll winmm.dll winspool.drv
winhttp.dll ws2_32.dll wtsapi32.dll
'
propias=$(find "$raiz" -maxdepth 1 -iname '*.dll' -printf '%f\n' | tr '[:upper:]' '[:lower:]')

fallos=0
for complemento in $complementos; do
    if [ ! -f "$raiz/$complemento" ]; then
        echo "falta $complemento en el paquete"
        fallos=1
    fi
done
while IFS= read -r binario; do
    while IFS= read -r importada; do
        nombre=$(tr '[:upper:]' '[:lower:]' <<<"$importada")
        if grep -qxF "$nombre" <<<"$propias" || grep -qw -- "$nombre" <<<"$sistema" ||
            [[ $nombre == api-ms-win-* ]]; then
            continue
        fi
        echo "${binario#"$raiz"/} importa $importada, que no está en el paquete ni es de Windows"
        fallos=1
    done < <(x86_64-w64-mingw32-objdump -p "$binario" | sed -n 's/^\s*DLL Name: //p')
done < <(find "$raiz" -iname '*.exe' -o -iname '*.dll')
[[ $fallos -eq 0 ]] && echo "Importaciones: todas en el paquete o en Windows; complementos: todos"
exit "$fallos"
