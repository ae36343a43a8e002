#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
# Installs what is missing, builds and runs the whole test suite.
#
#   ./test.sh [--sin-saltos] [ctest options]
#
# Tests that cannot run here (the disk and end-to-end tests mount file
# systems, which needs root) are reported as skipped, with their reason, after
# the run; with --sin-saltos, as CI runs it, a skipped test fails the run.
set -euo pipefail
cd "$(dirname "$0")"
saltos=()
if [[ ${1:-} == --sin-saltos ]]; then
    saltos=(--fallar)
    shift
fi
scripts/instalar-dependencias.sh pruebas
# Tests on, whatever an earlier configuration of build/ said.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
cmake --build build
rm -f build/pruebas.xml
estado=0
ctest --test-dir build --output-on-failure --no-tests=error --output-junit "$PWD/build/pruebas.xml" \
    "$@" || estado=$?
if [[ -f build/pruebas.xml ]] && ! tests/saltos.sh "${saltos[@]}" build/pruebas.xml; then
    estado=1
fi
exit "$estado"
