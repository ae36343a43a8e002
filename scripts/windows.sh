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

# The tests' HTTPS service runs on Linux beside them (Wine's Schannel cannot
# serve TLS): servicio_prueba of the Linux build in build/ when ./test.sh made
# one, else of a build of that program alone.
linux=build
if ! grep -qs '^BUILD_TESTING:BOOL=ON' "$linux/CMakeCache.txt"; then
    linux=build-servicio
    cmake -S . -B "$linux" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON
fi
cmake --build "$linux" --target servicio_prueba

construccion=build-windows
cmake -S . -B "$construccion" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DCLIMA_SERVICIO_APARTE="$PWD/$linux/tests/servicio/servicio_prueba" "$@"
cmake --build "$construccion"

# The Wine prefix is made once, before the tests start side by side. Qt's
# messages and Qt Test's output go to the standard streams (not to the
# debugger's log, as without a console). The platform is each test's own
# (tests/windows/wine.sh hands it on): a value in the prefix would override it.
wine="$construccion/tests/windows/wine.sh"
"$wine" wineboot --init
"$wine" reg add 'HKCU\Environment' /v QT_FORCE_STDERR_LOGGING /d 1 /f
"$wine" reg delete 'HKCU\Environment' /v QT_QPA_PLATFORM /f 2> /dev/null || true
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
