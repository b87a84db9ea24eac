/*
 * Exercises the planner's component editor, its field-name property editor and its background
 * picture editor. Property editors are bound to components through BindEditor and then called as a
 * host would call them; the effects are read back from the component, from the counts in
 * CountingDesigner and from the data sets' call counters. File dialogs are answered by a
 * ScriptedFileDialog, which has to be alive when Edit runs. The items window is a real Qt window,
 * found among the application's top-level widgets, so a QApplication must exist.
 */
#include "planner/IWWebPlannerDE.h"

#include "host/data/SQLiteDataSet.h"
#include "host/design/CollectionEditor.h"
#include "host/runtime/KOBWebPlanner.h"
#include "host/vcl/Published.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/ScriptedFileDialog.h"
#include "tests/support/TempDatabase.h"
#include "tests/support/TestComponents.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace IWWebPlannerDE;

namespace {

// ---- the planner's component editor ----

struct NamedProperty : IProperty {
    explicit NamedProperty(const char* name) : Name(name) {}
    String GetName() override { return Name; }
    void Edit() override
    {
        // Counted before the throw, so a failed edit still shows as an attempt.
        ++Edits;
        if (Raise) throw EInvalidOperation("cannot edit");
    }
    String GetValue() override { return {}; }
    void SetValue(const String&) override {}
    String Name;
    int Edits = 0;
    bool Raise = false;
};

// The using-declaration makes EditProperty callable from the tests, which drive single steps of
// the property walk without a full Edit.
struct ExposedPlannerEditor : TIWWebPlannerEditor {
    using TIWWebPlannerEditor::EditProperty;
    using TIWWebPlannerEditor::TIWWebPlannerEditor;
};

TEST(TIWWebPlannerEditor, EditsOnlyThePropertyNamedItemsInAnyCase)
{
    const struct {
        const char* Name;
        bool Matches;
    } cases[] = {{"Items", true},     {"items", true},   {"ITEMS", true},  {"Item", false},
                 {"ItemsList", false}, {" Items", false}, {"Items ", false}, {"", false}};
    CountingDesigner designer;
    TKOBWebPlanner planner(nullptr);
    ExposedPlannerEditor editor(&planner, &designer);
    // A match edits once and sets continueWalk to false; any other name leaves both untouched.
    // "ITEMS" gives 1 and false, while "Items " gives 0 and true, so case is ignored but blanks
    // are not trimmed.
    for (const auto& c : cases) {
        NamedProperty prop(c.Name);
        bool continueWalk = true;
        editor.EditProperty(prop, continueWalk);
        EXPECT_EQ(prop.Edits, c.Matches ? 1 : 0) << c.Name;
        EXPECT_EQ(continueWalk, !c.Matches) << c.Name;
    }
}

TEST(TIWWebPlannerEditor, AnErrorOfTheItemsEditorKeepsTheWalkGoing)
{
    CountingDesigner designer;
    TKOBWebPlanner planner(nullptr);
    ExposedPlannerEditor editor(&planner, &designer);
    NamedProperty prop("Items");
    prop.Raise = true;
    bool continueWalk = true;
    // The flag may be cleared only after the property's Edit has returned. Clearing it first would
    // end the walk even though nothing was edited.
    EXPECT_THROW(editor.EditProperty(prop, continueWalk), EInvalidOperation);
    EXPECT_TRUE(continueWalk);
}

// Returns the visible collection window for this collection, or null. The argument is only
// compared as an address and never dereferenced, so it may point to a collection that has already
// been freed.
TCollectionEditor* OpenEditorOf(const TCollection* collection)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* e = dynamic_cast<TCollectionEditor*>(w); e && e->isVisible() && e->Collection() == collection) return e;
    return nullptr;
}

