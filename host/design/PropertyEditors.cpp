/*
 * Implements editors that read and write one property on several selected objects at once, through
 * the accessor functions in TPropInfo. The base class keeps one instance and info entry per
 * object; a getter reads a single entry, while a setter writes them all in order and then calls
 * Modified. Derived editors translate between value and text, so their SetValue parses first and
 * passes the result to a base setter. GetVisualValue asks AllEqual whether one text can stand for
 * the whole selection. SetPropEntry must have filled the entries before values are read or
 * written.
 */
#include "host/design/PropertyEditors.h"

#include "host/vcl/TypInfo.h"

#include "host/vcl/Graphics.h"

#include <algorithm>

using enum TPropertyAttribute;

ZYRPLAN_IMPLEMENT_CLASS(TPropertyEditor, TObject, nullptr)
ZYRPLAN_IMPLEMENT_CLASS(TOrdinalProperty, TPropertyEditor, nullptr)
ZYRPLAN_IMPLEMENT_CLASS(TIntegerProperty, TOrdinalProperty, nullptr)
ZYRPLAN_IMPLEMENT_CLASS(TStringProperty, TPropertyEditor, nullptr)
ZYRPLAN_IMPLEMENT_CLASS(TClassProperty, TPropertyEditor, nullptr)
ZYRPLAN_IMPLEMENT_CLASS(TColorProperty, TIntegerProperty, nullptr)

TPropertyEditor::TPropertyEditor(IDesigner* designer, int propCount)
    : FDesigner(designer), FPropList(size_t(std::max(propCount, 1)))
{
}

void TPropertyEditor::SetPropEntry(int index, TPersistent* instance, const TPropInfo* propInfo)
{
    // An index outside the count given to the constructor raises std::out_of_range instead of
    // growing the list.
    FPropList.at(size_t(index)) = {instance, propInfo};
}

// The typed getters and setters reach their instance through here, so an entry that was never
// filled raises instead of dereferencing null. GetComponent bypasses this check and can return
// null.
const TPropertyEditor::PropEntry& TPropertyEditor::Entry(int index) const
{
    const PropEntry& e = FPropList.at(size_t(index));
    if (!e.Instance || !e.Info) throw EInvalidOperation(QStringLiteral("Property editor has no component"));
    return e;
}

// The base class does not know the value's type and cannot compare, so it reports several objects
// as different and GetVisualValue stays blank. Derived editors override this with a real
// comparison.
bool TPropertyEditor::AllEqual() { return PropCount() == 1; }

void TPropertyEditor::Edit()
{
    if (!GetAttributes().Contains(paValueList)) return;
    TStringList values;
    GetValues([&values](const String& s) { values.Add(s); });
    if (values.Count() == 0) return;
    const String value = GetValue();
    int current = -1;
    // The search ignores case and stops at the first match, so current keeps -1 when the value is
    // not in the list.
    for (int i = 0; i < values.Count() && current < 0; ++i)
        if (SameText(values.Strings(i), value)) current = i;
    // With three values, index 2 wraps to (2 + 1) % 3 = 0; an unlisted value, at -1, moves to the
    // first entry.
    SetValue(values.Strings((current + 1) % values.Count()));
}

TPropertyAttributes TPropertyEditor::GetAttributes() { return {paMultiSelect, paRevertable}; }

String TPropertyEditor::GetName() { return Entry(0).Info->Name; }

String TPropertyEditor::GetValue() { return QStringLiteral("(unknown)"); }

void TPropertyEditor::GetValues(const TGetStrProc&) {}

void TPropertyEditor::SetValue(const String&) {}

void TPropertyEditor::Modified()
{
    if (FDesigner) FDesigner->Modified();
}

// A missing GetOrd marks a property of another kind. The text, float and object getters below test
// their own accessor in the same way.
int32_t TPropertyEditor::GetOrdValueAt(int index) const
{
    const PropEntry& e = Entry(index);
    if (!e.Info->GetOrd) throw EInvalidOperation(QStringLiteral("Property %1 is not ordinal").arg(e.Info->Name));
    return e.Info->GetOrd(*e.Instance);
}

// The designer is notified once per call, after the last write, and not at all when an entry has
// no setter. The other setters follow the same pattern.
void TPropertyEditor::SetOrdValue(int32_t value)
{
    for (int i = 0; i < PropCount(); ++i) {
        const PropEntry& e = Entry(i);
        if (!e.Info->SetOrd) throw EInvalidOperation(QStringLiteral("Property %1 is read-only").arg(e.Info->Name));
        e.Info->SetOrd(*e.Instance, value);
    }
    Modified();
}

