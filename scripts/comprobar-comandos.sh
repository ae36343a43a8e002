#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#
# The documents' shell commands work as typed: each fenced sh or bash block
# of a Markdown file of the repository comes right after one of these lines,
#
#   <!-- en CI -->              run here, as written, in a fresh clone
#   <!-- no en CI: REASON -->   not run in CI, and why
#
# and fails when a block has neither, when a reason is missing, or when a
# block to run fails. The blocks to run run in order, one clone per
# document, with bash -euo pipefail; keep them cheap (CI runs this).
#
#   scripts/comprobar-comandos.sh [FILE.md...]
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -gt 0 ]; then
    documentos=("$@")
else
    mapfile -t documentos < <(git ls-files '*.md')
fi

errores=0
fallo()
{
    echo "$1: $2" >&2
    errores=1
}

# Each shell block as "LINE<TAB>MARK", then its lines, then a line "\036".
bloques()
{
    awk '
        /^ *```/ {
            if (dentro) { dentro = 0; if (shell) print "\036"; next }
            dentro = 1
            shell = $0 ~ /^ *```(sh|bash|shell)[ ]*$/
            if (shell) print NR "\t" marca
            next
        }
        dentro { if (shell) print; next }
        /^ *$/ { next }
        { marca = $0 }
    ' "$1"
}

clones=$(mktemp -d)
trap 'rm -rf "$clones"' EXIT

for documento in "${documentos[@]}"; do
    clon=
    linea=
    marca=
    codigo=
    while IFS= read -r renglon; do
        if [ -z "$linea" ]; then
            linea=${renglon%%$'\t'*}
            marca=${renglon#*$'\t'}
            codigo=
            continue
        fi
        if [ "$renglon" != $'\036' ]; then
            codigo+=$renglon$'\n'
            continue
        fi
        case $marca in
        '<!-- en CI -->')
            if [ -z "$clon" ]; then
                clon=$clones/$(echo "$documento" | tr / _)
                git clone -q "$PWD" "$clon"
            fi
            echo "== $documento:$linea"
            if ! (cd "$clon" && bash -euo pipefail -c "$codigo"); then
                fallo "$documento:$linea" "the block fails as written"
            fi
            ;;
        '<!-- no en CI: '?*' -->') ;;
        '<!-- no en CI'*)
            fallo "$documento:$linea" "not run in CI, but no reason given"
            ;;
        *)
            fallo "$documento:$linea" "a shell block neither run in CI (<!-- en CI -->) nor marked (<!-- no en CI: why -->)"
            ;;
        esac
        linea=
    done < <(bloques "$documento")
done
exit "$errores"
