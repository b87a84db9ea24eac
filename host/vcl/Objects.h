#pragma once
// The object model: the root class, class references with InheritsFrom, and the
// run-time type information of published properties that the designer reads.

#include "host/rtl/SysUtils.h"

#include <QHash>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class TObject;
class TMetaClass;
using TClass = const TMetaClass*;

enum class TTypeKind { tkInteger, tkString, tkClass, tkEnumeration, tkSet, tkMethod, tkFloat };

// One type of published property. Integer-based types (Integer, TColor,
// TIWColor) share a kind but each has its own identity; a class type points
// at its class. Enumerations name their values 0, 1, ...; a set is a bit mask
// over such an enumeration and names its elements the same way. Integer types
// with names (colours) read and write them through the two functions.
struct TTypeInfo {
    String Name;
    TTypeKind Kind;
    TClass ClassType = nullptr;
    QStringList EnumNames = {};
    bool (*IdentToInt)(const String& ident, int32_t& value) = nullptr;
    bool (*IntToIdent)(int32_t value, String& ident) = nullptr;
};
using PTypeInfo = const TTypeInfo*;

PTypeInfo TypeInfoInteger();
PTypeInfo TypeInfoString();
PTypeInfo TypeInfoBoolean();
// The platform's Extended: floating point in 80-bit precision.
PTypeInfo TypeInfoExtended();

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
    std::function<long double(const TObject&)> GetFloat;
    std::function<void(TObject&, long double)> SetFloat;
    std::function<TObject*(const TObject&)> GetObj;
    // Only for references to other components; an owned object is edited in place.
    std::function<void(TObject&, TObject*)> SetObj;
    // Events: the address of the instance's handler (a std::function of the
    // event type's signature).
    std::function<void*(TObject&)> EventField;
};

// A published method that the form reader binds to events by name. Bind
// stores a handler calling the method on `self` into an event field of type
// EventType.
struct TMethodInfo {
    String Name;
    PTypeInfo EventType = nullptr;
    std::function<void(TObject& self, void* eventField)> Bind;
};

// A published field that the form reader sets to the component of its name.
struct TFieldInfo {
    String Name;
    TClass FieldClass = nullptr;
    std::function<void(TObject& self, TObject* component)> Set;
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
    void Publish(TMethodInfo method);
    void Publish(TFieldInfo field);
    // Published properties, the ancestors' first, each class's in declaration order.
    const std::vector<const TPropInfo*>& Properties() const;
    // Of those, the sub-objects an object owns (a class type read, never
    // written: a planner's header, a collection), in the same order.
    const std::vector<const TPropInfo*>& OwnedObjectProperties() const;
    // Names match regardless of case; a class's own entries hide its ancestors'.
    const TPropInfo* FindProperty(const String& name) const;
    const TMethodInfo* FindMethod(const String& name) const;
    const TFieldInfo* FindField(const String& name) const;

private:
    // The properties with the ancestors', in order and by name: made when
    // first asked for, and again after anything more was published.
    struct TAllProperties {
        unsigned Published = 0;
        std::vector<const TPropInfo*> InOrder, Owned;
        QMultiHash<size_t, const TPropInfo*> ByName;
    };
    const TAllProperties& AllProperties() const;

    // A class's own methods or fields by name, the first of a name: made when
    // first searched, and again after more were published.
    template <class Entry> struct TOwnByName {
        size_t Indexed = 0;
        QMultiHash<size_t, const Entry*> ByName;
    };
    template <class Entry>
    static const Entry* FindIn(TClass start, const String& name, const std::deque<Entry> TMetaClass::*entries,
                               TOwnByName<Entry> TMetaClass::*index);

    TClass FParent;
    TTypeInfo FTypeInfo;
    std::deque<TPropInfo> FOwn;
    mutable std::unique_ptr<TAllProperties> FAll;
    std::deque<TMethodInfo> FMethods;
    std::deque<TFieldInfo> FFields;
    mutable TOwnByName<TMethodInfo> FMethodsByName;
    mutable TOwnByName<TFieldInfo> FFieldsByName;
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

// The object as one of the class, or null ("is", then a cast): the class
// chain is walked, where a dynamic_cast across libraries compares type names.
template <class T> T* ObjectAs(TObject* object)
{
    return object && object->InheritsFrom(T::StaticClass()) ? static_cast<T*>(object) : nullptr;
}
template <class T> const T* ObjectAs(const TObject* object)
{
    return object && object->InheritsFrom(T::StaticClass()) ? static_cast<const T*>(object) : nullptr;
}

// The checked conversion of the platform ("as"): raises EInvalidCast when the
// object is not of the class.
template <class T> T* CheckedCast(TObject* object)
{
    if (object && object->InheritsFrom(T::StaticClass())) return static_cast<T*>(object);
    throw EInvalidCast(QStringLiteral("Invalid class typecast"));
}
