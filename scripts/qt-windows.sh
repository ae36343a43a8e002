#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#
# Builds Qt for 64-bit Windows from Debian's own source of the Qt the Linux
# build uses, once, into a cache folder outside the tree, and prints that
# folder on the last line. Later runs find it there and do nothing.
#
#   scripts/qt-windows.sh            (CLIMA_CACHE overrides ~/.cache/clima)
#
# Only what Clima ships and tests with, with Schannel for TLS and the Network
# List Manager for the network's return. Debian's moc, rcc and uic serve as
# host tools. About 50 minutes of CPU.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
"$raiz/scripts/instalar-dependencias.sh" windows >&2

version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
toolchain="$raiz/cmake/mingw-w64-x86_64.cmake"
opciones=(
    -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_pkg_config=OFF -DFEATURE_androiddeployqt=OFF
    -DFEATURE_schannel=ON -DFEATURE_openssl=OFF -DINPUT_openssl=no
    -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_dynamicgl=OFF
    -DFEATURE_vulkan=OFF -DFEATURE_dbus=OFF -DFEATURE_sql=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    -DFEATURE_zstd=OFF -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_doubleconversion=OFF
    # MinGW-w64's netlistmgr.h fails Qt's configure test, though the plugin
    # builds with the two definitions added below.
    -DTEST_networklistmanager=ON
    # Nothing Clima draws or loads: the Direct2D platform plugin (a second
    # copy of the Windows one; Direct2D itself stays, DirectWrite's text needs
    # it), image format plugins, Markdown, PDF, ODF, TUIO, and widgets and
    # dialogs it never shows. FreeType stays: the offscreen platform of the
    # tests draws with it.
    -DFEATURE_direct2d1_1=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_jpeg=OFF
    -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF -DFEATURE_pdf=OFF
    -DFEATURE_textodfwriter=OFF -DFEATURE_tuiotouch=OFF
    -DFEATURE_graphicsview=OFF -DFEATURE_calendarwidget=OFF -DFEATURE_mdiarea=OFF
    -DFEATURE_wizard=OFF -DFEATURE_colordialog=OFF -DFEATURE_fontdialog=OFF
    -DFEATURE_filedialog=OFF -DFEATURE_undoview=OFF -DFEATURE_columnview=OFF
    -DFEATURE_datawidgetmapper=OFF -DFEATURE_keysequenceedit=OFF -DFEATURE_lcdnumber=OFF
    -DFEATURE_dial=OFF -DFEATURE_splashscreen=OFF -DFEATURE_picture=OFF
)
# The key: this script (the options and the changes to Qt's source), what the
# toolchain file sets, not the comments of either, and the compiler.
clave=$({ grep -v '^ *#' "${BASH_SOURCE[0]}"; grep -v '^#' "$toolchain"; x86_64-w64-mingw32-g++-posix --version; } |
    sha256sum | cut -c1-12)
cache=${CLIMA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/clima}
prefijo="$cache/qt-${version%%+*}-mingw-w64-$clave"

if [[ -f $prefijo/.completo ]]; then
    echo "Qt para Windows ya está en $prefijo" >&2
    echo "$prefijo"
    exit 0
fi

echo "Construyendo Qt $version para Windows en $prefijo (una vez; en dos núcleos, alrededor de media hora)" >&2
inicio=$SECONDS
trabajo="$cache/trabajo-$clave"
rm -rf "$trabajo" "$prefijo"
mkdir -p "$trabajo" "$prefijo"
# Qt's generated toolchain chain-loads this file: keep a copy beside Qt, so a
# moved or fresh clone of Clima can still use the cache.
cp "$toolchain" "$prefijo/mingw-w64-x86_64.cmake"

