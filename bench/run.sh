#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
# The start-up and memory benchmark: builds Release into build-bench, runs the
# floors and clima under Xvfb against the local HTTPS test service, near and
# 50 ms away, counts instructions under callgrind and prints the table (also
# written to build-bench/bench/informe.md). Needs root, for `unshare -m`.
# Takes about 25 minutes; medir.py's options (--rondas, --reposo, ...) pass through.
set -euo pipefail
cd "$(dirname "$0")/.."

# It builds the tests' HTTPS service, so it needs what the tests need.
scripts/instalar-dependencias.sh pruebas

# What only the benchmark needs; installed once, like the script above does.
paquetes=(xvfb valgrind libxcb1-dev libxcb-xtest0-dev libxcb-damage0-dev pkg-config python3 util-linux
    fontconfig fonts-dejavu-core)
faltan=()
for p in "${paquetes[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan+=("$p")
done
if [ ${#faltan[@]} -gt 0 ]; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${faltan[@]}"
fi

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DCLIMA_BENCH=ON
cmake --build build-bench -j2 --target clima_bench_todo

# Qt's OpenSSL backend trusts only the system's folder: in a mount namespace of
# its own, the benchmark puts a folder holding just the test CA in its place.
certs=build-bench/tests/servicio/certificados
unshare -m --propagation private bash -c 'mount --bind "$1" /etc/ssl/certs && shift && exec "$@"' _ \
    "$certs/confianza" python3 bench/medir.py --bin build-bench/bench --certs "$certs" \
    --informe build-bench/bench/informe.md "$@"
