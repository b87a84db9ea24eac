/*
 * Keeps one process-wide list of editor registrations and picks from it the editor for a property
 * or a component. Registering appends an entry stamped with the current module name, which
 * TRegistrationScope sets and restores; unregistering removes entries by that name. A lookup scans
 * the whole list and keeps the highest-ranked match, falling back to a built-in choice.
 * CreatePropertyEditor repeats the lookup for each selected object before it builds one shared
 * editor.
 */
#include "host/design/EditorRegistry.h"

#include "host/design/CollectionEditor.h"
#include "host/vcl/Graphics.h"

#include <algorithm>
#include <tuple>

namespace {

// Record.IsComponentEditor tells which of the two editor classes is filled; the other keeps a null
// Create and must not be called.
struct Entry {
    TEditorRegistration Record;
    TPropertyEditorClass PropertyEditor;
    TComponentEditorClass ComponentEditor;
};

struct Registry {
    // In registration order.
    std::vector<Entry> Entries;
    // Stamped on each new entry; it is empty while no scope is alive, which marks the host's own
    // registrations.
    String CurrentModule;
};

// The list is built on the first call, so a registration made from a static initialiser in another
// source file still finds it.
Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

// A class type registered for an ancestor also covers its descendants, while types of other kinds
// must be the very same type-info object.
bool TypeMatches(PTypeInfo registered, PTypeInfo actual)
{
    if (registered == actual) return true;
    return registered->Kind == TTypeKind::tkClass && actual->Kind == TTypeKind::tkClass &&
           actual->ClassType->InheritsFrom(registered->ClassType);
}

// The value -1 puts a registration for all classes below one that names a class.
int ClassRank(TClass c) { return c ? c->Depth() : -1; }

std::optional<TPropertyEditorClass> DefaultPropertyEditor(PTypeInfo type, const TPropInfo* prop)
{
    // This must come before the switch, which looks only at the type and cannot tell a component
    // reference from an owned object.
    if (prop && prop->SetObj && type->ClassType && type->ClassType->InheritsFrom(TComponent::StaticClass()))
        return PropertyEditorClass<TComponentProperty>();
    if (type == TypeInfoTColor()) return PropertyEditorClass<TColorProperty>();
    switch (type->Kind) {
    case TTypeKind::tkInteger: return PropertyEditorClass<TIntegerProperty>();
    case TTypeKind::tkString: return PropertyEditorClass<TStringProperty>();
    case TTypeKind::tkFloat: return PropertyEditorClass<TFloatProperty>();
    case TTypeKind::tkEnumeration: return PropertyEditorClass<TEnumProperty>();
    case TTypeKind::tkSet: return PropertyEditorClass<TSetProperty>();
    case TTypeKind::tkMethod: return std::nullopt;
    case TTypeKind::tkClass:
        // Collections are tested before TPersistent, whose broader test could otherwise claim them
        // for the plain class editor.
        if (type->ClassType->InheritsFrom(TCollection::StaticClass())) return PropertyEditorClass<TCollectionProperty>();
        if (type->ClassType->InheritsFrom(TPersistent::StaticClass())) return PropertyEditorClass<TClassProperty>();
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

void RegisterPropertyEditor(PTypeInfo propertyType, TClass componentClass, const String& propertyName,
                            TPropertyEditorClass editorClass)
{
    if (!propertyType || !editorClass.Create)
        throw EInvalidOperation(QStringLiteral("RegisterPropertyEditor needs a property type and an editor class"));
    Registry& r = TheRegistry();
    r.Entries.push_back({{false, propertyType, componentClass, propertyName, editorClass.Class, r.CurrentModule},
                         editorClass,
                         {}});
}

void RegisterComponentEditor(TClass componentClass, TComponentEditorClass editorClass)
{
    if (!componentClass || !editorClass.Create)
        throw EInvalidOperation(QStringLiteral("RegisterComponentEditor needs a component class and an editor class"));
    Registry& r = TheRegistry();
    r.Entries.push_back({{true, nullptr, componentClass, {}, editorClass.Class, r.CurrentModule}, {}, editorClass});
}

std::vector<TEditorRegistration> EditorRegistrations()
{
    std::vector<TEditorRegistration> records;
    for (const Entry& e : TheRegistry().Entries) records.push_back(e.Record);
    return records;
}

TRegistrationScope::TRegistrationScope(const String& module) : FPrevious(TheRegistry().CurrentModule)
{
    TheRegistry().CurrentModule = module;
}

TRegistrationScope::~TRegistrationScope() { TheRegistry().CurrentModule = FPrevious; }

void UnregisterModuleEditors(const String& module)
{
    // The match is exact, so an empty name would take out the host's own registrations.
    std::erase_if(TheRegistry().Entries, [&module](const Entry& e) { return e.Record.Module == module; });
}

std::optional<TPropertyEditorClass> FindPropertyEditor(PTypeInfo propertyType, TClass componentClass,
                                                       const String& propertyName, const TPropInfo* propInfo)
{
    const Entry* best = nullptr;
    std::tuple<bool, int, int, size_t> bestRank{};
    const auto& entries = TheRegistry().Entries;
    for (size_t i = 0; i < entries.size(); ++i) {
        const TEditorRegistration& r = entries[i].Record;
        if (r.IsComponentEditor || !TypeMatches(r.PropertyType, propertyType)) continue;
        // Without a component class, only registrations that cover every class can match.
        if (r.ComponentClass && !(componentClass && componentClass->InheritsFrom(r.ComponentClass))) continue;
        if (!r.PropertyName.isEmpty() && !SameText(r.PropertyName, propertyName)) continue;
        const int typeRank = r.PropertyType->ClassType ? r.PropertyType->ClassType->Depth() : 0;
        // Tuples compare from left to right, so a later field counts only when the earlier ones
        // tie. A named entry for all classes, (true, -1, 0, 0), beats an unnamed one for a class
        // at depth 5, (false, 5, 0, 9). The index makes ranks unique and favours the later entry.
        const std::tuple<bool, int, int, size_t> rank{!r.PropertyName.isEmpty(), ClassRank(r.ComponentClass),
                                                      typeRank, i};
        if (!best || rank > bestRank) {
            best = &entries[i];
            bestRank = rank;
        }
    }
    if (best) return best->PropertyEditor;
    return DefaultPropertyEditor(propertyType, propInfo);
}

std::unique_ptr<TPropertyEditor> CreatePropertyEditor(IDesigner* designer, const std::vector<TPersistent*>& selection,
                                                      const TPropInfo* propInfo)
{
    if (selection.empty() || !propInfo) return nullptr;
    // The first selected object decides the editor class, and the others must agree with it or no
    // editor is created.
    const auto editorClass =
        FindPropertyEditor(propInfo->PropType, selection.front()->ClassType(), propInfo->Name, propInfo);
    if (!editorClass) return nullptr;
    // Objects of other classes take part through their own property of the
    // name, when it is of the same type and has the same editor.
    std::vector<const TPropInfo*> props;
    for (const TPersistent* object : selection) {
        const TPropInfo* own = object->ClassType() == selection.front()->ClassType()
                                   ? propInfo
                                   : object->ClassType()->FindProperty(propInfo->Name);
        if (!own || own->PropType != propInfo->PropType) return nullptr;
        const auto ownEditor = FindPropertyEditor(own->PropType, object->ClassType(), own->Name, own);
        if (!ownEditor || ownEditor->Class != editorClass->Class) return nullptr;
        props.push_back(own);
    }
    std::unique_ptr<TPropertyEditor> editor = editorClass->Create(designer, int(selection.size()));
    // Each object is paired with the property info of its own class, and all entries are in place
    // before Initialize runs.
    for (size_t i = 0; i < selection.size(); ++i) editor->SetPropEntry(int(i), selection[i], props[i]);
    editor->Initialize();
    return editor;
}

std::unique_ptr<TComponentEditor> CreateComponentEditor(TComponent* component, IDesigner* designer)
{
    const Entry* best = nullptr;
    for (const Entry& e : TheRegistry().Entries) {
        if (!e.Record.IsComponentEditor || !component->InheritsFrom(e.Record.ComponentClass)) continue;
        // With >= a later entry of equal depth replaces the earlier one, so a package can override
        // an editor already registered for the same class.
        if (!best || e.Record.ComponentClass->Depth() >= best->Record.ComponentClass->Depth()) best = &e;
    }
    if (best) return best->ComponentEditor.Create(component, designer);
    return std::make_unique<TDefaultEditor>(component, designer);
}
