/*
 * Keeps an ordered list of texts in which reading and replacing by index first pass one shared
 * range check that throws before FItems is touched.
 */
#include "host/rtl/Classes.h"

void TStringList::CheckIndex(int index) const
{
    if (index < 0 || index >= Count())
        throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

const String& TStringList::Strings(int index) const
{
    CheckIndex(index);
    return FItems[index];
}

void TStringList::Put(int index, const String& value)
{
    CheckIndex(index);
    FItems[index] = value;
}

int TStringList::Add(const String& value)
{
    FItems.append(value);
    return Count() - 1;
}
