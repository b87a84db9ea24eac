/*
 * Keeps the run-time class descriptions and answers lookups of published names by walking the
 * chain of parents. A class reference is built on the first StaticClass() call, and its publisher
 * then fills the lists of properties, methods and fields. Lookups go through indexes derived from
 * those lists, which are built inside const calls and rebuilt once stale. Properties get one index
 * covering the whole chain, while methods and fields are indexed class by class.
 */
#include "host/vcl/Objects.h"

#include <atomic>

PTypeInfo TypeInfoInteger()
{
    // One static object per type, so its address is the type's identity and stays valid for the
    // whole run.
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
    // Runs after all members are constructed, so the publisher can append at once. It must use the
    // reference it is given: calling StaticClass() of the same class here would re-enter a static
    // still being initialised.
    if (publish) publish(*this);
}

bool TMetaClass::InheritsFrom(TClass ancestor) const
{
    // Starts at the class itself, so a class inherits from itself; a null ancestor gives false.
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

namespace {

// Properties published by any class so far: an ancestor that publishes after
// a class worked its list out makes that list old.
std::atomic<unsigned> PublishedProperties{0};

const TPropInfo* FindByName(const QMultiHash<size_t, const TPropInfo*>& byName, const String& name)
{
    const auto [first, last] = byName.equal_range(TextHash(name));
    // Different names can share a hash, so the text decides.
    for (auto it = first; it != last; ++it)
        if (SameText((*it)->Name, name)) return *it;
    return nullptr;
}

} // namespace

void TMetaClass::Publish(TPropInfo prop)
{
    // A deque keeps its elements in place when it grows at the end, so the pointers held by the
    // indexes stay valid.
    FOwn.push_back(std::move(prop));
    ++PublishedProperties;
}
void TMetaClass::Publish(TMethodInfo method) { FMethods.push_back(std::move(method)); }
void TMetaClass::Publish(TFieldInfo field) { FFields.push_back(std::move(field)); }

const TMetaClass::TAllProperties& TMetaClass::AllProperties() const
{
    // Read before the lists are gathered, so a property published meanwhile leaves them marked as
    // old.
    const unsigned published = PublishedProperties.load(std::memory_order_relaxed);
    if (FAll && FAll->Published == published) return *FAll;
    auto all = std::make_unique<TAllProperties>();
    all->Published = published;
    std::vector<TClass> chain;
    for (TClass c = this; c; c = c->FParent) chain.push_back(c);
    for (auto c = chain.rbegin(); c != chain.rend(); ++c)
        for (const TPropInfo& p : (*c)->FOwn) {
            all->InOrder.push_back(&p);
            // A getter without a setter marks an owned sub-object.
            if (p.PropType->Kind == TTypeKind::tkClass && p.GetObj && !p.SetObj) all->Owned.push_back(&p);
        }
    // A class's own entries hide its ancestors', the first of a name the later ones.
    for (TClass c : chain)
        for (const TPropInfo& p : c->FOwn)
            if (!FindByName(all->ByName, p.Name)) all->ByName.insert(TextHash(p.Name), &p);
    // Frees the previous lists, so a reference from Properties() must not be held across a later
    // publication.
    FAll = std::move(all);
    return *FAll;
}

const std::vector<const TPropInfo*>& TMetaClass::Properties() const { return AllProperties().InOrder; }
const std::vector<const TPropInfo*>& TMetaClass::OwnedObjectProperties() const { return AllProperties().Owned; }

template <class Entry>
const Entry* TMetaClass::FindIn(TClass start, const String& name, const std::deque<Entry> TMetaClass::*entries,
                                TOwnByName<Entry> TMetaClass::*index)
{
    const size_t hash = TextHash(name);
    for (TClass c = start; c; c = c->ClassParent()) {
        const std::deque<Entry>& own = c->*entries;
        // Mutable, which a pointer to the member does not carry.
        auto& byName = const_cast<TOwnByName<Entry>&>(c->*index);
        // Entries are only ever added, so the count reveals a stale index: with 3 indexed and a
        // fourth published, 3 differs from 4 and the index is rebuilt.
        if (byName.Indexed != own.size()) {
            byName.ByName.clear();
            for (const Entry& e : own) {
                const size_t key = TextHash(e.Name);
                bool known = false;
                for (auto [it, end] = byName.ByName.equal_range(key); it != end && !known; ++it)
                    known = SameText((*it)->Name, e.Name);
                if (!known) byName.ByName.insert(key, &e);
            }
            byName.Indexed = own.size();
        }
        for (auto [it, end] = byName.ByName.equal_range(hash); it != end; ++it)
            if (SameText((*it)->Name, name)) return *it;
    }
    return nullptr;
}

const TPropInfo* TMetaClass::FindProperty(const String& name) const { return FindByName(AllProperties().ByName, name); }
const TMethodInfo* TMetaClass::FindMethod(const String& name) const
{
    return FindIn(this, name, &TMetaClass::FMethods, &TMetaClass::FMethodsByName);
}
const TFieldInfo* TMetaClass::FindField(const String& name) const
{
    return FindIn(this, name, &TMetaClass::FFields, &TMetaClass::FFieldsByName);
}

TClass TObject::StaticClass()
{
    // The null parent ends every walk up the chain.
    static const TMetaClass meta("TObject", nullptr);
    return &meta;
}
