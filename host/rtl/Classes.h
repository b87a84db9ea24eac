#pragma once
// The platform's ordered list of texts.

#include "host/rtl/SysUtils.h"

#include <QStringList>

class TStringList {
public:
    TStringList() = default;
    TStringList(const TStringList&) = delete;
    TStringList& operator=(const TStringList&) = delete;

    int Count() const { return int(FItems.size()); }
    // Read and replace by index; an index outside 0..Count-1 raises EStringListError.
    const String& Strings(int index) const;
    void Put(int index, const String& value);
    // Appends and returns the new entry's index.
    int Add(const String& value);
    void Clear() { FItems.clear(); }
    const QStringList& Items() const { return FItems; }

private:
    void CheckIndex(int index) const;
    QStringList FItems;
};

#include <functional>

// The callback by which an enumeration offers its texts, one call per text.
using TGetStrProc = std::function<void(const String&)>;