TEST(TIWWebPlannerEditor, DoubleClickOpensTheItemsEditorWhichAddsSelectsAndDeletes)
{
    CountingDesigner designer;
    auto planner = std::make_unique<TKOBWebPlanner>(nullptr);
    planner->SetName("Planner1");
    // The component editor is a temporary that is gone after this statement, so the window must
    // not depend on it.
    TIWWebPlannerEditor(planner.get(), &designer).Edit();

    TCollectionEditor* editor = OpenEditorOf(planner->Items());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), "Editing Planner1.Items");
    editor->AddButton()->click();
    editor->AddButton()->click();
    ASSERT_EQ(planner->Items()->Count(), 2);
    // Two clicks give two items and two notifications, and the selection follows the newest item,
    // at index 1.
    EXPECT_EQ(designer.Selected, planner->Items()->Items(1));
    EXPECT_EQ(designer.ModifiedCount, 2);
    EXPECT_EQ(editor->List()->count(), 2);

    editor->List()->setCurrentRow(0);
    EXPECT_EQ(designer.Selected, planner->Items()->Items(0));
    // Kept to prove which item goes: deleting row 0 must move this one from index 1 to 0. The
    // notification count rises from 2 to 3, so changing the row in between did not count as a
    // modification.
    TPlannerItem* survivor = planner->Items()->Items(1);
    editor->DeleteButton()->click();
    ASSERT_EQ(planner->Items()->Count(), 1);
    EXPECT_EQ(planner->Items()->Items(0), survivor);
    EXPECT_EQ(designer.ModifiedCount, 3);

    // A second double-click brings the same window forward.
    TIWWebPlannerEditor(planner.get(), &designer).Edit();
    EXPECT_EQ(OpenEditorOf(planner->Items()), editor);

    // The window goes with the planner instead of pointing at freed items.
    const TCollection* items = planner->Items();
    planner.reset();
    EXPECT_EQ(OpenEditorOf(items), nullptr);
    // No event loop runs in the test, so deletions that Qt has deferred are carried out here
    // instead of staying queued.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ---- the field-name editor ----

// A data set whose field names the test sets, or which fails.
class ListedDataSet : public TDataSet {
public:
    explicit ListedDataSet(QStringList names) : TDataSet(nullptr), Names(std::move(names)) {}
    void GetFieldNames(TStringList* list) override
    {
        ++Calls;
        // The names are added before the failure, so a failing set leaves a partly filled list
        // behind. That lets a test check that none of those names is passed on.
        for (const String& n : Names) list->Add(n);
        if (Fail) throw EDatabaseError("the data set failed");
    }
    QStringList Names;
    bool Fail = false;
    int Calls = 0;
};

// Collects what GetValues hands to its callback, in order and with duplicates kept.
QStringList Offered(TPlannerFieldNameProperty& editor)
{
    QStringList offered;
    editor.GetValues([&offered](const String& s) { offered << s; });
    return offered;
}

struct FieldNameEditor : ::testing::Test {
    // The property is bound on every selected component, with the first in the vector as entry 0.
    std::unique_ptr<TPlannerFieldNameProperty> Editor(std::vector<TPersistent*> selection)
    {
        return BindEditor<TPlannerFieldNameProperty>(&Designer, selection, "KeyField");
    }
    CountingDesigner Designer;
    TKOBDBItemSource Source{nullptr};
    TDataSource DataSource{nullptr};
};

TEST_F(FieldNameEditor, AsksForAValueListThatTheHostSorts)
{
    // 33 is 1 + 32, so exactly two attributes are set: the value list and the sorting. The editor
    // itself therefore need not sort.
    EXPECT_EQ(Editor({&Source})->GetAttributes().Bits(), 33u);
}

TEST_F(FieldNameEditor, OffersNothingWithoutADataSourceOrDataSetOrFields)
{
    EXPECT_EQ(Offered(*Editor({&Source})), QStringList());
    Source.SetDataSource(&DataSource);
    EXPECT_EQ(Offered(*Editor({&Source})), QStringList());
    ListedDataSet empty({});
    DataSource.SetDataSet(&empty);
    EXPECT_EQ(Offered(*Editor({&Source})), QStringList());
    // One call shows that the last step really reached the data set and got no names, rather than
    // stopping earlier as the first two steps do.
    EXPECT_EQ(empty.Calls, 1);
}

