#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
# Checks the desktop entry and the AppStream metadata with the validators that
# menus and software centres go by. Takes the folder holding them (default:
# this one; probar-deb.sh also passes the unpacked package's).
#
#   packaging/comprobar.sh [DIR_APPLICATIONS DIR_METAINFO]
set -euo pipefail
cd "$(dirname "$0")"
aplicaciones=${1:-.}
metainfo=${2:-.}

desktop-file-validate "$aplicaciones/io.github.clima.Clima.desktop"
appstreamcli validate --no-net --explain "$metainfo/io.github.clima.Clima.metainfo.xml"
