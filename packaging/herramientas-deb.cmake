# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
# Run by cpack before it builds the package: without dpkg-shlibdeps CPack
# leaves every Qt library out of Depends and says nothing, so the package
# would install and not start.
if(CPACK_GENERATOR STREQUAL "DEB")
    find_program(dpkg_shlibdeps dpkg-shlibdeps)
    find_program(file_programa file)
    if(NOT dpkg_shlibdeps OR NOT file_programa)
        message(FATAL_ERROR "The Debian package needs dpkg-shlibdeps (dpkg-dev) and file: "
                            "scripts/instalar-dependencias.sh paquete")
    endif()
endif()
