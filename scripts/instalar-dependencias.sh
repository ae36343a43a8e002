#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#
# Installs the Debian packages Clima needs; only what is missing, so it is
# cheap to run every time.
#
#   scripts/instalar-dependencias.sh [pruebas] [paquete] [fuzz] [ci] [windows]
#
# Without arguments: what building and running the window needs (./run.sh).
# pruebas: what the test suite adds (./test.sh). paquete: what cpack needs for
# the Debian package (file, and dpkg-shlibdeps for its Depends). fuzz: clang
# and its libFuzzer (fuzz/correr.sh). windows: the MinGW-w64 cross
# compilers, Wine, NSIS and the source of Debian's Qt (scripts/windows.sh).
# ci: everything CI runs (.ci/run): the tests, the package and static checks,
# the fuzzers and Windows.
set -euo pipefail

# libxkbcommon-dev: Qt's CMake files look for it on every configure.
base=(cmake ninja-build g++ pkg-config qt6-base-dev libxcb1-dev libfontconfig-dev libxkbcommon-dev
    ca-certificates fonts-noto-color-emoji qt6-wayland)
# A headless Wayland session (sway) and the token tool's protocol; the fonts
# the layout table runs under; Chromium for the overlay page.
pruebas=(qt6-base-private-dev openssl xvfb xauth dbus python3 chromium
    sway libwayland-dev wayland-protocols
    fonts-dejavu-core fonts-noto-core fonts-noto-mono fonts-liberation2)
paquete=(file dpkg-dev)
fuzz=(clang libclang-rt-14-dev)
windows=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 nsis dpkg-dev unzip
    x11-utils imagemagick fonts-dejavu-core)
ci=("${pruebas[@]}" "${windows[@]}" clang libclang-rt-14-dev clang-format-14 clang-tidy-14 x11-utils
    desktop-file-utils appstream lintian dpkg-dev file imagemagick)

paquetes=("${base[@]}")
fuentes=no
for grupo in "$@"; do
    case $grupo in
    pruebas) paquetes+=("${pruebas[@]}") ;;
    paquete) paquetes+=("${paquete[@]}") ;;
    fuzz) paquetes+=("${fuzz[@]}") ;;
    windows) paquetes+=("${windows[@]}") fuentes=si ;;
    ci) paquetes+=("${ci[@]}") fuentes=si ;;
    *)
        echo "Grupo desconocido: $grupo (pruebas, paquete, fuzz, ci o windows)" >&2
        exit 2
        ;;
    esac
done

sudo_si_hace_falta=()
[ "$(id -u)" -ne 0 ] && sudo_si_hace_falta=(sudo)

# Qt for Windows is built from the source of Debian's own Qt: apt-get source
# needs a deb-src line for the same archive as the binary packages.
actualizar=no
if [[ $fuentes == si ]] && ! grep -rqs '^\(Types:.*deb-src\|deb-src\)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
        lista=/etc/apt/sources.list.d/clima-fuentes.sources
        sed -n '/^Types: deb$/,/^$/p' /etc/apt/sources.list.d/debian.sources | sed 's/^Types: deb$/Types: deb-src/'
    else
        lista=/etc/apt/sources.list.d/clima-fuentes.list
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list
    fi >/tmp/clima-fuentes.$$
    echo "Añadiendo las fuentes de Debian ($lista)"
    "${sudo_si_hace_falta[@]}" install -m 644 /tmp/clima-fuentes.$$ "$lista"
    rm -f /tmp/clima-fuentes.$$
    actualizar=si
fi

faltan=()
for p in "${paquetes[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan+=("$p")
done
if [[ ${#faltan[@]} -eq 0 && $actualizar == no ]]; then
    exit 0
fi

"${sudo_si_hace_falta[@]}" apt-get update -qq
[[ ${#faltan[@]} -eq 0 ]] && exit 0
echo "Instalando: ${faltan[*]}"
# Through sudo, which resets the environment: debconf would ask on a terminal.
"${sudo_si_hace_falta[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${faltan[@]}"
