#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#
# The packaged Windows program, end to end (as root: it binds the test CA over
# /etc/ssl/certs in a mount namespace of its own). Builds the portable ZIP
# against the local test service, unpacks it, and runs clima.exe under Wine on
# Xvfb beside the Linux program against that service, both starting from the
# same settings file. The window "Clima MIRAVELO" must show; the report files
# and config_gui.json must hold the Linux program's bytes with CR LF line ends;
# closing the window must save the settings.
#
#   packaging/windows/probar-zip.sh QT_FOR_WINDOWS
set -euo pipefail

TITULO="Clima MIRAVELO"
WINE=/usr/lib/wine/wine64

fallar()
{
    echo "probar-zip: $*" >&2
    exit 1
}

esperar()
{
    local intentos=900
    until "$@"; do
        intentos=$((intentos - 1))
        [ "$intentos" -gt 0 ] || return 1
        sleep 0.1
    done
}

# The update ends by saving the settings over the seed.
actualizado()
{
    test -s "$1/humedad.txt" && ! cmp -s "$1/config_gui.json" "$temporal/semilla.json"
}

visible()
{
    xwininfo -name "$TITULO" 2>/dev/null | grep -q "Map State: IsViewable"
}

# The share of a region of the screenshot brighter than `umbral`: text on the
# window's dark grounds.
claro()
{
    local x=$1 y=$2 ancho=$3 alto=$4 umbral=$5
    convert "$temporal/captura.png" -crop "${ancho}x${alto}+${x}+${y}" +repage -colorspace Gray \
        -threshold "$umbral" -format '%[fx:mean > 0]' info:
}

# LF to CR LF, the only difference Windows' files may show.
con_crlf()
{
    sed -z 's/\n/\r\n/g' "$1"
}

dentro()
{
    temporal=$1
    local confianza=$2 cerrar=$3 linux=$4
    mount --bind "$confianza" /etc/ssl/certs

    # The Linux program, for the bytes to expect.
    (cd "$temporal/linux" && QT_QPA_PLATFORM=offscreen exec "$linux") > "$temporal/linux.txt" 2>&1 &
    local referencia=$!
    esperar actualizado "$temporal/linux" || fallar "the Linux program wrote nothing"
    kill "$referencia"
    wait "$referencia" || true

    # A Wine prefix of its own, made here, so that Wine takes its trusted
    # certificates from the bound folder.
    export WINEPREFIX="$temporal/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    "$WINE" wineboot --init > /dev/null 2>&1
    local programa
    programa=$(find "$temporal/zip" -name clima.exe)
    # Standard output holds the program's console lines; Wine speaks on
    # standard error.
    (cd "$temporal/windows" && exec "$WINE" "$programa") > "$temporal/windows.txt" \
        2> "$temporal/wine.txt" &
    local windows=$!
    if ! esperar actualizado "$temporal/windows"; then
        cat "$temporal/windows.txt" "$temporal/wine.txt" >&2
        fallar "clima.exe wrote no files within 90 s"
    fi
    esperar visible || fallar "no window titled $TITULO on screen"
    sleep 2
    import -window root "$temporal/captura.png"
    # Every text draws: the city in its field (white on #2d2d2d) and the card's
    # labels (white, teal, #cccccc on #1e1e1e). Wine has no colour emoji, so the
    # condition's icon is not looked at.
    local x y ancho alto
    read -r x y ancho alto < <(xwininfo -name "$TITULO" |
        awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
             /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')
    [ "$(claro $((x + 90)) $((y + 70)) $((ancho - 210)) 35 40%)" = 1 ] ||
        fallar "the city field shows no text"
    [ "$(claro $((x + 20)) $((y + 120)) $((ancho - 40)) $((alto - 200)) 40%)" = 1 ] ||
        fallar "the weather card shows no text"

    for archivo in clima.html temperatura.txt humedad.txt config_gui.json; do
        cmp <(con_crlf "$temporal/linux/$archivo") "$temporal/windows/$archivo" ||
            fallar "$archivo differs from the Linux program's with CR LF line ends"
    done
    # What the update wrote goes; the close must write it again.
    rm "$temporal/windows/config_gui.json"
    # A window on a bare X server sometimes lets the first close go by: the
    # close is sent again until the program has gone.
    local intentos=30
    while kill -0 "$windows" 2>/dev/null; do
        intentos=$((intentos - 1))
        [ "$intentos" -gt 0 ] || fallar "the window did not take the close"
        "$cerrar" "$TITULO" > /dev/null 2>&1 || true
        sleep 1
    done
    local estado=0
    wait "$windows" || estado=$?
    [ "$estado" -eq 0 ] || fallar "clima.exe ended with status $estado"
    cmp <(con_crlf "$temporal/linux/config_gui.json") "$temporal/windows/config_gui.json" ||
        fallar "the close did not save the settings"
    [ ! -s "$temporal/windows.txt" ] || fallar "clima.exe printed: $(cat "$temporal/windows.txt")"
    /usr/lib/wine/wineserver -k || true
    echo "probar-zip: clima.exe showed its window, wrote the Linux bytes with CR LF and saved on close"
}

if [ "${1:-}" = --dentro ]; then
    shift
    dentro "$@"
    exit
fi

cd "$(dirname "$0")/../.."
qt=$1
puerto=${CLIMA_TEST_PORT:-48443}
pruebas=$(realpath -m "${CLIMA_BUILD_PRUEBAS:-build}")
build=$(realpath -m "${CLIMA_BUILD_ZIP:-build-windows/zip-prueba}")

# The Linux side: the test service, its certificates, the closing tool and the
# tests' build of the program, which asks the service the variable names.
[ -f "$pruebas/CMakeCache.txt" ] || cmake -S . -B "$pruebas" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBUILD_TESTING=ON
cmake --build "$pruebas" --target servicio_prueba cerrar_ventana clima_prueba
certificados="$pruebas/tests/servicio/certificados"

# The ZIP, built against the local service.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DWEATHER_SERVICE_BASE="https://localhost:$puerto" \
    -DPROVIDER_SITE_URL="https://localhost:$puerto/sitio"
cmake --build "$build"
rm -f "$build"/clima-*-win64.zip
(cd "$build" && cpack -G ZIP)

temporal=$(mktemp -d)
trap 'kill "${servicio:-}" 2>/dev/null || true; rm -rf "$temporal"' EXIT
mkdir -p "$temporal/zip" "$temporal/linux" "$temporal/windows"
unzip -q "$build"/clima-*-win64.zip -d "$temporal/zip"
# Both start from the same settings, so both place the window alike.
printf '{"ciudad": "Cordoba", "geometry": [100, 60, 500, 700]}' > "$temporal/semilla.json"
cp "$temporal/semilla.json" "$temporal/linux/config_gui.json"
cp "$temporal/semilla.json" "$temporal/windows/config_gui.json"

"$pruebas/tests/servicio/servicio_prueba" --puerto "$puerto" --certs "$certificados" \
    > "$temporal/servicio.txt" 2>&1 &
servicio=$!
esperar grep -q "escuchando" "$temporal/servicio.txt" ||
    fallar "the test service did not start: $(cat "$temporal/servicio.txt")"

CLIMA_PRUEBA_PUERTO=$puerto unshare -m --propagation private \
    xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$PWD/packaging/windows/probar-zip.sh" --dentro "$temporal" "$certificados/confianza" \
    "$pruebas/tests/herramientas/cerrar_ventana" "$pruebas/tests/e2e/clima_prueba"
cp "$temporal/captura.png" "$build/captura.png"
