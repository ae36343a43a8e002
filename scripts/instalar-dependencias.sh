#!/usr/bin/env bash
# Installs the Debian packages Clima needs to build, run and test; only what
# is missing, so it is cheap to run every time.
set -euo pipefail

paquetes=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6network6 libqt6widgets6
    openssl ca-certificates
    xvfb xauth libxcb1-dev
    clang libclang-rt-14-dev
    fonts-noto-color-emoji qt6-base-private-dev
    desktop-file-utils appstream lintian dpkg-dev file imagemagick x11-utils
    clang-format-14 clang-tidy-14
)

faltan=()
for p in "${paquetes[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan+=("$p")
done
[ ${#faltan[@]} -eq 0 ] && exit 0

sudo_si_hace_falta=()
[ "$(id -u)" -ne 0 ] && sudo_si_hace_falta=(sudo)
echo "Instalando: ${faltan[*]}"
"${sudo_si_hace_falta[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_si_hace_falta[@]}" apt-get install -y -qq --no-install-recommends "${faltan[@]}"
