#pragma once
// The classes the form reader creates by name.

#include "host/vcl/Components.h"

using TComponentFactory = TComponent* (*)(TComponent* owner);

struct TRegisteredClass {
    TClass Class = nullptr;
    TComponentFactory Create = nullptr;
    // A form class: read only as the root of a layout, never as a component of one.
    bool RootOnly = false;
};

void RegisterComponentClass(TClass componentClass, TComponentFactory create, bool rootOnly = false);
template <class T> void RegisterComponentClass()
{
    RegisterComponentClass(T::StaticClass(), [](TComponent* owner) -> TComponent* { return new T(owner); });
}
template <class T> void RegisterRootClass()
{
    RegisterComponentClass(T::StaticClass(), [](TComponent* owner) -> TComponent* { return new T(owner); }, true);
}
void UnregisterComponentClass(TClass componentClass);
// The host's controls are always registered; names match regardless of case.
const TRegisteredClass* FindComponentClass(const String& name);
