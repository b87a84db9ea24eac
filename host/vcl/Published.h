#pragma once
// Builders of published-property descriptions from members of a class.

#include "host/vcl/Objects.h"

template <class C> TPropInfo PublishedOrd(const char* name, PTypeInfo type, int32_t C::*field)
{
    TPropInfo p;
    p.Name = QString::fromLatin1(name);
    p.PropType = type;
    p.GetOrd = [field](const TObject& o) { return static_cast<const C&>(o).*field; };
    p.SetOrd = [field](TObject& o, int32_t v) { static_cast<C&>(o).*field = v; };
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

template <class C>
TPropInfo PublishedStr(const char* name, const String& (C::*get)() const, void (C::*set)(const String&))
{
    TPropInfo p;
    p.Name = QString::fromLatin1(name);
    p.PropType = TypeInfoString();
    p.GetStr = [get](const TObject& o) { return (static_cast<const C&>(o).*get)(); };
    p.SetStr = [set](TObject& o, const String& v) { (static_cast<C&>(o).*set)(v); };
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
