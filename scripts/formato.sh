#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
# Formats the project's C++ files with clang-format 14 and .clang-format, or
# with --check only lists the files that are not formatted and fails.
#
#   scripts/formato.sh [--check] [FILE...]
#
# Without files: every .cpp and .h that git knows of.
set -euo pipefail
cd "$(dirname "$0")/.."

# Another version formats some constructs differently.
clang_format=clang-format-14

comprobar=false
if [ "${1:-}" = --check ]; then
    comprobar=true
    shift
fi

if [ $# -eq 0 ]; then
    mapfile -t archivos < <(git ls-files '*.cpp' '*.h')
else
    archivos=("$@")
fi

if ! $comprobar; then
    "$clang_format" -i "${archivos[@]}"
    exit
fi

sin_formato=()
for archivo in "${archivos[@]}"; do
    "$clang_format" --dry-run --Werror "$archivo" 2> /dev/null || sin_formato+=("$archivo")
done
if [ ${#sin_formato[@]} -gt 0 ]; then
    printf 'Not formatted (scripts/formato.sh fixes them):\n' >&2
    printf '  %s\n' "${sin_formato[@]}" >&2
    exit 1
fi
echo "formato: ${#archivos[@]} files formatted"
