#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
# Builds the libFuzzer targets in build-fuzz/ (clang, AddressSanitizer, UBSan)
# and runs each for the given seconds (60 by default) from the seeds in
# fuzz/corpus/ and the tests' sample j1 document. New inputs go to
# build-fuzz/corpus/; an input that breaks a target is kept as
# build-fuzz/fallo-<target>-* and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
segundos="${1:-60}"
scripts/instalar-dependencias.sh fuzz

CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DCLIMA_FUZZ=ON -DBUILD_TESTING=OFF
cmake --build build-fuzz -j2 --target fuzz_j1 fuzz_config fuzz_ciudad

# The tests' sample document seeds the j1 target from where the tests keep it.
mkdir -p build-fuzz/semillas/j1
cp tests/comun/documento_j1.json build-fuzz/semillas/j1/

for objetivo in j1 config ciudad; do
    mkdir -p "build-fuzz/corpus/$objetivo"
    diccionario=()
    [ -f "fuzz/$objetivo.dict" ] && diccionario=("-dict=fuzz/$objetivo.dict")
    semillas=("fuzz/corpus/$objetivo")
    [ -d "build-fuzz/semillas/$objetivo" ] && semillas+=("build-fuzz/semillas/$objetivo")
    echo "== fuzz_$objetivo: $segundos s"
    # A slow input (say, quadratic work) is a finding too: 10 s per input.
    "build-fuzz/fuzz/fuzz_$objetivo" "${diccionario[@]}" -max_total_time="$segundos" \
        -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="build-fuzz/fallo-$objetivo-" \
        "build-fuzz/corpus/$objetivo" "${semillas[@]}"
done
