#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
# Runs a test program with "localhost" naming what FORM says, whatever this
# machine's /etc/hosts says: in a private mount namespace, a hosts file of its
# own bound over /etc/hosts.
#
#   con_localhost.sh ipv4|doble PROGRAM [ARGUMENTS...]
#
# ipv4: 127.0.0.1 only. doble: ::1 and 127.0.0.1, as Debian's own /etc/hosts
# has it. Where no mount namespace is allowed (unshare -m and mount --bind
# need CAP_SYS_ADMIN) it prints Qt Test's skip line and exits 0.
set -eu
forma=$1
shift
case $forma in
ipv4) lineas='127.0.0.1 localhost' ;;
doble) lineas='127.0.0.1 localhost
::1 localhost ip6-localhost ip6-loopback' ;;
*)
    echo "con_localhost.sh: unknown form: $forma (ipv4 or doble)" >&2
    exit 2
    ;;
esac
hosts=$(mktemp)
trap 'rm -f "$hosts"' EXIT
printf '%s\n' "$lineas" >"$hosts"
chmod 644 "$hosts"
if ! error=$(unshare -m mount --bind "$hosts" /etc/hosts 2>&1); then
    echo "SKIP   : localhost as $forma: no private mount namespace here (unshare -m and" \
        "mount --bind need CAP_SYS_ADMIN): $error"
    exit 0
fi
echo "localhost:" $lineas
estado=0
# shellcheck disable=SC2016
unshare -m sh -c 'mount --bind "$0" /etc/hosts && exec "$@"' "$hosts" "$@" || estado=$?
exit "$estado"
