#pragma once
// Collections: an ordered list of items of one class that a persistent owns,
// edited in the designer through the collection editor.

#include "host/vcl/Components.h"

#include <memory>
#include <vector>

class TCollection;

class TCollectionItem : public TPersistent {
    ZYRPLAN_DECLARE_CLASS(TCollectionItem)

public:
    explicit TCollectionItem(TCollection* collection) : FCollection(collection) {}

    TCollection* Collection() const { return FCollection; }
    int Index() const;
    // What the collection editor lists: the class name unless a class knows better.
    virtual String GetDisplayName() const;
    // Copies the published properties of an item of the same class.
    void Assign(const TPersistent* source) override;

private:
    TCollection* FCollection;
};

class TCollection : public TPersistent {
    ZYRPLAN_DECLARE_CLASS(TCollection)

public:
    // owner: the persistent whose property the collection is, or none.
    TCollection(TPersistent* owner, TClass itemClass) : FOwner(owner), FItemClass(itemClass) {}

    TPersistent* Owner() const { return FOwner; }
    TClass ItemClass() const { return FItemClass; }
    int Count() const { return int(FItems.size()); }
    TCollectionItem* Items(int index) const;
    int IndexOf(const TCollectionItem* item) const;
    TCollectionItem* Add();
    void Delete(int index);
    // Takes the item at `from` out and puts it back at `to`.
    void Move(int from, int to);
    void Clear() { FItems.clear(); }
    void Assign(const TPersistent* source) override;
    // A new item that is not in the collection: what an item has anyway.
    std::unique_ptr<TCollectionItem> DefaultItem() { return NewItem(); }

protected:
    virtual std::unique_ptr<TCollectionItem> NewItem() = 0;

private:
    TPersistent* FOwner;
    TClass FItemClass;
    std::vector<std::unique_ptr<TCollectionItem>> FItems;
};

// A collection of items of class T.
template <class T> class TCollectionOf : public TCollection {
public:
    explicit TCollectionOf(TPersistent* owner) : TCollection(owner, T::StaticClass()) {}
    T* Items(int index) const { return static_cast<T*>(TCollection::Items(index)); }
    T* Add() { return static_cast<T*>(TCollection::Add()); }

protected:
    std::unique_ptr<TCollectionItem> NewItem() override { return std::make_unique<T>(this); }
};
