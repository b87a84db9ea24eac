#pragma once
// Text forms of ordinal values as forms and the Object Inspector show them:
// enumeration names, sets "[a, b]", and named integers (colours).

#include "host/vcl/Objects.h"

// The enumeration's name for the value; raises EConvertError for a value out of range.
String GetEnumName(PTypeInfo type, int32_t value);
// The value of the name, regardless of case; -1 when the name is not one of them.
int32_t GetEnumValue(PTypeInfo type, const String& name);
// "[name, name]" for a bit mask over the set's element names.
String SetToString(PTypeInfo type, int32_t value);
// Reads "[name, ...]" (brackets optional); raises EConvertError for an unknown name.
int32_t StringToSet(PTypeInfo type, const String& text);
// The set of the elements named, each an element's exact name in any case.
int32_t NamesToSet(PTypeInfo type, const QStringList& names);
