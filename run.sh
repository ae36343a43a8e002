#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
# Installs what is missing, builds and starts the window in build/ejecucion/,
# where it keeps its settings and writes its files: the clone stays clean.
set -euo pipefail
cd "$(dirname "$0")"
scripts/instalar-dependencias.sh
# Without the tests, which would want the packages ./test.sh adds.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
cmake --build build --target clima
mkdir -p build/ejecucion
cd build/ejecucion
exec ../src/clima "$@"