(cd "$trabajo" && apt-get source --only-source -qq "qt6-base=$version") >&2
fuente=$(find "$trabajo" -maxdepth 1 -type d -name 'qt6-base-*' | head -1)
# Debian's source leaves out the Wintab headers that the Windows platform
# plugin compiles against (it loads wintab32.dll, for pen tablets, only when
# present). Wine's, from Debian too, declare the same interface; two macros of
# Wine's own headers and Wacom's name for the calling convention go with them.
(cd "$trabajo" && apt-get download -qq libwine-dev && dpkg-deb -x libwine-dev_*.deb wine-dev) >&2
wintab="$fuente/src/3rdparty/wintab"
mkdir -p "$wintab"
cp "$trabajo/wine-dev/usr/include/wine/wine/windows/wintab.h" "$wintab/wintab_wine.h"
cp "$trabajo/wine-dev/usr/include/wine/wine/windows/pktdef.h" "$wintab/pktdef.h"
cat > "$wintab/wintab.h" <<'FIN'
#ifdef UNICODE
#define WINELIB_NAME_AW(nombre) nombre##W
#else
#define WINELIB_NAME_AW(nombre) nombre##A
#endif
#define DECL_WINELIB_TYPE_AW(tipo) typedef WINELIB_NAME_AW(tipo) tipo;
#define API WINAPI
#include "wintab_wine.h"
FIN
# The Network List Manager plugin needs what MinGW-w64's netlistmgr.h leaves
# out: the connection point interfaces and two names of the Windows SDK,
# which are the strings of the same names.
sed -i '/#include <netlistmgr.h>/a #include <ocidl.h>\
#ifndef NA_InternetConnectivityV4\
#define NA_InternetConnectivityV4 L"NA_InternetConnectivityV4"\
#define NA_InternetConnectivityV6 L"NA_InternetConnectivityV6"\
#endif' "$fuente/src/plugins/networkinformation/networklistmanager/qnetworklistmanagerevents.h"
# Its captive portal check walks the connected networks until Next() gives no
# network, but keeps the last one when Next() leaves it unset at the end, as
# Wine's does: the loop never ends and the plugin's loading never returns.
# Emptied before each call, the pointer ends the walk.
sed -i 's/networks->Next(1, network.GetAddressOf(), nullptr)/networks->Next(1, network.ReleaseAndGetAddressOf(), nullptr)/' \
    "$fuente/src/plugins/networkinformation/networklistmanager/qnetworklistmanagerevents.cpp"
grep -q 'ReleaseAndGetAddressOf' \
    "$fuente/src/plugins/networkinformation/networklistmanager/qnetworklistmanagerevents.cpp"
# Built but never loaded nor linked by Clima: the minimal platform plugin,
# the certificate-only TLS backend (Schannel serves), the framebuffer and
# device discovery support of Linux's platforms, HarfBuzz's subsetter and
# Qt's own font subsetter (both only for PDF, which is off). A static
# library's unused objects and a DLL's missing symbols fail at the link, so
# a subsetter that something did need would not go unnoticed.
sed -i '/add_subdirectory(minimal)$/d' "$fuente/src/plugins/platforms/CMakeLists.txt"
sed -i '/add_subdirectory(certonly)$/d' "$fuente/src/plugins/tls/CMakeLists.txt"
sed -i '/add_subdirectory(\(devicediscovery\|fbconvenience\))$/d' "$fuente/src/platformsupport/CMakeLists.txt"
sed -i '/src\/hb-subset[a-z0-9-]*\.cc/d' "$fuente/src/3rdparty/harfbuzz-ng/CMakeLists.txt"
sed -i 's#text/qfontsubset.cpp ##' "$fuente/src/gui/CMakeLists.txt"
if grep -q 'add_subdirectory(\(minimal\|certonly\|devicediscovery\|fbconvenience\))$' \
    "$fuente/src/plugins/platforms/CMakeLists.txt" "$fuente/src/plugins/tls/CMakeLists.txt" \
    "$fuente/src/platformsupport/CMakeLists.txt" ||
    grep -q 'hb-subset[a-z0-9-]*\.cc' "$fuente/src/3rdparty/harfbuzz-ng/CMakeLists.txt" ||
    grep -q 'qfontsubset\.cpp' "$fuente/src/gui/CMakeLists.txt"; then
    echo "qt-windows.sh: Qt's source is not as this script expects" >&2
    exit 1
fi
cmake -S "$fuente" -B "$trabajo/build" "${opciones[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$prefijo/mingw-w64-x86_64.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefijo" >&2
cmake --build "$trabajo/build" --parallel "$(nproc)" >&2
cmake --install "$trabajo/build" >&2
touch "$prefijo/.completo"
rm -rf "$trabajo"
echo "Qt para Windows listo en $(((SECONDS - inicio) / 60)) min: $prefijo" >&2
echo "$prefijo"
