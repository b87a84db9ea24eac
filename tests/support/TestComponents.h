#pragma once
// Small fixtures: a component with published properties of every kind the
// editors handle, and a designer that counts change notifications and
// remembers what it was asked to select.

#include "host/design/PropertyEditors.h"
#include "host/iwcolor/IWColor.h"
#include "host/vcl/Components.h"

class TTestColorComponent : public TComponent {
    ZYRPLAN_DECLARE_CLASS(TTestColorComponent)

public:
    using TComponent::TComponent;
    TIWColor Color = 0;
    TIWColor FontColor = 0;
    TColor HostColor = 0;
    int32_t Count = 0;
    String Caption;
};

class TTestColorComponentChild : public TTestColorComponent {
    ZYRPLAN_DECLARE_CLASS(TTestColorComponentChild)

public:
    using TTestColorComponent::TTestColorComponent;
};

class CountingDesigner : public IDesigner {
public:
    void Modified() override { ++ModifiedCount; }
    void SelectComponent(TPersistent* instance) override { Selected = instance; }
    int ModifiedCount = 0;
    TPersistent* Selected = nullptr;
};

// An editor of class E bound to the named property of every selected instance.
template <class E>
std::unique_ptr<E> BindEditor(IDesigner* designer, const std::vector<TPersistent*>& selection, const char* property)
{
    auto editor = std::make_unique<E>(designer, int(selection.size()));
    for (size_t i = 0; i < selection.size(); ++i)
        editor->SetPropEntry(int(i), selection[i], selection[i]->ClassType()->FindProperty(property));
    editor->Initialize();
    return editor;
}
