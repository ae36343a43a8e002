#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
# Lists the tests that a CTest run reports as skipped, from its JUnit file
# (ctest --output-junit), with the reasons their Qt tests gave.
#
#   tests/saltos.sh [--fallar] FILE
#
# With --fallar it exits 1 when any test skipped: a run that can run every
# test (CI, as root) must not skip one.
set -euo pipefail
fallar=0
if [[ ${1:-} == --fallar ]]; then
    fallar=1
    shift
fi
awk -v fallar="$fallar" '
    /<testcase / {
        match($0, /name="[^"]*"/)
        nombre = substr($0, RSTART + 6, RLENGTH - 7)
        saltada = 0
    }
    /<skipped/ { saltada = 1; ++saltadas; print "Skipped: " nombre }
    /<\/testcase>/ { saltada = 0 }
    # The first line of output stands after <system-out>, on the same line.
    saltada && /^[ \t]*(<system-out>)?SKIP   : / { sub(/^[ \t]*(<system-out>)?SKIP   : /, ""); print "    " $0 }
    END {
        if (saltadas && fallar) {
            print saltadas " test(s) skipped: this run must run them all"
            exit 1
        }
    }
' "$1"
