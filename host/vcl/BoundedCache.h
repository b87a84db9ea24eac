#pragma once
// Values kept by key and made when first asked for: form layouts, label
// widths, laid-out edit texts. Their keys are few in practice; should more
// come than the limit, the cache starts again rather than grow.

#include <QHash>

template <class Key, class Value> class TBoundedCache {
public:
    explicit TBoundedCache(qsizetype limit) : FLimit(limit) {}

    // The value of the key, made by make() if it is not kept. keep() gives
    // the key as stored, asked for only then: a copy of its own for a key
    // over borrowed data.
    template <class Make, class Keep> const Value& Get(const Key& key, Make make, Keep keep)
    {
        if (const auto it = FValues.constFind(key); it != FValues.constEnd()) return *it;
        if (FValues.size() >= FLimit) FValues.clear();
        return *FValues.insert(keep(), make());
    }
    template <class Make> const Value& Get(const Key& key, Make make)
    {
        return Get(key, make, [&key] { return key; });
    }

    // The value kept for the key, or null.
    const Value* Find(const Key& key) const
    {
        const auto it = FValues.constFind(key);
        return it == FValues.constEnd() ? nullptr : &*it;
    }

private:
    qsizetype FLimit;
    QHash<Key, Value> FValues;
};

// Keys met before: what is kept from its second use on (a picture of a
// look, a laid-out line) is not made for what a window draws only once.
template <class Key> class TMetBefore {
public:
    explicit TMetBefore(qsizetype limit) : FMet(limit) {}

    // Whether the key was met before; from now on it has been.
    bool Again(const Key& key)
    {
        if (FMet.Find(key)) return true;
        FMet.Get(key, [] { return true; });
        return false;
    }

private:
    TBoundedCache<Key, bool> FMet;
};
