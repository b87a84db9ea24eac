/*
 * Checks property editors from the text a user types to the values stored in the components. Each
 * test creates an editor for one or more selected components, sets or reads text through it, then
 * looks at the components and at the designer's count of change notifications. Text that is
 * refused must raise, leave the values alone and notify nobody.
 */
#include "host/design/EditorRegistry.h"

#include "host/data/SQLiteDataSet.h"
#include "tests/support/TestComponents.h"

#include <gtest/gtest.h>

namespace {

struct Selection {
    // Makes FontColor differ between the two components, while Color stays equal; the visual value
    // test needs both situations.
    Selection() { B.FontColor = 1; }
    std::unique_ptr<TPropertyEditor> Editor(const char* prop, std::vector<TPersistent*> selected)
    {
        // The property is looked up on A's class, which B shares. The editor is given this
        // object's designer and components, so keep the Selection alive while using it.
        return CreatePropertyEditor(&Designer, selected, A.ClassType()->FindProperty(prop));
    }
    TTestColorComponent A{nullptr}, B{nullptr};
    CountingDesigner Designer;
};

TEST(TPropertyEditor, SetOrdValueWritesEverySelectedComponentAndNotifiesOnce)
{
    Selection s;
    auto editor = s.Editor("Count", {&s.A, &s.B});
    editor->SetValue("42");
    EXPECT_EQ(s.A.Count, 42);
    EXPECT_EQ(s.B.Count, 42);
    // One notification covers the whole selection, not one per component.
    EXPECT_EQ(s.Designer.ModifiedCount, 1);
}

TEST(TPropertyEditor, VisualValueIsEmptyWhenTheSelectedValuesDiffer)
{
    Selection s;
    s.A.Caption = "one";
    s.B.Caption = "two";
    EXPECT_EQ(s.Editor("Caption", {&s.A, &s.B})->GetVisualValue(), "");
    EXPECT_EQ(s.Editor("Caption", {&s.A})->GetVisualValue(), "one");
    EXPECT_EQ(s.Editor("FontColor", {&s.A, &s.B})->GetVisualValue(), "");
    EXPECT_EQ(s.Editor("Color", {&s.A, &s.B})->GetVisualValue(), "0");
}

TEST(TPropertyEditor, BadTextRaisesAndKeepsTheValue)
{
    Selection s;
    s.A.Count = 5;
    auto editor = s.Editor("Count", {&s.A});
    EXPECT_THROW(editor->SetValue("five"), EConvertError);
    EXPECT_EQ(s.A.Count, 5);
    EXPECT_EQ(s.Designer.ModifiedCount, 0);
}

TEST(TColorProperty, TakesHostNamesAndIntegerLiterals)
{
    Selection s;
    auto editor = s.Editor("HostColor", {&s.A});
    EXPECT_EQ(editor->GetAttributes(),
              (TPropertyAttributes{TPropertyAttribute::paMultiSelect, TPropertyAttribute::paDialog,
                                   TPropertyAttribute::paValueList, TPropertyAttribute::paRevertable}));
    editor->SetValue("clBtnFace");
    EXPECT_EQ(s.A.HostColor, clBtnFace);
    EXPECT_EQ(editor->GetValue(), "clBtnFace");
    editor->SetValue("$00102030");
    // This value comes back as a hexadecimal literal of eight digits, not as a name.
    EXPECT_EQ(editor->GetValue(), "$00102030");
    // The host colour editor refuses web colour names, although the web colour functions accept
    // host names.
    EXPECT_THROW(editor->SetValue("clWebRed"), EConvertError);
    EXPECT_EQ(s.A.HostColor, 0x102030);
}

TEST(TPropertyEditor, EditMovesAValueListPropertyToTheNextValue)
{
    Selection s;
    s.A.HostColor = clBlack;
    s.Editor("HostColor", {&s.A})->Edit();
    // clMaroon follows clBlack in the list of host colours.
    EXPECT_EQ(s.A.HostColor, clMaroon);
}

} // namespace

namespace {

TEST(TComponentProperty, OffersTheFormsComponentsOfTheClassAndSetsByName)
{
    TComponent form(nullptr);
    auto* source = new TDataSource(&form);
    source->SetName("DataSource1");
    auto* table = new TSQLiteDataSet(&form);
    table->SetName("Table1");
    auto* query = new TSQLiteDataSet(&form);
    query->SetName("Query1");
    auto* other = new TDataSource(&form);
    other->SetName("DataSource2");
    CountingDesigner designer;
    // Two data sources are selected, so every successful change below must reach both.
    const auto editor = CreatePropertyEditor(&designer, {source, other}, TDataSource::StaticClass()->FindProperty("DataSet"));
    ASSERT_EQ(editor->ClassName(), "TComponentProperty");
    QStringList offered;
    editor->GetValues([&offered](const String& s) { offered << s; });
    // The data sources on the same form are left out because their class does not fit; the data
    // sets appear in the order they were created.
    EXPECT_EQ(offered, QStringList({"(none)", "Table1", "Query1"}));
    editor->SetValue("Query1");
    EXPECT_EQ(source->DataSet(), query);
    EXPECT_EQ(other->DataSet(), query);
    EXPECT_EQ(editor->GetValue(), "Query1");
    // DataSource2 exists on the form but is no data set, so its name is refused and Query1 stays.
    EXPECT_THROW(editor->SetValue("DataSource2"), EInvalidOperation);
    EXPECT_EQ(source->DataSet(), query);
    editor->SetValue("");
    EXPECT_EQ(source->DataSet(), nullptr);
    // Setting Query1 and clearing it count once each; the refused name counts nothing.
    EXPECT_EQ(designer.ModifiedCount, 2);
}

} // namespace
