#pragma once
// Proves that a package library loads before the host maps it: a library
// that passes every header check can still crash the system loader (a file
// still being written, a damaged relocation). It is loaded first in a
// short-lived process of its own, which dies in the host's place.

#include "host/rtl/SysUtils.h"

// Loads `library` (the host's private copy of `fileName`) in a test process
// that looks up the package's exports and information. Raises EPackageError
// naming `fileName` when the process refuses it, dies by a signal (named) or
// does not finish within a few seconds.
void ProvePackageLoads(const String& fileName, const String& library, const String& packageName);
