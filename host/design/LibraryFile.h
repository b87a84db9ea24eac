#pragma once
// A package library read whole and checked before the system loader maps it:
// an ELF shared object of this host's kind whose headers and every part they
// name lie inside the file, so that a half-written or truncated library is
// refused instead of faulting inside the loader.

#include "host/rtl/SysUtils.h"

#include <QByteArray>

// The file's bytes; raises EPackageError naming the file and what is wrong.
QByteArray ReadLibraryFile(const String& fileName);
