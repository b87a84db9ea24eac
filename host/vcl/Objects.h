#pragma once
// The object model: the root class, class references with InheritsFrom, and the
// run-time type information of published properties that the designer reads.

#include "host/rtl/SysUtils.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

class TObject;
class TMetaClass;
using TClass = const TMetaClass*;

enum class TTypeKind { tkInteger, tkString, tkClass };

// One type of published property. Integer-based types (Integer, TColor,
// TIWColor) share a kind but each has its own identity; a class type points
// at its class.
struct TTypeInfo {
    String Name;
    TTypeKind Kind;
    TClass ClassType = nullptr;
};
using PTypeInfo = const TTypeInfo*;

PTypeInfo TypeInfoInteger();
PTypeInfo TypeInfoString();

// A published property: its name, its type and how to read and write it on an
// instance. Only the accessors of its kind are set; a missing setter makes the
// property read-only.
struct TPropInfo {
    String Name;
    PTypeInfo PropType = nullptr;
    std::function<int32_t(const TObject&)> GetOrd;
    std::function<void(TObject&, int32_t)> SetOrd;
    std::function<String(const TObject&)> GetStr;
    std::function<void(TObject&, const String&)> SetStr;
    std::function<TObject*(const TObject&)> GetObj;
    // Only for references to other components; an owned object is edited in place.
    std::function<void(TObject&, TObject*)> SetObj;
};

// A class reference: name, ancestor and published properties.
class TMetaClass {
public:
    using Publisher = void (*)(TMetaClass&);
    TMetaClass(const char* name, TClass parent, Publisher publish = nullptr);
    TMetaClass(const TMetaClass&) = delete;
    TMetaClass& operator=(const TMetaClass&) = delete;

    const String& ClassName() const { return FTypeInfo.Name; }
    TClass ClassParent() const { return FParent; }
    bool InheritsFrom(TClass ancestor) const;
    // Number of ancestors: TObject is 0.
    int Depth() const;
    PTypeInfo TypeInfo() const { return &FTypeInfo; }

    void Publish(TPropInfo prop);
    // Published properties, the ancestors' first, each class's in declaration order.
    std::vector<const TPropInfo*> Properties() const;
    const TPropInfo* FindProperty(const String& name) const;

private:
    TClass FParent;
    TTypeInfo FTypeInfo;
    std::deque<TPropInfo> FOwn;
};

// Gives a class its class reference; the .cpp defines StaticClass().
#define ZYRPLAN_DECLARE_CLASS(Self)                              \
public:                                                          \
    static TClass StaticClass();                                 \
    TClass ClassType() const override { return Self::StaticClass(); }

#define ZYRPLAN_IMPLEMENT_CLASS(Self, Parent, Publisher)                    \
    TClass Self::StaticClass()                                              \
    {                                                                       \
        static const TMetaClass meta(#Self, Parent::StaticClass(), Publisher); \
        return &meta;                                                       \
    }

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    static TClass StaticClass();
    virtual TClass ClassType() const { return StaticClass(); }
    const String& ClassName() const { return ClassType()->ClassName(); }
    bool InheritsFrom(TClass ancestor) const { return ClassType()->InheritsFrom(ancestor); }
};

// The checked conversion of the platform ("as"): raises EInvalidCast when the
// object is not of the class.
template <class T> T* CheckedCast(TObject* object)
{
    if (object && object->InheritsFrom(T::StaticClass())) return static_cast<T*>(object);
    throw EInvalidCast(QStringLiteral("Invalid class typecast"));
}
