#pragma once
// Checks made before a file the user named is read: a pipe blocks its reader
// for ever, a device can stream without end, and a huge file takes minutes.

#include "host/rtl/SysUtils.h"

// What stands in the way of reading the file whole, or empty text: it does
// not exist, it is not a regular file (after links), or it holds more than
// `maxBytes` (no limit when 0).
String FileReadProblem(const String& fileName, qint64 maxBytes);
