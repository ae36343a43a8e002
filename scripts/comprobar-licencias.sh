#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#
# Fails when a source, script or build file of the repository lacks the
# licence and copyright lines at its top.
set -euo pipefail
cd "$(dirname "$0")/.."
faltan=0
while IFS= read -r archivo; do
    cabecera=$(head -n 5 "$archivo")
    if ! grep -q 'SPDX-License-Identifier: GPL-3.0-or-later' <<<"$cabecera" ||
        ! grep -q 'SPDX-FileCopyrightText: ' <<<"$cabecera"; then
        echo "Sin SPDX: $archivo"
        faltan=1
    fi
done < <(git ls-files '*.cpp' '*.h' '*.sh' '*.py' '*.cmake' '*CMakeLists.txt' '*.desktop' \
    '*.xml' '*.svg' '*.1' '*.nsi' '*.rc' '*.in' run.sh test.sh .ci/run)
exit "$faltan"
