#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
# Runs clang-tidy 14 with .clang-tidy over the project's own C++ files, using
# the compile commands of a build folder (default: build), which it configures
# and builds first: the moc files the sources include are generated there.
#
#   scripts/analisis.sh [--preparar | --comprobar] [BUILD_DIR]
#
# --preparar only configures and builds the folder; --comprobar only runs
# clang-tidy over a folder prepared so. CI prepares it while no other step
# uses the folder, then checks beside the Windows steps.
set -euo pipefail
cd "$(dirname "$0")/.."
fase=todo
if [[ ${1:-} == --preparar || ${1:-} == --comprobar ]]; then
    fase=${1#--}
    shift
fi
build=${1:-build}

if [[ $fase != comprobar ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON > /dev/null
    cmake --build "$build" -j2
fi
if [[ $fase == preparar ]]; then
    exit 0
fi
if [[ ! -f $build/compile_commands.json ]]; then
    echo "analisis.sh: no $build/compile_commands.json: run scripts/analisis.sh --preparar $build" >&2
    exit 1
fi
# run-clang-tidy always asks for colours; a log reads better without them.
run-clang-tidy-14 -clang-tidy-binary clang-tidy-14 -p "$build" -quiet -j2 \
    "$PWD/(src|tests|bench|fuzz)/.*\.cpp$" | sed 's/\x1b\[[0-9;]*m//g'
