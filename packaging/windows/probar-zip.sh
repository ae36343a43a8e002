#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#
# The packaged Windows program, end to end (as root: it binds the test CA over
# /etc/ssl/certs in a mount namespace of its own). Builds the portable ZIP and
# the installer against the local test service, unpacks the ZIP, and runs
# clima.exe under Wine on Xvfb beside the Linux program against that service,
# both starting from the same settings file. The window "Clima MIRAVELO" must
# show; the report files and config_gui.json must hold the Linux program's
# bytes with CR LF line ends; closing the window must save the settings. Then
# the installer, silently, into a folder of the test's choosing: the
# Start-menu entry must name no profile; the installed program, started in its
# installation folder as that entry starts it, must work in the profile's
# folder Clima; an upgrade and the uninstaller, each while it runs, must close
# it (its settings saved) and replace every file with the package's, or take
# the folder, the Start-menu entry and the uninstall entry away. Each program
# must load the Network List Manager's plugin from its package.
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

# The copy started last has ended.
terminado()
{
    ! kill -0 "$ejecutando" 2> /dev/null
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

# Starts `programa` under Wine in the folder `carpeta`, which holds the seed
# settings, and returns once it has updated and shows its window; its process
# is then `$ejecutando`, standard output in carpeta.txt, Wine's (the DLLs it
# loads among it) in carpeta-wine.txt. With `escribe`, the folder it is to
# work in instead.
arrancar()
{
    local programa=$1 carpeta=$2 escribe=${3:-$2}
    (cd "$carpeta" && WINEDEBUG=-all,+loaddll exec "$WINE" "$programa") > "$carpeta.txt" \
        2> "$carpeta-wine.txt" &
    ejecutando=$!
    if ! esperar actualizado "$escribe"; then
        cat "$carpeta.txt" "$carpeta-wine.txt" >&2
        fallar "$programa wrote no files within 90 s"
    fi
    esperar visible || fallar "no window titled $TITULO on screen"
    # It follows the network once its window is drawn.
    esperar grep -q 'Loaded L".*networkinformation.*qnetworklistmanager\.dll"' \
        "$carpeta-wine.txt" ||
        fallar "$programa did not load the network's plugin beside it"
}

# Closes the window of `$ejecutando` and waits for a clean exit.
cerrar_ventana()
{
    local cerrar=$1
    # A window on a bare X server sometimes lets the first close go by: the
    # close is sent again until the program has gone.
    local intentos=30
    while kill -0 "$ejecutando" 2>/dev/null; do
        intentos=$((intentos - 1))
        [ "$intentos" -gt 0 ] || fallar "the window did not take the close"
        "$cerrar" "$TITULO" > /dev/null 2>&1 || true
        sleep 1
    done
    local estado=0
    wait "$ejecutando" || estado=$?
    [ "$estado" -eq 0 ] || fallar "clima.exe ended with status $estado"
}

# The uninstall entry in the 64-bit registry, as Windows' list of programs
# reads it.
desinstalacion()
{
    "$WINE" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Clima' "$@" \
        2> /dev/null
}

menu_inicio()
{
    find "$WINEPREFIX/drive_c" -name Clima.lnk | grep -q .
}

# Neither the Start-menu entry nor the uninstall entry is left.
sin_rastro()
{
    ! menu_inicio && ! desinstalacion > /dev/null
}

# The files of the installation `$1` whose bytes are not those listed in
# `$2` (sha256sum's list of a fresh installation, the package's bytes:
# CPack strips the program again for each package, so the ZIP's differs).
distintos_del_paquete()
{
    (cd "$1" && sha256sum --quiet -c "$2" 2> /dev/null | sed 's/: .*//') || true
}

# The installer, silently, into a folder of the test's choosing; the
# installed program, started as the Start-menu entry starts it; the installer
# again and the uninstaller, as Windows' list of programs starts it, each
# while that program runs.
instalar_y_desinstalar()
{
    local instalador=$1 comprobar=$2
    # NSIS takes /D= unquoted, and Wine quotes an argument with a space in it:
    # the folder has none.
    local destino='C:\Programas\Clima'
    "$WINE" "$instalador" /S "/D=$destino" || fallar "the installer ended with an error"
    local instalada
    instalada=$("$WINE" winepath -u "$destino")
    [ -f "$instalada/clima.exe" ] || fallar "no clima.exe in $destino"
    "$comprobar" "$instalada" || fallar "the installed folder lacks what its programs load"
    menu_inicio || fallar "no Start-menu entry"
    local desinstalador
    desinstalador=$(desinstalacion /v UninstallString | sed -n 's/^ *UninstallString *REG_SZ *//p' |
        tr -d '\r"')
    [ "$desinstalador" = "$destino\Uninstall.exe" ] ||
        fallar "the uninstall entry names '$desinstalador'"

    # The entry is for every account: it names the installation, no profile.
    local enlace perfil
    enlace=$(find "$WINEPREFIX/drive_c" -name Clima.lnk | head -n 1)
    strings -el "$enlace" | grep -qi 'Programas' || fallar "the Start-menu entry names no installation"
    ! strings -el "$enlace" | grep -qi 'users' || fallar "the Start-menu entry names a profile"
    perfil=$("$WINE" winepath -u "$("$WINE" cmd /c 'echo %USERPROFILE%' 2> /dev/null | tr -d '\r')")
    [ -d "$perfil" ] || fallar "no profile folder $perfil"

    # The old version's bytes: a mark after every file, which a program and a
    # library run with all the same; a file an upgrade leaves shows it.
    (cd "$instalada" && find . -type f ! -name Uninstall.exe -exec sha256sum {} +) \
        > "$temporal/paquete.sha256"
    find "$instalada" -type f ! -name Uninstall.exe -exec sh -c 'printf viejo >> "$1"' _ {} \;
    [ -n "$(distintos_del_paquete "$instalada" "$temporal/paquete.sha256")" ] ||
        fallar "the mark did not take"
    # Started in the installation folder, as the entry starts it: it works in
    # the profile's folder Clima, made now.
    rm -rf "$perfil/Clima"
    arrancar "$instalada/clima.exe" "$instalada" "$perfil/Clima"
    [ ! -e "$instalada/humedad.txt" ] || fallar "clima.exe wrote into its installation folder"
    echo "probar-zip: started as its Start-menu entry starts it, clima.exe worked in $perfil/Clima"

    # An upgrade over the running copy: it is asked to close, saves its
    # settings as a close does, and every file is the package's.
    rm "$perfil/Clima/config_gui.json"
    "$WINE" "$instalador" /S "/D=$destino" || fallar "the upgrade ended with an error"
    esperar terminado || fallar "the upgrade left the running clima.exe running; files of the" \
        "old version:" $(distintos_del_paquete "$instalada" "$temporal/paquete.sha256")
    local estado=0
    wait "$ejecutando" || estado=$?
    [ "$estado" -eq 0 ] || fallar "the running clima.exe ended with status $estado at the upgrade"
    [ -s "$perfil/Clima/config_gui.json" ] || fallar "the running copy did not save its settings"
    local viejos
    viejos=$(distintos_del_paquete "$instalada" "$temporal/paquete.sha256")
    [ -z "$viejos" ] || fallar "the upgrade left files of the old version:" $viejos
    menu_inicio && desinstalacion > /dev/null || fallar "the upgrade lost its entries"
    echo "probar-zip: an upgrade over a running clima.exe closed it and replaced every file"

    # The uninstaller, as Windows' list of programs starts it, while a copy
    # runs: the copy closes, saves, and everything goes. The uninstaller copies
    # itself to a temporary folder, starts the copy and ends at once; the copy
    # does the work, the folder last but the menu entry.
    rm -rf "$perfil/Clima"
    arrancar "$instalada/clima.exe" "$instalada" "$perfil/Clima"
    rm "$perfil/Clima/config_gui.json"
    "$WINE" "$desinstalador" /S || fallar "the uninstaller ended with an error"
    esperar test ! -e "$instalada" || fallar "$destino is still there after the uninstall"
    esperar sin_rastro || fallar "the Start-menu entry or the uninstall entry outlived the uninstall"
    esperar terminado || fallar "the uninstall left the running clima.exe running"
    estado=0
    wait "$ejecutando" || estado=$?
    [ "$estado" -eq 0 ] || fallar "the running clima.exe ended with status $estado at the uninstall"
    [ -s "$perfil/Clima/config_gui.json" ] || fallar "the running copy did not save its settings"
    echo "probar-zip: the uninstaller closed the running clima.exe and took it all away"
}

# LF to CR LF, the only difference Windows' files may show.
con_crlf()
{
    sed -z 's/\n/\r\n/g' "$1"
}

dentro()
{
    temporal=$1
    local confianza=$2 cerrar=$3 linux=$4 instalador=$5 comprobar=$6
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
    # Standard output holds the program's console lines; Wine speaks on
    # standard error.
    arrancar "$(find "$temporal/zip" -name clima.exe)" "$temporal/windows"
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
    cerrar_ventana "$cerrar"
    cmp <(con_crlf "$temporal/linux/config_gui.json") "$temporal/windows/config_gui.json" ||
        fallar "the close did not save the settings"
    [ ! -s "$temporal/windows.txt" ] || fallar "clima.exe printed: $(cat "$temporal/windows.txt")"
    echo "probar-zip: clima.exe showed its window, wrote the Linux bytes with CR LF and saved on close"

    instalar_y_desinstalar "$instalador" "$comprobar"
    /usr/lib/wine/wineserver -k || true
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
rm -f "$build"/clima-*-win64.zip "$build"/clima-*-win64.exe
(cd "$build" && cpack)
instalador=$(realpath "$build"/clima-*-win64.exe)
# NSIS's default stub is 32-bit, which Wine cannot start here.
x86_64-w64-mingw32-objdump -f "$instalador" | grep -q 'file format pei-x86-64' ||
    fallar "the installer is not a 64-bit program"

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
    "$pruebas/tests/herramientas/cerrar_ventana" "$pruebas/tests/e2e/clima_prueba" "$instalador" \
    "$PWD/packaging/windows/comprobar-importaciones.sh"
cp "$temporal/captura.png" "$build/captura.png"
