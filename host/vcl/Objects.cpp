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

std::vector<const TPropInfo*> TMetaClass::Properties() const
{
    std::vector<const TPropInfo*> all = FParent ? FParent->Properties() : std::vector<const TPropInfo*>{};
    for (const TPropInfo& p : FOwn) all.push_back(&p);
    return all;
}

const TPropInfo* TMetaClass::FindProperty(const String& name) const
{
    for (TClass c = this; c; c = c->FParent)
        for (const TPropInfo& p : c->FOwn)
            if (SameText(p.Name, name)) return &p;
    return nullptr;
}

TClass TObject::StaticClass()
{
    static const TMetaClass meta("TObject", nullptr);
    return &meta;
}
