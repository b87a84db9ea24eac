#pragma once
// What the designer offers a package: the designer's change notification, the
// property interface and the attributes by which an editor tells the Object
// Inspector how to present a property.

#include "host/rtl/SysUtils.h"

#include <cstdint>
#include <initializer_list>

class TPersistent;
class QWidget;

class IDesigner {
public:
    virtual ~IDesigner() = default;
    // The designed form has changed.
    virtual void Modified() = 0;
    // Shows the object (a component, or an item of one of its collections) in
    // the Object Inspector.
    virtual void SelectComponent(TPersistent* instance) = 0;
    // The designer's main window, over which editors open their windows.
    virtual QWidget* Window() const { return nullptr; }
};

class IProperty {
public:
    virtual ~IProperty() = default;
    virtual String GetName() = 0;
    // Opens the property's own editor.
    virtual void Edit() = 0;
    virtual String GetValue() = 0;
    virtual void SetValue(const String& value) = 0;
};

enum class TPropertyAttribute : uint8_t {
    paValueList,     // bit 0: offers a list of values
    paSubProperties, // bit 1
    paDialog,        // bit 2: has a dialog opened by Edit
    paMultiSelect,   // bit 3: editable with several components selected
    paAutoUpdate,    // bit 4
    paSortList,      // bit 5: the host sorts the value list
    paReadOnly,      // bit 6
    paRevertable,    // bit 7
};

class TPropertyAttributes {
public:
    constexpr TPropertyAttributes() = default;
    constexpr TPropertyAttributes(std::initializer_list<TPropertyAttribute> attributes)
    {
        for (TPropertyAttribute a : attributes) FBits |= Bit(a);
    }
    constexpr bool Contains(TPropertyAttribute a) const { return (FBits & Bit(a)) != 0; }
    constexpr uint32_t Bits() const { return FBits; }
    constexpr bool operator==(const TPropertyAttributes&) const = default;

private:
    static constexpr uint32_t Bit(TPropertyAttribute a) { return 1u << static_cast<unsigned>(a); }
    uint32_t FBits = 0;
};
