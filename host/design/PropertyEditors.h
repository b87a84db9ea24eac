#pragma once
// The property editor family the Object Inspector creates per shown property.

#include "host/design/DesignIntf.h"
#include "host/design/PropertyDrawing.h"
#include "host/rtl/Classes.h"
#include "host/vcl/Components.h"

#include <memory>
#include <vector>

class TPropertyEditor : public TObject, public IProperty {
    ZYRPLAN_DECLARE_CLASS(TPropertyEditor)

public:
    // propCount: the number of selected components the editor serves; each
    // gets its entry through SetPropEntry before Initialize.
    TPropertyEditor(IDesigner* designer, int propCount);

    virtual void Initialize() {}
    virtual void SetPropEntry(int index, TPersistent* instance, const TPropInfo* propInfo);
    virtual bool GetIsDefault() { return false; }
    virtual void Activate() {}
    virtual bool AllEqual();
    virtual bool AutoFill() { return true; }
    // With a value list, moves the property to the next value of the list.
    void Edit() override;
    virtual TPropertyAttributes GetAttributes();
    virtual int GetEditLimit() { return 255; }
    String GetName() override;
    virtual const TPropInfo* GetPropInfo() const { return FPropList.at(0).Info; }
    String GetValue() override;
    virtual void GetValues(const TGetStrProc& proc);
    void SetValue(const String& value) override;

    TPersistent* GetComponent(int index) const { return FPropList.at(size_t(index)).Instance; }
    int PropCount() const { return int(FPropList.size()); }
    IDesigner* Designer() const { return FDesigner; }
    // The designer's change notification.
    void Modified();

    // The value of the first selected component; the setters write every
    // selected component and then notify the designer.
    int32_t GetOrdValue() const { return GetOrdValueAt(0); }
    int32_t GetOrdValueAt(int index) const;
    void SetOrdValue(int32_t value);
    String GetStrValue() const { return GetStrValueAt(0); }
    String GetStrValueAt(int index) const;
    void SetStrValue(const String& value);
    long double GetFloatValueAt(int index) const;
    void SetFloatValue(long double value);
    // The object a class-typed property holds (pointers do not fit the 32-bit
    // ordinal value here).
    TObject* GetObjValue() const { return GetObjValueAt(0); }
    TObject* GetObjValueAt(int index) const;
    // Points a component reference of every selected instance at the object.
    void SetObjValue(TObject* value);

    // The value's text, or empty text when the selected components differ.
    String GetVisualValue();

private:
    struct PropEntry {
        TPersistent* Instance = nullptr;
        const TPropInfo* Info = nullptr;
    };
    const PropEntry& Entry(int index) const;

    IDesigner* FDesigner;
    std::vector<PropEntry> FPropList;
};

class TOrdinalProperty : public TPropertyEditor {
    ZYRPLAN_DECLARE_CLASS(TOrdinalProperty)

public:
    using TPropertyEditor::TPropertyEditor;
    bool AllEqual() override;
    int GetEditLimit() override { return 63; }
};

class TIntegerProperty : public TOrdinalProperty {
    ZYRPLAN_DECLARE_CLASS(TIntegerProperty)

public:
    using TOrdinalProperty::TOrdinalProperty;
    String GetValue() override;
    void SetValue(const String& value) override;
};

// An enumeration or Boolean: its names as a value list.
class TEnumProperty : public TOrdinalProperty {
    ZYRPLAN_DECLARE_CLASS(TEnumProperty)

public:
    using TOrdinalProperty::TOrdinalProperty;
    TPropertyAttributes GetAttributes() override;
    String GetValue() override;
    void GetValues(const TGetStrProc& proc) override;
    void SetValue(const String& value) override;
};

// A set, written "[a, b]".
class TSetProperty : public TOrdinalProperty {
    ZYRPLAN_DECLARE_CLASS(TSetProperty)

public:
    using TOrdinalProperty::TOrdinalProperty;
    String GetValue() override;
    void SetValue(const String& value) override;
};

// An Extended: its shortest exact text.
class TFloatProperty : public TPropertyEditor {
    ZYRPLAN_DECLARE_CLASS(TFloatProperty)

public:
    using TPropertyEditor::TPropertyEditor;
    bool AllEqual() override;
    String GetValue() override;
    // Raises EConvertError for text that is no number.
    void SetValue(const String& value) override;
};

class TStringProperty : public TPropertyEditor {
    ZYRPLAN_DECLARE_CLASS(TStringProperty)

public:
    using TPropertyEditor::TPropertyEditor;
    bool AllEqual() override;
    String GetValue() override;
    void SetValue(const String& value) override;
};

class TClassProperty : public TPropertyEditor {
    ZYRPLAN_DECLARE_CLASS(TClassProperty)

public:
    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() override;
    String GetValue() override;
};

// A reference to another component of the form: the names of the form's
// components of the property's class, or the empty text for none.
class TComponentProperty : public TPropertyEditor {
    ZYRPLAN_DECLARE_CLASS(TComponentProperty)

public:
    using TPropertyEditor::TPropertyEditor;
    bool AllEqual() override;
    TPropertyAttributes GetAttributes() override;
    String GetValue() override;
    // "(none)", then the names of the form's components of the property's class.
    void GetValues(const TGetStrProc& proc) override;
    // Empty text or "(none)" clears the link; raises EInvalidOperation for a
    // name no suitable component has.
    void SetValue(const String& value) override;
    static const String NoComponent;

private:
    // The component whose components may be referenced: the form.
    TComponent* Root() const;
};

// The host's colour editor: colour names or integer texts.
class TColorProperty : public TIntegerProperty, public ICustomPropertyDrawing, public ICustomPropertyListDrawing {
    ZYRPLAN_DECLARE_CLASS(TColorProperty)

public:
    using TIntegerProperty::TIntegerProperty;
    TPropertyAttributes GetAttributes() override;
    String GetValue() override;
    void GetValues(const TGetStrProc& proc) override;
    // A host colour name or an integer literal; other text raises EConvertError
    // and leaves the property as it was.
    void SetValue(const String& value) override;

    void ListMeasureWidth(const String& value, TCanvas* canvas, int& width) override;
    void ListMeasureHeight(const String& value, TCanvas* canvas, int& height) override;
    void ListDrawValue(const String& value, TCanvas* canvas, const TRect& rect, bool selected) override;
    void PropDrawName(TCanvas* canvas, const TRect& rect, bool selected) override;
    void PropDrawValue(TCanvas* canvas, const TRect& rect, bool selected) override;
};
