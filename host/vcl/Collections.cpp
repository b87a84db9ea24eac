/*
 * Implements an ordered list that owns its items, and the copying of items and whole lists.
 * Derived collections supply NewItem, which Add and Assign both use to create items. An item finds
 * its index by asking its collection to search for it.
 */
#include "host/vcl/Collections.h"

ZYRPLAN_IMPLEMENT_CLASS(TCollectionItem, TPersistent, nullptr)
ZYRPLAN_IMPLEMENT_CLASS(TCollection, TPersistent, nullptr)

int TCollectionItem::Index() const { return FCollection ? FCollection->IndexOf(this) : -1; }

String TCollectionItem::GetDisplayName() const { return ClassName(); }

void TCollectionItem::Assign(const TPersistent* source)
{
    if (!source || source->ClassType() != ClassType()) {
        TPersistent::Assign(source);
        return;
    }
    // Copies through the accessors, so setters run as for any other change; a property without
    // both a getter and a setter is passed over.
    for (const TPropInfo* p : ClassType()->Properties()) {
        if (p->GetOrd && p->SetOrd) p->SetOrd(*this, p->GetOrd(*source));
        if (p->GetStr && p->SetStr) p->SetStr(*this, p->GetStr(*source));
    }
}

TCollectionItem* TCollection::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return FItems[size_t(index)].get();
}

int TCollection::IndexOf(const TCollectionItem* item) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == item) return int(i);
    return -1;
}

TCollectionItem* TCollection::Add()
{
    FItems.push_back(NewItem());
    return FItems.back().get();
}

void TCollection::Delete(int index)
{
    // Called only for its range check, which throws before anything is erased.
    Items(index);
    FItems.erase(FItems.begin() + index);
}

void TCollection::Move(int from, int to)
{
    Items(from);
    Items(to);
    std::unique_ptr<TCollectionItem> item = std::move(FItems[size_t(from)]);
    FItems.erase(FItems.begin() + from);
    // `to` is the index in the finished list: moving 0 to 2 in A B C D leaves B C D, then gives B
    // C A D.
    FItems.insert(FItems.begin() + to, std::move(item));
}

void TCollection::Assign(const TPersistent* source)
{
    const auto* other = dynamic_cast<const TCollection*>(source);
    if (!other || other->ItemClass() != ItemClass()) {
        TPersistent::Assign(source);
        return;
    }
    // Built aside first, so that a failing item leaves this collection whole.
    std::vector<std::unique_ptr<TCollectionItem>> copies;
    for (const auto& item : other->FItems) {
        // Until the swap below, a copy is not in the list and its Index() is -1.
        copies.push_back(NewItem());
        copies.back()->Assign(item.get());
    }
    FItems = std::move(copies);
}
