#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#
# Clima for 64-bit Windows, from this Linux machine, with Debian's packages
# only: Qt for Windows (built once, scripts/qt-windows.sh), the cross build,
# the tests under Wine, the installer and the portable ZIP, and under Wine a
# run of the packaged program and an install, run and uninstall of the
# installer (packaging/windows/probar-zip.sh).
#
#   scripts/windows.sh [CMake arguments for Clima]
#
# Leaves build-windows/clima-<version>-win64.zip and the installer
# clima-<version>-win64.exe beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/instalar-dependencias.sh windows pruebas
qt=$(scripts/qt-windows.sh | tail -n 1)

construccion=build-windows
cmake -S . -B "$construccion" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" "$@"
cmake --build "$construccion"

# The Wine prefix is made once, before the tests start side by side. Wine
# hands no QT_* variable of Linux to a Windows program, so what the tests need
# of them goes into the prefix's environment: Qt's messages and Qt Test's
# output on the standard streams (not the debugger's log, as without a
# console), and the offscreen platform, as the Linux suite runs.
wine="$construccion/tests/windows/wine.sh"
"$wine" wineboot --init
"$wine" reg add 'HKCU\Environment' /v QT_FORCE_STDERR_LOGGING /d 1 /f
"$wine" reg add 'HKCU\Environment' /v QT_QPA_PLATFORM /d offscreen /f
rm -f "$construccion/pruebas.xml"
estado=0
ctest --test-dir "$construccion" --output-on-failure --no-tests=error \
    --output-junit "$PWD/$construccion/pruebas.xml" || estado=$?
tests/saltos.sh "$construccion/pruebas.xml" || estado=1

(cd "$construccion" && cpack)
packaging/windows/comprobar-importaciones.sh "$construccion"/clima-*-win64.zip
packaging/windows/probar-zip.sh "$qt"
ls -l "$construccion"/clima-*-win64.zip "$construccion"/clima-*-win64.exe
exit "$estado"
