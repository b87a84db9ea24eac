#pragma once
// Builders of published-property descriptions from members of a class.

#include "host/vcl/Objects.h"

// An ordinal field: integer, Boolean or enumeration.
template <class C, class V> TPropInfo PublishedOrd(const char* name, PTypeInfo type, V C::*field)
{
    TPropInfo p;
    p.Name = QString::fromLatin1(name);
    p.PropType = type;
    p.GetOrd = [field](const TObject& o) { return static_cast<int32_t>(static_cast<const C&>(o).*field); };
    p.SetOrd = [field](TObject& o, int32_t v) { static_cast<C&>(o).*field = static_cast<V>(v); };
    return p;
}

template <class C> TPropInfo PublishedFloat(const char* name, long double C::*field)
{
    TPropInfo p;
    p.Name = QString::fromLatin1(name);
    p.PropType = TypeInfoExtended();
    p.GetFloat = [field](const TObject& o) { return static_cast<const C&>(o).*field; };
    p.SetFloat = [field](TObject& o, long double v) { static_cast<C&>(o).*field = v; };
    return p;
}

template <class C> TPropInfo PublishedStr(const char* name, String C::*field)
{
    TPropInfo p;
    p.Name = QString::fromLatin1(name);
    p.PropType = TypeInfoString();
    p.GetStr = [field](const TObject& o) { return static_cast<const C&>(o).*field; };
    p.SetStr = [field](TObject& o, const String& v) { static_cast<C&>(o).*field = v; };
    return p;
}

// Getter and setter may come from different levels of the class tree.
template <class CG, class CS, class R>
TPropInfo PublishedStr(const char* name, R (CG::*get)() const, void (CS::*set)(const String&))
{
    TPropInfo p;
    p.Name = QString::fromLatin1(name);
    p.PropType = TypeInfoString();
    p.GetStr = [get](const TObject& o) -> String { return (static_cast<const CG&>(o).*get)(); };
    p.SetStr = [set](TObject& o, const String& v) { (static_cast<CS&>(o).*set)(v); };
    return p;
}

// A class-typed property whose object belongs to the instance: read-only, the
// object itself is edited in place.
template <class C, class V> TPropInfo PublishedObj(const char* name, V* (C::*get)() const)
{
    TPropInfo p;
    p.Name = QString::fromLatin1(name);
    p.PropType = V::StaticClass()->TypeInfo();
    p.GetObj = [get](const TObject& o) -> TObject* { return (static_cast<const C&>(o).*get)(); };
    return p;
}

// A reference to another component, read and written through the class's
// getter and setter (which keep the free notification up to date).
template <class C, class V> TPropInfo PublishedRef(const char* name, V* (C::*get)() const, void (C::*set)(V*))
{
    TPropInfo p = PublishedObj(name, get);
    p.SetObj = [set](TObject& o, TObject* v) { (static_cast<C&>(o).*set)(v ? CheckedCast<V>(v) : nullptr); };
    return p;
}

// An ordinal property (integer, enumeration, Boolean, set) through a getter
// and a setter of any integral or enumeration type.
template <class CG, class CS, class V>
TPropInfo PublishedOrd(const char* name, PTypeInfo type, V (CG::*get)() const, void (CS::*set)(V))
{
    TPropInfo p;
    p.Name = QString::fromLatin1(name);
    p.PropType = type;
    p.GetOrd = [get](const TObject& o) { return static_cast<int32_t>((static_cast<const CG&>(o).*get)()); };
    p.SetOrd = [set](TObject& o, int32_t v) { (static_cast<CS&>(o).*set)(static_cast<V>(v)); };
    return p;
}

// Which type information stands for an event's handler type; each event
// type of the platform specialises it.
template <class Event> struct TEventType;

// An event: a handler field of a std::function type.
template <class C, class Event> TPropInfo PublishedEvent(const char* name, Event C::*field)
{
    TPropInfo p;
    p.Name = QString::fromLatin1(name);
    p.PropType = TEventType<Event>::Info();
    p.EventField = [field](TObject& o) -> void* { return &(static_cast<C&>(o).*field); };
    return p;
}

// A method the form reader may bind by name to events of the same signature.
template <class C, class... Args> TMethodInfo PublishedMethod(const char* name, void (C::*method)(Args...))
{
    using Event = std::function<void(Args...)>;
    TMethodInfo m;
    m.Name = QString::fromLatin1(name);
    m.EventType = TEventType<Event>::Info();
    m.Bind = [method](TObject& self, void* eventField) {
        C* object = &static_cast<C&>(self);
        *static_cast<Event*>(eventField) = [object, method](Args... args) { (object->*method)(args...); };
    };
    return m;
}

// A field the form reader points at the component of the same name.
template <class C, class V> TFieldInfo PublishedField(const char* name, V* C::*field)
{
    TFieldInfo f;
    f.Name = QString::fromLatin1(name);
    f.FieldClass = V::StaticClass();
    f.Set = [field](TObject& self, TObject* component) { static_cast<C&>(self).*field = CheckedCast<V>(component); };
    return f;
}