TEST_F(FieldNameEditor, OffersTheFieldsOfARealTableInItsOrderWithDuplicates)
{
    TempDatabase db("CREATE TABLE Visits (Start TEXT, Stop TEXT, Who TEXT);");
    TSQLiteDataSet table(nullptr);
    table.DatabaseName = db.FileName();
    table.TableName = "Visits";
    DataSource.SetDataSet(&table);
    Source.SetDataSource(&DataSource);
    EXPECT_EQ(Offered(*Editor({&Source})), QStringList({"Start", "Stop", "Who"}));
    // The same data set now reads from a query. "Who, Start, Who" is neither alphabetical nor
    // unique, so sorting or merging in the editor would show here.
    table.TableName.clear();
    table.SQL = "SELECT Who, Start, Who FROM Visits";
    EXPECT_EQ(Offered(*Editor({&Source})), QStringList({"Who", "Start", "Who"}));
}

TEST_F(FieldNameEditor, ConsultsOnlyTheFirstSelectedComponent)
{
    ListedDataSet first({"A", "B"}), second({"X"});
    TDataSource otherSource(nullptr);
    TKOBDBItemSource other(nullptr);
    DataSource.SetDataSet(&first);
    otherSource.SetDataSet(&second);
    Source.SetDataSource(&DataSource);
    other.SetDataSource(&otherSource);
    EXPECT_EQ(Offered(*Editor({&Source, &other})), QStringList({"A", "B"}));
    // The second data set must not even be asked, so its names cannot be merged or intersected
    // with the first's.
    EXPECT_EQ(second.Calls, 0);
}

TEST_F(FieldNameEditor, ErrorsReachTheCallerAndOfferNothing)
{
    ListedDataSet failing({"A"});
    failing.Fail = true;
    DataSource.SetDataSet(&failing);
    Source.SetDataSource(&DataSource);
    int calls = 0;
    EXPECT_THROW(Editor({&Source})->GetValues([&calls](const String&) { ++calls; }), EDatabaseError);
    // The failing set had already listed "A", yet the callback got nothing: the names must be
    // collected completely before the first is offered.
    EXPECT_EQ(calls, 0);

    failing.Fail = false;
    EXPECT_THROW(Editor({&Source})->GetValues([](const String&) { throw EConvertError("callback failed"); }),
                 EConvertError);

    TTestColorComponent notASource(nullptr);
    // Built by hand with a component that is no item source. The cast fails when the values are
    // requested, not when the entry is set.
    auto wrong = std::make_unique<TPlannerFieldNameProperty>(&Designer, 1);
    wrong->SetPropEntry(0, &notASource, TTestColorComponent::StaticClass()->FindProperty("Caption"));
    EXPECT_THROW(Offered(*wrong), EInvalidCast);
}

TEST_F(FieldNameEditor, StoresATypedNameUnchecked)
{
    ListedDataSet fields({"A"});
    DataSource.SetDataSet(&fields);
    Source.SetDataSource(&DataSource);
    Editor({&Source})->SetValue("NotAField");
    EXPECT_EQ(Source.KeyField, "NotAField");
    // Storing the name does not consult the data set, so a field can be named before it exists.
    EXPECT_EQ(fields.Calls, 0);
}

// ---- the background picture editor ----

const char* const ExpectedFilter =
    "All (*.jpg;*.jpeg;*.gif;*.bmp)|*.jpg;*.jpeg;*.gif;*.bmp|JPEG Image File (*.jpg)|*.jpg|JPEG Image File "
    "(*.jpeg)|*.jpeg|GIF files (*.gif)|*.gif|Bitmap files (*.bmp)|*.bmp|";

struct BackgroundEditor : ::testing::Test {
    // Each call builds a new editor, so whatever a later call reports has been read from the
    // planner and not remembered by an earlier editor.
    std::unique_ptr<TKOBPlanImageProperty> Editor()
    {
        return BindEditor<TKOBPlanImageProperty>(&Designer, {&Planner}, "Background");
    }
    TIPicture& Background() { return *Planner.Background(); }
    CountingDesigner Designer;
    TKOBWebPlanner Planner{nullptr};
    ImageFiles Files;
};

TEST_F(BackgroundEditor, HasOnlyADialogAndShowsWhetherAPictureIsThere)
{
    EXPECT_EQ(Editor()->GetAttributes().Bits(), 4u);
    EXPECT_EQ(Editor()->GetValue(), "(None)");
    Background().LoadFromFile(Files.Write("house.bmp", 4, 4));
    EXPECT_EQ(Editor()->GetValue(), "(TPicture)");
}

