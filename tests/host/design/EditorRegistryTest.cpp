/*
 * Checks how the editor registry chooses a property editor and how it records, removes and creates
 * editors. Most tests register editors under the module name that the fixture's scope sets, then
 * compare the class a lookup returns with the one expected. Registrations outlast the test that
 * made them, so the fixture removes that module's entries after each test and the next one starts
 * from the defaults.
 */
#include "host/design/EditorRegistry.h"

#include "tests/support/TestComponents.h"

#include <gtest/gtest.h>

namespace {

// Distinct editor classes, so that a lookup shows which registration won.
#define TEST_EDITOR(Name)                                   \
    class Name : public TIntegerProperty {                  \
        ZYRPLAN_DECLARE_CLASS(Name)                         \
    public:                                                 \
        using TIntegerProperty::TIntegerProperty;           \
    };                                                      \
    ZYRPLAN_IMPLEMENT_CLASS(Name, TIntegerProperty, nullptr)

// Each class derives from TIntegerProperty, yet has a class record of its own, so a lookup that
// falls back to the default editor cannot be mistaken for one that hit a registration.
TEST_EDITOR(TUnnamedBaseEditor)
TEST_EDITOR(TUnnamedChildEditor)
TEST_EDITOR(TNamedBaseEditor)
TEST_EDITOR(TLaterNamedBaseEditor)

class EditorRegistry : public ::testing::Test {
protected:
    // The name must match the one given to Scope, or the entries would stay for later tests.
    void TearDown() override { UnregisterModuleEditors("registry-test"); }
    TRegistrationScope Scope{"registry-test"};
};

TClass Found(PTypeInfo type, TClass component, const char* name)
{
    const auto editor = FindPropertyEditor(type, component, name);
    // A lookup without a result becomes nullptr, so it fails the comparison instead of crashing
    // the test.
    return editor ? editor->Class : nullptr;
}

TEST_F(EditorRegistry, RanksNameThenClassDepthThenOrder)
{
    const TClass base = TTestColorComponent::StaticClass();
    const TClass child = TTestColorComponentChild::StaticClass();
    const PTypeInfo iw = TypeInfoTIWColor();

    // The registrations in this test build on each other: each step adds one while the earlier
    // ones stay in force, so the steps cannot be reordered.
    RegisterPropertyEditor(iw, base, "", PropertyEditorClass<TUnnamedBaseEditor>());
    EXPECT_EQ(Found(iw, child, "Color"), TUnnamedBaseEditor::StaticClass()) << "a base registration covers descendants";

    RegisterPropertyEditor(iw, child, "", PropertyEditorClass<TUnnamedChildEditor>());
    EXPECT_EQ(Found(iw, child, "Color"), TUnnamedChildEditor::StaticClass()) << "more derived beats base";
    // The child's registration does not reach up to its base class.
    EXPECT_EQ(Found(iw, base, "Color"), TUnnamedBaseEditor::StaticClass());

    // Registered in lower case and looked up as FontColor, so names match without regard to case.
    // It also sits on the base class, which shows that a name outranks a closer class.
    RegisterPropertyEditor(iw, base, "fontcolor", PropertyEditorClass<TNamedBaseEditor>());
    EXPECT_EQ(Found(iw, child, "FontColor"), TNamedBaseEditor::StaticClass()) << "named beats unnamed";
    EXPECT_EQ(Found(iw, child, "Color"), TUnnamedChildEditor::StaticClass());

    // Type, class and name equal those of the previous registration apart from case, so only the
    // order is left to decide.
    RegisterPropertyEditor(iw, base, "FontColor", PropertyEditorClass<TLaterNamedBaseEditor>());
    EXPECT_EQ(Found(iw, child, "FontColor"), TLaterNamedBaseEditor::StaticClass()) << "later beats earlier";
}

TEST_F(EditorRegistry, TypeMustMatchAndDefaultsFollowTheKind)
{
    RegisterPropertyEditor(TypeInfoTIWColor(), TTestColorComponent::StaticClass(), "",
                           PropertyEditorClass<TUnnamedBaseEditor>());
    EXPECT_EQ(Found(TypeInfoTColor(), TTestColorComponent::StaticClass(), "HostColor"), TColorProperty::StaticClass());
    EXPECT_EQ(Found(TypeInfoInteger(), TTestColorComponent::StaticClass(), "Count"), TIntegerProperty::StaticClass());
    EXPECT_EQ(Found(TypeInfoString(), TTestColorComponent::StaticClass(), "Caption"), TStringProperty::StaticClass());
    // TComponent is not covered by the registration above, so the lookup falls back to the integer
    // editor for this type.
    EXPECT_EQ(Found(TypeInfoTIWColor(), TComponent::StaticClass(), "Color"), TIntegerProperty::StaticClass());
}

TEST_F(EditorRegistry, RecordsRegistrationsInOrderAndUnregistersByModule)
{
    RegisterPropertyEditor(TypeInfoTIWColor(), nullptr, "", PropertyEditorClass<TUnnamedBaseEditor>());
    RegisterComponentEditor(TTestColorComponent::StaticClass(), ComponentEditorClass<TComponentEditor>());
    std::vector<TEditorRegistration> mine;
    // The list can hold entries of other modules, so only this module's are counted.
    for (const auto& r : EditorRegistrations())
        if (r.Module == "registry-test") mine.push_back(r);
    // Stops the test here on a wrong count, before the entries are read by index.
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_FALSE(mine[0].IsComponentEditor);
    EXPECT_EQ(mine[0].EditorClass, TUnnamedBaseEditor::StaticClass());
    EXPECT_TRUE(mine[1].IsComponentEditor);

    UnregisterModuleEditors("registry-test");
    EXPECT_EQ(Found(TypeInfoTIWColor(), TTestColorComponent::StaticClass(), "Color"), TIntegerProperty::StaticClass());
}

TEST_F(EditorRegistry, CreatePropertyEditorBindsEverySelectedComponent)
{
    TTestColorComponent a(nullptr), b(nullptr);
    a.Count = 3;
    b.Count = 3;
    const TPropInfo* count = a.ClassType()->FindProperty("Count");
    CountingDesigner designer;
    auto editor = CreatePropertyEditor(&designer, {&a, &b}, count);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->PropCount(), 2);
    // Components keep the order of the selection, so index 1 is the second one passed.
    EXPECT_EQ(editor->GetComponent(1), &b);
    EXPECT_EQ(editor->GetName(), "Count");
}

} // namespace
