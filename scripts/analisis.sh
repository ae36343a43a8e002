#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
# Runs clang-tidy 14 with .clang-tidy over the project's own C++ files, using
# the compile commands of a build folder (default: build), which it configures
# and builds first: the moc files the sources include are generated there.
#
#   scripts/analisis.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

cmake -S . -B "$build" -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON > /dev/null
cmake --build "$build" -j2
# run-clang-tidy always asks for colours; a log reads better without them.
run-clang-tidy-14 -clang-tidy-binary clang-tidy-14 -p "$build" -quiet -j2 \
    "$PWD/(src|tests|bench|fuzz)/.*\.cpp$" | sed 's/\x1b\[[0-9;]*m//g'