TEST_F(BackgroundEditor, CancellingTheDialogChangesNothing)
{
    Background().LoadFromFile(Files.Write("old.bmp", 4, 4));
    ScriptedFileDialog user(std::nullopt);
    Editor()->Edit();
    ASSERT_EQ(user.Requests.size(), 1u);
    EXPECT_EQ(user.Requests[0].Filter, ExpectedFilter);
    // The length includes the closing bar after the last pattern.
    EXPECT_EQ(user.Requests[0].Filter.size(), 169);
    EXPECT_EQ(Background().Image().size(), QSize(4, 4));
    EXPECT_EQ(Designer.ModifiedCount, 0);
}

TEST_F(BackgroundEditor, AChosenFileLoadsAndNotifiesOnce)
{
    for (const char* name : {"new.jpg", "new.gif", "new.bmp"}) {
        Designer.ModifiedCount = 0;
        // Emptied in each round, so that a picture left by the previous format cannot pass for a
        // successful load.
        Background().Assign(nullptr);
        ScriptedFileDialog user(Files.Write(name, 9, 3));
        Editor()->Edit();
        // Only presence is checked, not the 9 x 3 size, because the GIF helper writes a single
        // pixel whatever size is asked for.
        EXPECT_FALSE(Background().Empty()) << name;
        EXPECT_EQ(Designer.ModifiedCount, 1) << name;
        EXPECT_EQ(Editor()->GetValue(), "(TPicture)");
    }
}

TEST_F(BackgroundEditor, ACorruptFileRaisesAndKeepsTheOldPicture)
{
    Background().LoadFromFile(Files.Write("old.bmp", 4, 4));
    ScriptedFileDialog user(Files.WriteCorrupt("broken.bmp"));
    // The new file must be decoded before the old picture is given up, and the exception must
    // leave before the designer is notified.
    EXPECT_THROW(Editor()->Edit(), EInvalidGraphic);
    EXPECT_EQ(Background().Image().size(), QSize(4, 4));
    EXPECT_EQ(Designer.ModifiedCount, 0);
}

TEST_F(BackgroundEditor, ClearingTheTextEmptiesOtherTextDoesNothing)
{
    Background().LoadFromFile(Files.Write("old.bmp", 4, 4));
    // Even "(None)", the text shown for an empty picture, does not clear it. Only the empty string
    // does; a single blank is not trimmed to one.
    for (const char* text : {"(None)", "(TPicture)", " ", "old.bmp"}) {
        Editor()->SetValue(text);
        EXPECT_FALSE(Background().Empty()) << text;
    }
    EXPECT_EQ(Designer.ModifiedCount, 0);
    Editor()->SetValue("");
    EXPECT_TRUE(Background().Empty());
    EXPECT_EQ(Designer.ModifiedCount, 1);
    EXPECT_EQ(Editor()->GetValue(), "(None)");
}

// A component whose picture property holds nothing.
class TPictureless : public TComponent {
    ZYRPLAN_DECLARE_CLASS(TPictureless)

public:
    using TComponent::TComponent;
    TIPicture* Background() const { return nullptr; }
};
// Published under the planner's property name, so that BindEditor finds it and the editor meets a
// null picture instead of a missing property.
void PublishPictureless(TMetaClass& meta) { meta.Publish(PublishedObj("Background", &TPictureless::Background)); }
ZYRPLAN_IMPLEMENT_CLASS(TPictureless, TComponent, &PublishPictureless)

TEST(BackgroundEditorWithoutPicture, RaisesAClearError)
{
    CountingDesigner designer;
    TPictureless component(nullptr);
    auto editor = BindEditor<TKOBPlanImageProperty>(&designer, {&component}, "Background");
    EXPECT_THROW(editor->GetValue(), EInvalidOperation);
    EXPECT_THROW(editor->SetValue(""), EInvalidOperation);
    ImageFiles files;
    // A readable file is picked, so the error can come only from the missing picture and not from
    // a cancelled dialog or a bad image.
    ScriptedFileDialog user(files.Write("a.bmp", 2, 2));
    EXPECT_THROW(editor->Edit(), EInvalidOperation);
    EXPECT_EQ(designer.ModifiedCount, 0);
}

} // namespace
