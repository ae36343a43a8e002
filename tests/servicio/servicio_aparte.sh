#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
# The test service outside the test programs, as a CTest fixture: starts
# `PROGRAM --control DIR/puerto` in the background and waits for its port, or
# stops the one it started, by its PID.
#   servicio_aparte.sh arrancar PROGRAM DIR
#   servicio_aparte.sh parar DIR
set -eu

# The PID in DIR/pid when it is still that service: a PID may be reused.
nuestro()
{
    [ -f "$1/pid" ] || return 1
    pid=$(cat "$1/pid")
    tr '\0' ' ' < "/proc/$pid/cmdline" 2> /dev/null | grep -qF -- "--control $1/puerto"
}

parar()
{
    if nuestro "$1"; then
        kill "$pid"
        while kill -0 "$pid" 2> /dev/null; do sleep 0.1; done
    fi
    rm -f "$1/pid" "$1/puerto"
}

case $1 in
arrancar)
    programa=$2 dir=$3
    mkdir -p "$dir"
    parar "$dir" # one left by a run that was cut short
    # Its own session and no stream of CTest's, which waits for them to close.
    setsid "$programa" --control "$dir/puerto" < /dev/null > "$dir/servicio.log" 2>&1 &
    echo $! > "$dir/pid"
    intentos=300
    until [ -s "$dir/puerto" ]; do
        if ! kill -0 "$!" 2> /dev/null || [ "$intentos" -eq 0 ]; then
            echo "servicio_aparte: $programa did not start:" >&2
            cat "$dir/servicio.log" >&2
            exit 1
        fi
        intentos=$((intentos - 1))
        sleep 0.1
    done
    echo "servicio_aparte: control port $(cat "$dir/puerto"), PID $(cat "$dir/pid")"
    ;;
parar)
    parar "$2"
    ;;
*)
    echo "usage: servicio_aparte.sh arrancar PROGRAM DIR | parar DIR" >&2
    exit 2
    ;;
esac
