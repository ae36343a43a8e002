#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
# Installs what is missing, builds and starts the window.
set -euo pipefail
cd "$(dirname "$0")"
scripts/instalar-dependencias.sh
# Without the tests, which would want the packages ./test.sh adds.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
cmake --build build --target clima
exec build/src/clima "$@"
