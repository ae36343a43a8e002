#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#
# Fails when a document of the repository points at something that is not
# there: a relative link to a missing file or heading, a path of the tree
# shown as code that does not exist, a script it shows that is missing or not
# executable, or an option or argument shown after a script that the script
# (or a file it names) never mentions.
#
#   scripts/comprobar-enlaces.sh [FILE.md...]
#
# Without files: every Markdown file of the repository.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -gt 0 ]; then
    documentos=("$@")
else
    mapfile -t documentos < <(git ls-files --cached --others --exclude-standard '*.md')
fi
# The tree's own top folders: a code path that starts with one must exist.
declare -A carpetas=()
while read -r primera; do carpetas[$primera]=1; done < <(git ls-files | sed -n 's|^\([^/]*\)/.*|\1|p' | sort -u)

errores=0
fallo()
{
    echo "$1: $2" >&2
    errores=1
}

# The anchors GitHub gives a document's headings: lower case, punctuation out,
# spaces as hyphens.
anclas()
{
    awk '/^ *```/ { codigo = !codigo; next } !codigo && /^#+ / { sub(/^#+ +/, ""); print }' "$1" |
        tr '[:upper:]' '[:lower:]' | sed 's/[][!"#$%&'\''()*+,./:;<=>?@\\^`{|}~]//g; s/ /-/g'
}

# Links: [text](target) and ![alt](target), without a title.
enlaces()
{
    grep -o '\]([^)]*)' "$1" | sed 's/^](//; s/)$//; s/ .*//' || true
}

# What a document shows as code: each fenced block's lines, and each inline
# code span (a span may run over a line break within a paragraph).
codigo()
{
    awk '
        function tramos(texto,   n, p, i) { n = split(texto, p, "`"); for (i = 2; i <= n; i += 2) print p[i] }
        /^ *```/ { if (!dentro) { tramos(parrafo); parrafo = "" } dentro = !dentro; next }
        dentro { print; next }
        /^ *$/ { tramos(parrafo); parrafo = ""; next }
        { parrafo = parrafo " " $0 }
        END { tramos(parrafo) }
    ' "$1"
}

# The script and the files it names by their path in the tree: where the
# options it takes or passes on are spelt out. Kept per script.
declare -A fuentes=()
buscar_fuentes()
{
    [ -n "${fuentes[$1]:-}" ] && return
    fuentes[$1]=$(
        echo "$1"
        grep -oE '[A-Za-z0-9_.-]+(/[A-Za-z0-9_.-]+)+' "$1" | sort -u | while read -r ruta; do
            if [ -f "$ruta" ]; then echo "$ruta"; fi
        done
    )
}

comprobar_argumentos()
{
    local documento=$1 script=$2
    shift 2
    local palabra parte
    for palabra in "$@"; do
        case $palabra in
        '#'* | '&&' | '||' | '|' | ';' | '>'* | '2>'* | *')' | *';') return ;;
        '['*']') palabra=${palabra#[} palabra=${palabra%]} ;;
        '['* | '<'* | '"'* | "'"* | '$'* | *=*) return ;;
        esac
        # Options, and lower-case words (a group, a part): each must be
        # spelt out where the script's arguments are read.
        [[ $palabra =~ ^(-[A-Za-z]|--[a-z][a-z-]*|[a-z][a-z_-]*(,[a-z][a-z_-]*)*)$ ]] || continue
        buscar_fuentes "$script"
        for parte in ${palabra//,/ }; do
            # A whole word: --sin-salto is not --sin-saltos.
            # shellcheck disable=SC2086
            if ! grep -qE -- "(^|[^A-Za-z0-9_-])$parte([^A-Za-z0-9_-]|\$)" ${fuentes[$script]}; then
                fallo "$documento" "$script does not take '$parte'"
            fi
        done
    done
}

for documento in "${documentos[@]}"; do
    carpeta=$(dirname "$documento")

    while IFS= read -r enlace; do
        # Empty, or with a scheme (https:, mailto:): not a file of the tree.
        [[ -z $enlace || $enlace =~ ^[a-z][a-z0-9+.-]*: ]] && continue
        destino=${enlace%%#*}
        ancla=
        [[ $enlace == *'#'* ]] && ancla=${enlace#*#}
        if [ -z "$destino" ]; then
            destino=$documento
        else
            destino=$carpeta/$destino
        fi
        if [ ! -e "$destino" ]; then
            fallo "$documento" "link to a missing file: $enlace"
        elif [ -n "$ancla" ] && ! anclas "$destino" | grep -qxF -- "$ancla"; then
            fallo "$documento" "link to a missing heading: $enlace"
        fi
    done < <(enlaces "$documento")

    while IFS= read -r linea; do
        read -ra palabras <<<"$linea"
        for i in "${!palabras[@]}"; do
            palabra=${palabras[$i]}
            palabra=${palabra#(}
            ruta=${palabra#./}
            # Only paths in the tree: not build folders, patterns or placeholders.
            [[ $ruta =~ ^[A-Za-z0-9_.-]+(/[A-Za-z0-9_.-]*)*$ ]] || continue
            [[ $ruta == */* || $ruta == *.sh ]] || continue
            primera=${ruta%%/*}
            if [[ $ruta == */* && -z ${carpetas[$primera]:-} ]]; then
                continue
            fi
            if [ ! -e "$ruta" ]; then
                fallo "$documento" "no such file: $palabra"
            elif [[ $ruta == *.sh || $ruta == .ci/run ]]; then
                if [ ! -x "$ruta" ]; then
                    fallo "$documento" "not executable: $palabra"
                else
                    comprobar_argumentos "$documento" "$ruta" "${palabras[@]:i+1}"
                fi
            fi
        done
    done < <(codigo "$documento")
done
exit "$errores"