String TPropertyEditor::GetStrValueAt(int index) const
{
    const PropEntry& e = Entry(index);
    if (!e.Info->GetStr) throw EInvalidOperation(QStringLiteral("Property %1 is not a text").arg(e.Info->Name));
    return e.Info->GetStr(*e.Instance);
}

void TPropertyEditor::SetStrValue(const String& value)
{
    for (int i = 0; i < PropCount(); ++i) {
        const PropEntry& e = Entry(i);
        if (!e.Info->SetStr) throw EInvalidOperation(QStringLiteral("Property %1 is read-only").arg(e.Info->Name));
        e.Info->SetStr(*e.Instance, value);
    }
    Modified();
}

long double TPropertyEditor::GetFloatValueAt(int index) const
{
    const PropEntry& e = Entry(index);
    if (!e.Info->GetFloat) throw EInvalidOperation(QStringLiteral("Property %1 is not a number").arg(e.Info->Name));
    return e.Info->GetFloat(*e.Instance);
}

void TPropertyEditor::SetFloatValue(long double value)
{
    for (int i = 0; i < PropCount(); ++i) {
        const PropEntry& e = Entry(i);
        if (!e.Info->SetFloat) throw EInvalidOperation(QStringLiteral("Property %1 is read-only").arg(e.Info->Name));
        e.Info->SetFloat(*e.Instance, value);
    }
    Modified();
}

// A null result is a valid value, an empty reference; only a missing accessor raises.
TObject* TPropertyEditor::GetObjValueAt(int index) const
{
    const PropEntry& e = Entry(index);
    if (!e.Info->GetObj) throw EInvalidOperation(QStringLiteral("Property %1 holds no object").arg(e.Info->Name));
    return e.Info->GetObj(*e.Instance);
}

void TPropertyEditor::SetObjValue(TObject* value)
{
    for (int i = 0; i < PropCount(); ++i) {
        const PropEntry& e = Entry(i);
        if (!e.Info->SetObj) throw EInvalidOperation(QStringLiteral("Property %1 is read-only").arg(e.Info->Name));
        e.Info->SetObj(*e.Instance, value);
    }
    Modified();
}

String TPropertyEditor::GetVisualValue() { return AllEqual() ? GetValue() : String(); }

// Compares the others with entry 0, so a single selection is equal without reading the property.
bool TOrdinalProperty::AllEqual()
{
    for (int i = 1; i < PropCount(); ++i)
        if (GetOrdValueAt(i) != GetOrdValue()) return false;
    return true;
}

String TIntegerProperty::GetValue() { return IntToStr(GetOrdValue()); }

// The text is parsed before anything is written, so an exception from StrToInt leaves every
// component unchanged.
void TIntegerProperty::SetValue(const String& value) { SetOrdValue(StrToInt(value)); }

ZYRPLAN_IMPLEMENT_CLASS(TFloatProperty, TPropertyEditor, nullptr)

bool TFloatProperty::AllEqual()
{
    // The comparison is exact, without a tolerance, and NaN differs even from NaN, so two objects
    // both holding NaN show a blank value.
    for (int i = 1; i < PropCount(); ++i)
        if (GetFloatValueAt(i) != GetFloatValueAt(0)) return false;
    return true;
}

String TFloatProperty::GetValue() { return FloatToStr(GetFloatValueAt(0)); }

void TFloatProperty::SetValue(const String& value) { SetFloatValue(StrToFloat(value)); }

bool TStringProperty::AllEqual()
{
    for (int i = 1; i < PropCount(); ++i)
        if (GetStrValueAt(i) != GetStrValue()) return false;
    return true;
}

String TStringProperty::GetValue() { return GetStrValue(); }

void TStringProperty::SetValue(const String& value) { SetStrValue(value); }

// The text cannot be edited; the attributes announce the object's own properties as sub-properties
// instead.
TPropertyAttributes TClassProperty::GetAttributes() { return {paMultiSelect, paSubProperties, paReadOnly}; }

String TClassProperty::GetValue()
{
    const TObject* object = GetObjValue();
    // A held object shows its actual class, which may derive from the declared one; without an
    // object the declared type's name is used. Either way the text looks like "(TFont)".
    return QStringLiteral("(%1)").arg(object ? object->ClassName() : GetPropInfo()->PropType->Name);
}

TPropertyAttributes TColorProperty::GetAttributes() { return {paMultiSelect, paDialog, paValueList, paRevertable}; }

String TColorProperty::GetValue() { return ColorToString(GetOrdValue()); }

void TColorProperty::GetValues(const TGetStrProc& proc) { GetColorValues(proc); }

// Overrides the integer parsing so that colour names are accepted as well; conversion again comes
// before the first write.
void TColorProperty::SetValue(const String& value) { SetOrdValue(StringToColor(value)); }

