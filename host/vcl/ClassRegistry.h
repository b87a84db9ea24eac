#pragma once
// The classes the form reader creates by name.

#include "host/vcl/Components.h"

using TComponentFactory = TComponent* (*)(TComponent* owner);

struct TRegisteredClass {
    TClass Class = nullptr;
    TComponentFactory Create = nullptr;
};

void RegisterComponentClass(TClass componentClass, TComponentFactory create);
template <class T> void RegisterComponentClass()
{
    RegisterComponentClass(T::StaticClass(), [](TComponent* owner) -> TComponent* { return new T(owner); });
}
void UnregisterComponentClass(TClass componentClass);
// The host's controls are always registered; names match regardless of case.
const TRegisteredClass* FindComponentClass(const String& name);
