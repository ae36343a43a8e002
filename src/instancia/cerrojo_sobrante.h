// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

class QLockFile;

// Removes the lock file of `cerrojo` (not held by this object) when no
// process holds it: one left by a copy that crashed, was ended or lost its
// machine, whatever process id it names (Windows reuses them at once, and the
// id may be this start's own or another Clima's). A live owner keeps its lock
// file open and locked (flock on Unix, no delete sharing on Windows), so that
// then the removal fails and the lock stays. A lock not yet written whole is
// left alone: its owner may be writing it now. True once removed.
bool quitar_cerrojo_sobrante(QLockFile &cerrojo);