// Adds to the width passed in instead of replacing it, so the caller must have put the text's own
// width there first.
void TColorProperty::ListMeasureWidth(const String&, TCanvas* canvas, int& width)
{
    // Room for a swatch as wide as a row is tall.
    width += canvas->TextHeight(QStringLiteral("M"));
}

// The height passed in by the caller stands unchanged.
void TColorProperty::ListMeasureHeight(const String&, TCanvas*, int&) {}

void TColorProperty::ListDrawValue(const String& value, TCanvas* canvas, const TRect& rect, bool selected)
{
    DefaultPropertyListDrawValue(value, canvas, rect, selected);
}

void TColorProperty::PropDrawName(TCanvas* canvas, const TRect& rect, bool) { DefaultPropertyDrawName(this, canvas, rect); }

void TColorProperty::PropDrawValue(TCanvas* canvas, const TRect& rect, bool) { DefaultPropertyDrawValue(this, canvas, rect); }

ZYRPLAN_IMPLEMENT_CLASS(TEnumProperty, TOrdinalProperty, nullptr)

TPropertyAttributes TEnumProperty::GetAttributes() { return {paMultiSelect, paValueList, paSortList, paRevertable}; }

String TEnumProperty::GetValue() { return GetEnumName(GetPropInfo()->PropType, GetOrdValue()); }

void TEnumProperty::GetValues(const TGetStrProc& proc)
{
    for (const String& name : GetPropInfo()->PropType->EnumNames) proc(name);
}

void TEnumProperty::SetValue(const String& value)
{
    const int32_t v = GetEnumValue(GetPropInfo()->PropType, value);
    // A negative result means that the type has no such name; it must not reach SetOrdValue, which
    // would store it in every component.
    if (v < 0) throw EConvertError(QStringLiteral("Invalid property value"));
    SetOrdValue(v);
}

ZYRPLAN_IMPLEMENT_CLASS(TSetProperty, TOrdinalProperty, nullptr)

String TSetProperty::GetValue() { return SetToString(GetPropInfo()->PropType, GetOrdValue()); }

// The text replaces the whole set; it is not merged with the members already there.
void TSetProperty::SetValue(const String& value) { SetOrdValue(StringToSet(GetPropInfo()->PropType, value)); }

ZYRPLAN_IMPLEMENT_CLASS(TComponentProperty, TPropertyEditor, nullptr)

TComponent* TComponentProperty::Root() const
{
    // The climb starts at the first selected instance and ends at the component without an owner.
    // An instance that is no component gives null, and both callers handle that.
    auto* component = dynamic_cast<TComponent*>(GetComponent(0));
    while (component && component->Owner()) component = component->Owner();
    return component;
}

// Compares the referenced objects themselves, not their names.
bool TComponentProperty::AllEqual()
{
    for (int i = 1; i < PropCount(); ++i)
        if (GetObjValueAt(i) != GetObjValue()) return false;
    return true;
}

TPropertyAttributes TComponentProperty::GetAttributes() { return {paMultiSelect, paValueList, paSortList, paRevertable}; }

// An unset link reads as empty text, although the list offers "(none)" for it; SetValue accepts
// both.
String TComponentProperty::GetValue()
{
    const auto* target = dynamic_cast<const TComponent*>(GetObjValue());
    return target ? target->Name() : String();
}

const String TComponentProperty::NoComponent = QStringLiteral("(none)");

void TComponentProperty::GetValues(const TGetStrProc& proc)
{
    const TComponent* root = Root();
    // Without a root nothing is listed, not even the entry that clears the link.
    if (!root) return;
    // First the entry that clears the link; no component can have its name.
    proc(NoComponent);
    const TClass wanted = GetPropInfo()->PropType->ClassType;
    for (int i = 0; i < root->ComponentCount(); ++i) {
        const TComponent* c = root->Components(i);
        // Unnamed components are left out because SetValue finds its target by name.
        if (c->InheritsFrom(wanted) && !c->Name().isEmpty()) proc(c->Name());
    }
}

void TComponentProperty::SetValue(const String& value)
{
    // Handled before the root is looked up, so a link can be cleared even when there is no root to
    // search.
    if (value.isEmpty() || value == NoComponent) return SetObjValue(nullptr);
    TComponent* root = Root();
    TComponent* target = root ? root->FindComponent(value) : nullptr;
    // FindComponent goes by name alone, so the class is checked here too: a typed name may belong
    // to a component that GetValues would not list.
    if (!target || !target->InheritsFrom(GetPropInfo()->PropType->ClassType))
        throw EInvalidOperation(QStringLiteral("Invalid property value: there is no %1 named %2")
                                    .arg(GetPropInfo()->PropType->Name, value));
    SetObjValue(target);
}
