#pragma once
// Small fixtures: a component with published properties of every kind the
// editors handle, and a designer that counts change notifications and
// remembers what it was asked to select.

#include "host/design/DesignIntf.h"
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
