#include "host/vcl/Objects.h"

PTypeInfo TypeInfoInteger()
{
    static const TTypeInfo info{QStringLiteral("Integer"), TTypeKind::tkInteger};
    return &info;
}

PTypeInfo TypeInfoString()
{
    static const TTypeInfo info{QStringLiteral("string"), TTypeKind::tkString};
    return &info;
}

PTypeInfo TypeInfoExtended()
{
    static const TTypeInfo info{QStringLiteral("Extended"), TTypeKind::tkFloat};
    return &info;
}

PTypeInfo TypeInfoBoolean()
{
    static const TTypeInfo info{QStringLiteral("Boolean"), TTypeKind::tkEnumeration, nullptr,
                                {QStringLiteral("False"), QStringLiteral("True")}};
    return &info;
}

TMetaClass::TMetaClass(const char* name, TClass parent, Publisher publish)
    : FParent(parent), FTypeInfo{QString::fromLatin1(name), TTypeKind::tkClass, this}
{
    if (publish) publish(*this);
}

bool TMetaClass::InheritsFrom(TClass ancestor) const
{
    for (TClass c = this; c; c = c->FParent)
        if (c == ancestor) return true;
    return false;
}

int TMetaClass::Depth() const
{
    int depth = 0;
    for (TClass c = FParent; c; c = c->FParent) ++depth;
    return depth;
}

void TMetaClass::Publish(TPropInfo prop) { FOwn.push_back(std::move(prop)); }
void TMetaClass::Publish(TMethodInfo method) { FMethods.push_back(std::move(method)); }
void TMetaClass::Publish(TFieldInfo field) { FFields.push_back(std::move(field)); }

std::vector<const TPropInfo*> TMetaClass::Properties() const
{
    std::vector<const TPropInfo*> all = FParent ? FParent->Properties() : std::vector<const TPropInfo*>{};
    for (const TPropInfo& p : FOwn) all.push_back(&p);
    return all;
}

namespace {
template <class Entry>
const Entry* FindIn(TClass start, const String& name, const std::deque<Entry> TMetaClass::*entries)
{
    for (TClass c = start; c; c = c->ClassParent())
        for (const Entry& e : c->*entries)
            if (SameText(e.Name, name)) return &e;
    return nullptr;
}
} // namespace

const TPropInfo* TMetaClass::FindProperty(const String& name) const { return FindIn(this, name, &TMetaClass::FOwn); }
const TMethodInfo* TMetaClass::FindMethod(const String& name) const { return FindIn(this, name, &TMetaClass::FMethods); }
const TFieldInfo* TMetaClass::FindField(const String& name) const { return FindIn(this, name, &TMetaClass::FFields); }

TClass TObject::StaticClass()
{
    static const TMetaClass meta("TObject", nullptr);
    return &meta;
}
