#pragma once
// Which editor the designer creates for a property or a component.

#include "host/design/ComponentEditors.h"
#include "host/design/PropertyEditors.h"

#include <memory>
#include <optional>
#include <vector>

struct TPropertyEditorClass {
    TClass Class = nullptr;
    std::unique_ptr<TPropertyEditor> (*Create)(IDesigner* designer, int propCount) = nullptr;
};

struct TComponentEditorClass {
    TClass Class = nullptr;
    std::unique_ptr<TComponentEditor> (*Create)(TComponent* component, IDesigner* designer) = nullptr;
};

template <class T> TPropertyEditorClass PropertyEditorClass()
{
    return {T::StaticClass(), [](IDesigner* d, int n) -> std::unique_ptr<TPropertyEditor> {
                return std::make_unique<T>(d, n);
            }};
}

template <class T> TComponentEditorClass ComponentEditorClass()
{
    return {T::StaticClass(), [](TComponent* c, IDesigner* d) -> std::unique_ptr<TComponentEditor> {
                return std::make_unique<T>(c, d);
            }};
}

// A null component class covers every class; an empty property name covers
// every property of the type.
void RegisterPropertyEditor(PTypeInfo propertyType, TClass componentClass, const String& propertyName,
                            TPropertyEditorClass editorClass);
void RegisterComponentEditor(TClass componentClass, TComponentEditorClass editorClass);

// One registration as the host recorded it, in order. Module names the package
// that made it (empty for the host's own).
struct TEditorRegistration {
    bool IsComponentEditor = false;
    PTypeInfo PropertyType = nullptr;
    TClass ComponentClass = nullptr;
    String PropertyName;
    TClass EditorClass = nullptr;
    String Module;
};
std::vector<TEditorRegistration> EditorRegistrations();

// Registrations made while a scope lives are recorded for its module, so that
// unloading the module can take them back before its code goes away.
class TRegistrationScope {
public:
    explicit TRegistrationScope(const String& module);
    ~TRegistrationScope();
    TRegistrationScope(const TRegistrationScope&) = delete;
    TRegistrationScope& operator=(const TRegistrationScope&) = delete;

private:
    String FPrevious;
};
void UnregisterModuleEditors(const String& module);

// The best registration for the property: a named one beats an unnamed one,
// then a more derived component class beats a base, then a more derived
// property class type beats its ancestor, then a later one an earlier one.
// Without a registration the host's default for the type's kind; the
// property itself, when given, tells a component reference from an object
// the component owns.
std::optional<TPropertyEditorClass> FindPropertyEditor(PTypeInfo propertyType, TClass componentClass,
                                                       const String& propertyName, const TPropInfo* propInfo = nullptr);
// The editor for the property on every selected component, ready for use, or
// null when no editor serves it.
std::unique_ptr<TPropertyEditor> CreatePropertyEditor(IDesigner* designer, const std::vector<TPersistent*>& selection,
                                                      const TPropInfo* propInfo);

// The most derived registration, a later one winning a tie; else the default
// component editor.
std::unique_ptr<TComponentEditor> CreateComponentEditor(TComponent* component, IDesigner* designer);
