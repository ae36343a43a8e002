#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
# Builds the Debian package against the local HTTPS test service, checks it
# with dpkg-deb and lintian, unpacks it into a throwaway root and starts the
# unpacked program the way its desktop entry says, under Xvfb, trusting only
# the test CA. Leaves the package and a screenshot (captura.png) in the
# package's build folder.
#
#   packaging/probar-deb.sh
#
# Environment: CLIMA_TEST_PORT (48443) the service's port on 127.0.0.1;
# CLIMA_BUILD_DEB (build-deb) the package's build folder; CLIMA_BUILD_PRUEBAS
# (build) a build folder with the tests, for the test service and its
# certificates and the tool that closes the window.
set -euo pipefail

ID=io.github.clima.Clima
TITULO="Clima MIRAVELO"

fallar()
{
    echo "probar-deb: $*" >&2
    exit 1
}

# Waits up to 60 s for a command to succeed.
esperar()
{
    local intentos=600
    until "$@"; do
        intentos=$((intentos - 1))
        [ "$intentos" -gt 0 ] || return 1
        sleep 0.1
    done
}

visible()
{
    xwininfo -name "$TITULO" 2>/dev/null | grep -q "Map State: IsViewable"
}

# Inside the private mount namespace and the X server: the test CA is the
# only one trusted, HOME is empty, and the package's bin comes first in PATH.
dentro()
{
    local raiz=$1 hogar=$2 confianza=$3 cerrar=$4 captura=$5
    mount --bind "$confianza" /etc/ssl/certs
    export HOME=$hogar PATH="$raiz/usr/bin:$PATH"

    # The command of the desktop entry, unquoted as a launcher does.
    local orden
    orden=$(sed -n 's/^Exec=//p' "$raiz/usr/share/applications/$ID.desktop")
    eval "set -- $orden"
    "$@" > "$hogar/salida.txt" 2>&1 &
    local programa=$!

    local temperatura="$HOME/Clima/temperatura.txt"
    if ! esperar test -s "$temperatura"; then
        kill "$programa" 2>/dev/null || true
        cat "$hogar/salida.txt" >&2
        fallar "no report in $HOME/Clima within a minute"
    fi
    [ "$(cat "$temperatura")" = "23°C" ] || fallar "temperatura.txt holds $(cat "$temperatura")"
    # The files come before the window is shown; the picture once it is.
    esperar visible || fallar "no window titled $TITULO on screen"
    sleep 1
    import -window root "$captura"

    esperar "$cerrar" "$TITULO" || fallar "no window titled $TITULO"
    local estado=0
    wait "$programa" || estado=$?
    [ "$estado" -eq 0 ] || fallar "the program ended with status $estado"
    for archivo in clima.html temperatura.txt humedad.txt config_gui.json; do
        [ -s "$HOME/Clima/$archivo" ] || fallar "no $archivo in $HOME/Clima"
    done
    echo "probar-deb: the unpacked program updated, wrote its files in ~/Clima and closed"
}

if [ "${1:-}" = --dentro ]; then
    shift
    dentro "$@"
    exit
fi

cd "$(dirname "$0")/.."
fuentes=$PWD
puerto=${CLIMA_TEST_PORT:-48443}
build=$(realpath -m "${CLIMA_BUILD_DEB:-build-deb}")
pruebas=$(realpath -m "${CLIMA_BUILD_PRUEBAS:-build}")

# The test service, its certificates and the closing tool.
[ -f "$pruebas/CMakeCache.txt" ] || cmake -S . -B "$pruebas" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$pruebas" -j2 --target servicio_prueba cerrar_ventana
certificados="$pruebas/tests/servicio/certificados"

# The package, built with Debian's hardening flags.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    -DWEATHER_SERVICE_BASE="https://localhost:$puerto" \
    -DPROVIDER_SITE_URL="https://localhost:$puerto/sitio"
cmake --build "$build" -j2
rm -f "$build"/clima_*.deb
(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/clima_*.deb)

echo "== dpkg-deb"
dpkg-deb --info "$deb"
contenido=$(dpkg-deb --contents "$deb")
echo "$contenido"
depende=$(dpkg-deb --field "$deb" Depends)
for paquete in libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 fonts-noto-color-emoji; do
    [[ ", $depende," == *", $paquete"[\ ,]* ]] || fallar "Depends lacks $paquete: $depende"
done
for ruta in usr/bin/clima usr/share/applications/$ID.desktop usr/share/metainfo/$ID.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/$ID.svg usr/share/man/man1/clima.1.gz \
    usr/share/doc/clima/copyright usr/share/doc/clima/changelog.gz; do
    grep -q " ./$ruta\$" <<< "$contenido" || fallar "the package lacks /$ruta"
done

echo "== lintian"
informe=$(lintian --display-info --pedantic "$deb" 2>&1 | grep -v "running with root privileges" || true)
echo "${informe:-(nothing to report)}"
if grep -q "^[EW]:" <<< "$informe"; then
    fallar "lintian reports errors or warnings"
fi

echo "== the unpacked program"
temporal=$(mktemp -d)
trap 'kill "${servicio:-}" 2>/dev/null || true; rm -rf "$temporal"' EXIT
raiz="$temporal/raiz"
hogar="$temporal/hogar"
mkdir -p "$raiz" "$hogar"
dpkg -x "$deb" "$raiz"
packaging/comprobar.sh "$raiz/usr/share/applications" "$raiz/usr/share/metainfo"

"$pruebas/tests/servicio/servicio_prueba" --puerto "$puerto" --certs "$certificados" \
    > "$temporal/servicio.txt" 2>&1 &
servicio=$!
esperar grep -q "escuchando" "$temporal/servicio.txt" \
    || fallar "the test service did not start: $(cat "$temporal/servicio.txt")"

unshare -m --propagation private \
    xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$fuentes/packaging/probar-deb.sh" --dentro "$raiz" "$hogar" "$certificados/confianza" \
    "$pruebas/tests/herramientas/cerrar_ventana" "$build/captura.png"
