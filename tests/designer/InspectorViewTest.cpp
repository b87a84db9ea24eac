// The designer's Object Inspector over the package's editors, registered
// directly, driven as a person would: mouse clicks at the rows' and buttons'
// geometry, keys to whatever has the focus.

#include "colour/IWZYRPLANDsnColor.h"
#include "colour/IWZYRPLANDsnColorDialog.h"
#include "designer/InspectorView.h"
#include "designer/MainWindow.h"
#include "designer/Session.h"
#include "host/design/EditorRegistry.h"
#include "host/runtime/KOBWebPlanner.h"
#include "host/vcl/Application.h"
#include "host/vcl/Forms.h"
#include "host/vcl/FormWriter.h"
#include "designer/ComponentTree.h"
#include "designer/FormSurface.h"
#include "host/design/CollectionEditor.h"
#include "package/IWWebPlannerDEReg.h"
#include "tests/support/Sharpness.h"

#include "designer/CanvasPainting.h"
#include "designer/ComponentPalette.h"
#include "host/vcl/Accessibility.h"

#include <QAccessible>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using IWZYRPLANDsnColorDialog::TIWZYRPLANColorForm;

namespace {

// The document is checked against these TColor values, while the pixel checks spell the same
// colours as QColor(255, 0, 0) and QColor(0, 0, 128), so a change here needs the matching change
// there.
constexpr TColor Red = RGB(255, 0, 0);
constexpr TColor WebNavy = RGB(0, 0, 128);

// Each test gets a fresh form file, session and shown main window. Members are destroyed in
// reverse order of declaration, so Dir, declared first, keeps the form file on disk until Session
// is gone.
struct InspectorViewFixture : ::testing::Test {
    InspectorViewFixture()
    {
        IWZYRPLANDsnColor::Initialization();
        {
            // The name ties these registrations to the UnregisterModuleEditors call in the
            // destructor. The two strings must stay equal, and the scope ends before the form is
            // opened.
            const TRegistrationScope scope("InspectorViewTest");
            IWWebPlannerDEReg::Register();
        }
        // Errors reported through Application are collected here, so a test can count them or
        // check that there were none. The lambda holds this, which is why the destructor sets the
        // handler back to null.
        Application->OnException = [this](const String& m) { Errors.push_back(m); };
        // Several tests lean on details of this form: the two header colours differ, WebPlanner1
        // has no ItemSource, ItemSource1 is the one component of its class, no gone.db is created
        // in Dir, and the root holds exactly five components.
        OpenForm("object IWForm1: TIWAppForm\n"
                 "  object WebPlanner1: TKOBWebPlanner\n    Header.Color = clWebRed\n  end\n"
                 "  object WebPlanner2: TKOBWebPlanner\n    Header.Color = clWebLime\n  end\n"
                 "  object ItemSource1: TKOBDBItemSource\n    DataSource = DataSource1\n  end\n"
                 "  object DataSource1: TDataSource\n    DataSet = Appointments\n  end\n"
                 "  object Appointments: TSQLiteDataSet\n    DatabaseName = 'gone.db'\n"
                 "    TableName = 'Appointments'\n  end\n"
                 "end\n");
        // The pointer belongs to the document. Tests that undo look the planner up again by name
        // afterwards, since the object may have been replaced.
        planner = dynamic_cast<TKOBWebPlanner*>(Session.Document().Find("WebPlanner1"));
        Window = std::make_unique<TMainWindow>(Session);
        Window->resize(1000, 700);
        Window->show();
        // Key and Type send to QApplication::focusWidget(), which is null while no window of the
        // application is active, so the window is activated before any test runs.
        Window->activateWindow();
        // EXPECT and not ASSERT, because a failing gtest ASSERT returns from the function in a way
        // a constructor does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        View = Window->Inspector();
    }
    ~InspectorViewFixture() override
    {
        // The teardown undoes the setup from the outside in: first the window that shows the
        // session, then the inspector's rows, and only then the registration of the editors that
        // serve those rows.
        Window.reset();
        Session.Inspector().Clear();
        UnregisterModuleEditors("InspectorViewTest");
        Application->OnException = nullptr;
        // A script queued by ChooseInDialog that no dialog used up must not answer a dialog of a
        // later test.
        ClearModalScripts();
        IWZYRPLANDsnColor::Finalization();
    }
    // The document opens from a path, so the text goes through a real file, closed first so that
    // everything is written out before it is read. A failed ASSERT leaves only this helper; the
    // caller carries on.
    void OpenForm(const char* text)
    {
        const QString form = Dir.filePath("form.dfm");
        QFile file(form);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        Session.Document().Open(form);
    }
    void Select(const QStringList& paths) { Session.SelectPaths(paths); }
    // Paths are relative to the selection: the same row is "Color" with WebPlanner1.Header
    // selected and "Header.Color" with WebPlanner1 selected. A missing row fails with its path in
    // the message, but -1 is still returned and the test continues.
    int Row(const char* path)
    {
        const int index = View->IndexOf(path);
        EXPECT_GE(index, 0) << path;
        return index;
    }
    // Clicking the value opens the text box, so keys that follow go to the box. ClickName only
    // makes the row current and leaves the keys with the inspector itself.
    void ClickValue(const char* path)
    {
        QTest::mouseClick(View->viewport(), Qt::LeftButton, {}, View->ValueRect(Row(path)).center());
    }
    void ClickName(const char* path)
    {
        QTest::mouseClick(View->viewport(), Qt::LeftButton, {}, View->NameRect(Row(path)).center());
    }
    // The receiver is looked up at each call, so the same helper drives the inspector, its text
    // box, the open list or the palette, whichever has the focus at that moment.
    static void Key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    }
    // The focus is read once, before the first character. If that character moves the focus, the
    // rest of the text still goes to the widget that had it at the start.
    static void Type(const char* text)
    {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
    // Found by object name, hidden or not, which is why tests ask isVisible() rather than compare
    // with null. Renaming the button in the inspector makes this return null.
    QToolButton* Button(const char* name) const { return View->findChild<QToolButton*>(name); }
    QListWidget* ValueList() const { return View->findChild<QListWidget*>("ValueList"); }
    // Answers the colour dialog with a colour and OK, as a person would.
    static void ChooseInDialog(const char* colour)
    {
        // The script has to be queued before the action that opens the dialog, because a modal
        // dialog does not return to the test until it is closed. The colour pointer is kept as it
        // is, so pass a string literal.
        PushModalScript([colour](TForm& form) {
            // The cast is unchecked: the next modal form to open must be the colour dialog.
            static_cast<TIWZYRPLANColorForm&>(form).SetSelectedIdentifier(colour);
            // The focus may still lie in the main window when the script runs. Return then goes to
            // the dialog's own window, so it never lands in the inspector.
            QWidget* focused = QApplication::focusWidget();
            QTest::keyClick(focused && focused->window() == form.Handle() ? focused : form.Handle(), Qt::Key_Return);
        });
    }
    // The picture is of the viewport, so points from ValueRect and NameRect can be used as pixel
    // positions directly, as long as the screen's device pixel ratio is 1.
    QImage Shot() const { return View->viewport()->grab().toImage(); }

    QTemporaryDir Dir;
    TDesignerSession Session{QString()};
    TKOBWebPlanner* planner = nullptr;
    std::unique_ptr<TMainWindow> Window;
    TInspectorView* View = nullptr;
    std::vector<String> Errors;
};

TEST_F(InspectorViewFixture, ValueCellsAreDrawnByTheEditorsWithTheirSwatches)
{
    Select({"WebPlanner1.Header"});
    const QRect cell = View->ValueRect(Row("Color"));
    // The swatch: one pixel in, the colour itself.
    EXPECT_EQ(QColor(Shot().pixel(cell.left() + 5, cell.center().y())), QColor(255, 0, 0));
}

TEST_F(InspectorViewFixture, AColourRowShowsTheListButtonAndTheDialogButtonTogether)
{
    Select({"WebPlanner1.Header"});
    ClickName("Color");
    ASSERT_TRUE(Button("ValueListButton")->isVisible());
    ASSERT_TRUE(Button("DialogButton")->isVisible());
    const QRect value = View->ValueRect(Row("Color"));
    // Both buttons must lie wholly inside the value cell, so neither may cover the name column or
    // a neighbouring row.
    EXPECT_TRUE(value.contains(Button("ValueListButton")->geometry()));
    EXPECT_TRUE(value.contains(Button("DialogButton")->geometry()));
    // A plain text row has neither.
    ClickName("Caption");
    EXPECT_FALSE(Button("ValueListButton")->isVisible());
    EXPECT_FALSE(Button("DialogButton")->isVisible());
}

// One way of opening the dialog. Name becomes the end of the test's name, so it must be unique and
// made of letters and digits; Open is a plain function pointer, so only lambdas without captures
// fit.
struct DialogOpening {
    const char* Name;
    void (*Open)(InspectorViewFixture&);
};

class DialogOpeningTest : public InspectorViewFixture, public ::testing::WithParamInterface<DialogOpening> {};

TEST_P(DialogOpeningTest, OpensTheColourDialogAndOkWritesTheProperty)
{
    Select({"WebPlanner1.Header"});
    // Queued first, since the call to Open below runs the whole dialog, OK included, before it
    // returns.
    ChooseInDialog("clWebNavy");
    GetParam().Open(*this);
    EXPECT_EQ(planner->Header()->Color, WebNavy);
    EXPECT_TRUE(Session.Document().IsModified());
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(Errors.empty()) << Errors.front().toStdString();
    // The row shows the new value at once.
    const QRect cell = View->ValueRect(Row("Color"));
    // A fresh grab taken after the dialog has closed: the swatch must already be navy, with no new
    // selection or click in between.
    EXPECT_EQ(QColor(Shot().pixel(cell.left() + 5, cell.center().y())), QColor(0, 0, 128));
}

// Four routes to the same dialog, all held to the same result: the button, a double click, and
// Ctrl+Enter both from the row and from inside its text box.
INSTANTIATE_TEST_SUITE_P(
    Inspector, DialogOpeningTest,
    ::testing::Values(DialogOpening{"DotsButton",
                                    [](InspectorViewFixture& f) {
                                        // The buttons belong to the current row, so the row is
                                        // made current before its button is clicked.
                                        f.ClickName("Color");
                                        QTest::mouseClick(f.Button("DialogButton"), Qt::LeftButton);
                                    }},
                      DialogOpening{"DoubleClickOnTheValue",
                                    [](InspectorViewFixture& f) {
                                        QTest::mouseDClick(f.View->viewport(), Qt::LeftButton, {},
                                                           f.View->ValueRect(f.Row("Color")).center());
                                    }},
                      DialogOpening{"CtrlEnter",
                                    [](InspectorViewFixture& f) {
                                        f.ClickName("Color");
                                        f.Key(Qt::Key_Return, Qt::ControlModifier);
                                    }},
                      DialogOpening{"CtrlEnterWhileTyping",
                                    [](InspectorViewFixture& f) {
                                        // The click opens the text box, so Ctrl+Enter arrives
                                        // there and not at the inspector. The shortcut has to work
                                        // from both.
                                        f.ClickValue("Color");
                                        f.Key(Qt::Key_Return, Qt::ControlModifier);
                                    }}),
    [](const auto& info) { return std::string(info.param.Name); });

// On an empty link "(none)" heads the list, highlighted as what Enter picks;
// Down and Enter pick the next entry, and "(none)" clears the link again.
TEST_F(InspectorViewFixture, OnAnEmptyLinkTheListHighlightsNoneWhichEnterPicksAndWhichClears)
{
    Select({"WebPlanner1"});
    ClickName("ItemSource");
    Key(Qt::Key_Down, Qt::AltModifier);
    QListWidget* list = ValueList();
    ASSERT_TRUE(list->isVisible());
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_EQ(list->currentItem()->text(), "(none)");
    EXPECT_TRUE(list->currentItem()->isSelected());
    // "(none)" is the first entry, so one Down reaches ItemSource1, the only item source on the
    // form.
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    EXPECT_EQ(planner->ItemSource(), Session.Document().Find("ItemSource1"));
    Key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(list->isVisible());
    // The link is now set, so the list opens on the linked component and no longer on "(none)";
    // one Up leads back to the entry that clears it.
    EXPECT_EQ(list->currentItem()->text(), "ItemSource1");
    Key(Qt::Key_Up);
    Key(Qt::Key_Return);
    EXPECT_EQ(planner->ItemSource(), nullptr);
    EXPECT_TRUE(Errors.empty());
}

TEST_F(InspectorViewFixture, AListPickAppliesWithOneClickOrOneEnter)
{
    Select({"WebPlanner1.Header"});
    ClickName("Color");
    QTest::mouseClick(Button("ValueListButton"), Qt::LeftButton);
    QListWidget* list = ValueList();
    ASSERT_TRUE(list->isVisible());
    // Opens at the current value.
    ASSERT_NE(list->currentItem(), nullptr);
    // The header starts as clWebRed, and the list uses the same identifiers as the form file.
    EXPECT_EQ(list->currentItem()->text(), "clWebRed");
    const QList<QListWidgetItem*> navy = list->findItems("clWebNavy", Qt::MatchExactly);
    ASSERT_EQ(navy.size(), 1);
    // An entry outside the visible part of the list has a rectangle outside the viewport, where a
    // click would miss it, so it is scrolled into view first.
    list->scrollToItem(navy[0]);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(navy[0]).center());
    // A single click has to do both, close the list and write the value, with no Enter after it.
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(planner->Header()->Color, WebNavy);

    // Alt+Down opens it from the keyboard; Down and Enter pick the next entry.
    Key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), list);
    // Read before Down is pressed, while the current row is still the navy one. Afterwards the
    // same expression would name the entry one further on.
    const String next = list->item(list->currentRow() + 1)->text();
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(IWColorToString(planner->Header()->Color), next);
}

TEST_F(InspectorViewFixture, EscapeClosesTheListAndKeepsTheValue)
{
    Select({"WebPlanner1.Header"});
    ClickName("Color");
    Key(Qt::Key_F4);
    ASSERT_TRUE(ValueList()->isVisible());
    // Moving the highlight to another colour first makes the test tell apart moving from picking:
    // if Down alone wrote the value, Escape would come too late.
    Key(Qt::Key_Down);
    Key(Qt::Key_Escape);
    EXPECT_FALSE(ValueList()->isVisible());
    EXPECT_EQ(planner->Header()->Color, Red);
    EXPECT_FALSE(Session.Document().IsModified());
}

TEST_F(InspectorViewFixture, TypedTextIsAppliedExactlyAsTypedAndSelectAllEnterKeepsTheValue)
{
    Select({"WebPlanner1.Header"});
    ClickValue("Color");
    // Enter on unchanged text must not count as an edit, so the document stays unmodified even
    // though the text was committed.
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_Return);
    EXPECT_EQ(planner->Header()->Color, Red);
    EXPECT_FALSE(Session.Document().IsModified());

    ClickValue("Color");
    Key(Qt::Key_A, Qt::ControlModifier);
    Type("clWebBl");
    Key(Qt::Key_Return);
    // No completion to clWebBlack or clWebBlue: the text is refused as typed.
    EXPECT_EQ(planner->Header()->Color, Red);
    // ASSERT, because the lines below index the first element. The count also shows that the
    // unchanged Enter above raised no error.
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_TRUE(Errors[0].startsWith("Color: ")) << Errors[0].toStdString();
    EXPECT_TRUE(Errors[0].contains("clWebBl")) << Errors[0].toStdString();

    // This time there is no Ctrl+A: the click alone must leave the old text selected, or the new
    // name would be added to it and refused.
    ClickValue("Color");
    Type("clWebBlue");
    Key(Qt::Key_Return);
    EXPECT_EQ(IWColorToString(planner->Header()->Color), "clWebBlue");
}

TEST_F(InspectorViewFixture, TypingStartsEditingEscapeRevertsAndAnErrorKeepsTheOldValue)
{
    Select({"WebPlanner1.Header"});
    // Only the name is clicked, so no text box is open yet and the first digit has to open it.
    ClickName("Height");
    Type("40");
    EXPECT_TRUE(View->IsEditing());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(View->IsEditing());
    // The form file sets no Height, so 24 is the header's own default.
    EXPECT_EQ(planner->Header()->Height, 24);

    Key(Qt::Key_F2);
    ASSERT_TRUE(View->IsEditing());
    Type("tall");
    // Tab commits as Enter does, so the bad text is refused here and the old height stays.
    Key(Qt::Key_Tab);
    EXPECT_EQ(planner->Header()->Height, 24);
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0], "Height: 'tall' is not a valid integer value");
    EXPECT_FALSE(Session.Document().IsModified());
}

TEST_F(InspectorViewFixture, UpAndDownMoveOverEveryRowAndChangeNothing)
{
    Select({"WebPlanner1"});
    // The whole form is compared as written out, so a change to any stored property of any
    // component would show, not just one in the rows passed over.
    const QByteArray before = WriteComponent(Session.Document().Root());
    ClickName("Background");
    // Two presses more than there are rows, so the end is reached from any starting row. The
    // current row must stop at the last one and not wrap round, and the same holds upwards at row
    // 0.
    for (int i = 0; i < View->RowCount() + 2; ++i) Key(Qt::Key_Down);
    EXPECT_EQ(View->CurrentIndex(), View->RowCount() - 1);
    for (int i = 0; i < View->RowCount() + 2; ++i) Key(Qt::Key_Up);
    EXPECT_EQ(View->CurrentIndex(), 0);
    // From inside an open text box too.
    ClickValue("Left");
    Key(Qt::Key_Down);
    Key(Qt::Key_Up);
    EXPECT_EQ(WriteComponent(Session.Document().Root()), before);
    EXPECT_FALSE(Session.Document().IsModified());
    EXPECT_TRUE(Errors.empty());
}

TEST_F(InspectorViewFixture, MovingOverFieldNameRowsAsksNoMissingDatabase)
{
    Select({"ItemSource1"});
    ClickName("DataSource");
    // As many steps as there are rows, so every row below DataSource becomes current once, the
    // field name rows among them, without a list being opened.
    for (int i = 0; i < View->RowCount(); ++i) Key(Qt::Key_Down);
    EXPECT_TRUE(Errors.empty()) << Errors.front().toStdString();
    // Opening the list is what asks the database, and says once that it is missing.
    ClickName("SubjectField");
    Key(Qt::Key_F4);
    EXPECT_EQ(Errors.size(), 1u);
}

TEST_F(InspectorViewFixture, ANestedPartExpandsInPlaceAndItsRowsEditThePart)
{
    Select({"WebPlanner1"});
    // A negative index means the row is not there: while the part is folded its rows are absent,
    // not merely hidden.
    EXPECT_LT(View->IndexOf("Header.Color"), 0);
    const int header = Row("Header");
    const QRect name = View->NameRect(header);
    // The "+" in front of the name.
    QTest::mouseClick(View->viewport(), Qt::LeftButton, {}, QPoint(name.left() + 5, name.center().y()));
    ASSERT_GE(View->IndexOf("Header.Color"), 0);
    EXPECT_GT(View->NameRect(Row("Header.Color")).top(), name.top());
    ClickValue("Header.Color");
    Key(Qt::Key_A, Qt::ControlModifier);
    Type("clWebNavy");
    Key(Qt::Key_Return);
    EXPECT_EQ(planner->Header()->Color, WebNavy);
    // Left on a child goes to its parent; Left again, or "-", folds it.
    Key(Qt::Key_Left);
    EXPECT_EQ(View->CurrentIndex(), Row("Header"));
    Key(Qt::Key_Minus);
    EXPECT_LT(View->IndexOf("Header.Color"), 0);
    Key(Qt::Key_Plus);
    EXPECT_GE(View->IndexOf("Header.Color"), 0);
}

TEST_F(InspectorViewFixture, SeveralSelectedShowOnlyMultiSelectRowsBlankWhereTheyDifferAndEditAll)
{
    auto* second = dynamic_cast<TKOBWebPlanner*>(Session.Document().Find("WebPlanner2"));
    Select({"WebPlanner1", "WebPlanner2"});
    // The picture editor does not edit several at once.
    EXPECT_LT(View->IndexOf("Background"), 0);
    Select({"WebPlanner1.Header", "WebPlanner2.Header"});
    const QRect cell = View->ValueRect(Row("Color"));
    // One header is red and the other lime, so there is no common colour, and the place of the
    // swatch stays white.
    EXPECT_EQ(QColor(Shot().pixel(cell.left() + 5, cell.center().y())), QColor(Qt::white));
    ClickValue("Color");
    // The cell is blank where the values differ, so there is no old text to select before typing.
    Type("clWebNavy");
    Key(Qt::Key_Return);
    EXPECT_EQ(planner->Header()->Color, WebNavy);
    EXPECT_EQ(second->Header()->Color, WebNavy);
}

TEST_F(InspectorViewFixture, UndoAndRedoOfAColourChangeEachOneStepWithTheModifiedMark)
{
    Select({"WebPlanner1.Header"});
    ChooseInDialog("clWebNavy");
    ClickName("Color");
    QTest::mouseClick(Button("DialogButton"), Qt::LeftButton);
    ASSERT_EQ(planner->Header()->Color, WebNavy);
    EXPECT_TRUE(Window->windowTitle().contains('*'));
    // The inspector has the keys again once the dialog is gone.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    EXPECT_EQ(QApplication::focusWidget(), View);

    QTest::keyClick(Window.get(), Qt::Key_Z, Qt::ControlModifier);
    // Looked up again by name, as the undo may have put new objects in the document and left
    // planner pointing at an old one.
    auto* restored = dynamic_cast<TKOBWebPlanner*>(Session.Document().Find("WebPlanner1"));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->Header()->Color, Red);
    // Undoing the only change brings the document back to its state on opening, so the modified
    // mark goes too, and redo sets it again.
    EXPECT_FALSE(Session.Document().IsModified());
    EXPECT_FALSE(Window->windowTitle().contains('*'));
    // The selection is kept as paths, so it still names the header after the undo.
    EXPECT_EQ(Session.SelectedPaths(), QStringList{"WebPlanner1.Header"});

    QTest::keyClick(Window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    restored = dynamic_cast<TKOBWebPlanner*>(Session.Document().Find("WebPlanner1"));
    EXPECT_EQ(restored->Header()->Color, WebNavy);
    EXPECT_TRUE(Session.Document().IsModified());
    EXPECT_TRUE(Errors.empty());
}

TEST_F(InspectorViewFixture, TheFormIsSelectedAtStartAndTheTreeHoldsPartsAndItems)
{
    EXPECT_EQ(Session.SelectedPaths(), QStringList{"IWForm1"});
    planner->Items()->Add();
    // The item was added straight to the collection, past the inspector and the editors, so the
    // document has to be told before the tree takes it in.
    Session.Document().Modified();
    QTreeWidgetItem* item = Window->Tree()->ItemOf("WebPlanner1.Items[0]");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->parent(), Window->Tree()->ItemOf("WebPlanner1.Items"));
    EXPECT_EQ(item->parent()->parent(), Window->Tree()->ItemOf("WebPlanner1"));
    EXPECT_EQ(Window->Tree()->ItemOf("WebPlanner1")->parent(), Window->Tree()->ItemOf("IWForm1"));
    EXPECT_EQ(item->toolTip(0), "WebPlanner1.Items[0]: TPlannerItem");
    // A click on a part shows the part in the inspector.
    QTreeWidgetItem* header = Window->Tree()->ItemOf("WebPlanner1.Header");
    // As with the colour list, the row must be in view before its rectangle can be clicked.
    Window->Tree()->scrollToItem(header);
    QTest::mouseClick(Window->Tree()->viewport(), Qt::LeftButton, {},
                      Window->Tree()->visualItemRect(header).center());
    EXPECT_EQ(Session.SelectedPaths(), QStringList{"WebPlanner1.Header"});
    EXPECT_GE(View->IndexOf("Color"), 0);
}

TEST_F(InspectorViewFixture, TheItemsEditorStaysOpenOverAnUndoAndShowsTheItemsAsTheyWere)
{
    const QPoint at = Window->Surface()->BoundsOf(planner).center();
    // The form gives no positions, so another component may lie over the planner. The test asks
    // which one the click will hit and keeps its name, which stays usable after the undo where a
    // pointer might not.
    const String clicked = Window->Surface()->ComponentAt(at)->Name();
    QTest::mouseDClick(Window->Surface(), Qt::LeftButton, {}, at);
    ASSERT_EQ(OpenCollectionEditors().size(), 1u);
    TCollectionEditor* editor = OpenCollectionEditors().front();
    EXPECT_EQ(editor->parentWidget(), Window.get());
    QTest::mouseClick(editor->AddButton(), Qt::LeftButton);
    ASSERT_EQ(editor->List()->count(), 1);
    QTest::keyClick(Window.get(), Qt::Key_Z, Qt::ControlModifier);
    // Widgets given to deleteLater() stay until their deferred delete is handled, and no event
    // loop runs here to do it. Sending these events now keeps a discarded editor out of the count
    // below.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(OpenCollectionEditors().size(), 1u);
    // Fetched again instead of using editor, which this test does not require to be the same
    // window. The next test does require it.
    TCollectionEditor* again = OpenCollectionEditors().front();
    EXPECT_EQ(again->List()->count(), 0);
    // The editor must show the collection now in the document, not the one it was opened on.
    EXPECT_EQ(again->Collection(), dynamic_cast<TKOBWebPlanner*>(Session.Document().Find(clicked))->Items());
    again->close();
}

// Undo and redo pressed in the Items editor: the same window, its list read
// again in place, its current row kept, no error.
TEST_F(InspectorViewFixture, UndoAndRedoPressedInTheItemsEditorKeepItsWindow)
{
    const QPoint at = Window->Surface()->BoundsOf(planner).center();
    const String clicked = Window->Surface()->ComponentAt(at)->Name();
    QTest::mouseDClick(Window->Surface(), Qt::LeftButton, {}, at);
    ASSERT_EQ(OpenCollectionEditors().size(), 1u);
    TCollectionEditor* editor = OpenCollectionEditors().front();
    QTest::mouseClick(editor->AddButton(), Qt::LeftButton);
    QTest::mouseClick(editor->AddButton(), Qt::LeftButton);
    QListWidget* list = editor->List();
    ASSERT_EQ(list->count(), 2);
    // The keys go to the editor's list, where the user works.
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(OpenCollectionEditors().size(), 1u);
    // The same pointer, not just one open editor: the window under the user's hands may not be
    // replaced, and list below is still used.
    EXPECT_EQ(OpenCollectionEditors().front(), editor);
    EXPECT_EQ(list->count(), 1);
    // Two items were added and one undone, so the last row is gone and the current row falls to 0,
    // the one that remains.
    EXPECT_EQ(list->currentRow(), 0);
    QTest::keyClick(list, Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(editor->Collection(), dynamic_cast<TKOBWebPlanner*>(Session.Document().Find(clicked))->Items());
    EXPECT_TRUE(Errors.empty());
    editor->close();
}

// Every row of a tree, as "path|selected", depth first.
QStringList RowsOf(const TComponentTree& tree)
{
    QStringList rows;
    // A lambda cannot call itself by name, so it is handed itself as the first argument. The
    // written return type is needed, since it could not be deduced while the body already uses it.
    const auto add = [&rows](const auto& self, QTreeWidgetItem* item) -> void {
        rows << item->toolTip(0) + (item->isSelected() ? "|selected" : "");
        for (int i = 0; i < item->childCount(); ++i) self(self, item->child(i));
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i) add(add, tree.topLevelItem(i));
    return rows;
}

TEST_F(InspectorViewFixture, TheTreeAfterAChangeShowsWhatAFreshTreeShows)
{
    Select({"WebPlanner1"});
    // The measure for the rest of the test: a tree built from nothing out of the current document
    // and selection. However the window's tree updates itself, it must end up with the same rows.
    const auto fresh = [this] {
        TComponentTree tree;
        tree.Rebuild(Session.Document());
        tree.ShowSelection(Session.SelectedPaths());
        return RowsOf(tree);
    };
    // A value that is no name changes no row; a new name and a new item do.
    ClickValue("Left");
    Type("40");
    Key(Qt::Key_Return);
    EXPECT_EQ(RowsOf(*Window->Tree()), fresh());
    ClickValue("Name");
    Key(Qt::Key_A, Qt::ControlModifier);
    Type("Planner7");
    Key(Qt::Key_Return);
    // The selection is by path, so a rename must carry it along to the new name.
    EXPECT_TRUE(RowsOf(*Window->Tree()).contains("Planner7: TKOBWebPlanner|selected"));
    EXPECT_EQ(RowsOf(*Window->Tree()), fresh());
    planner->Items()->Add();
    Session.Document().Modified();
    EXPECT_EQ(RowsOf(*Window->Tree()), fresh());
    Select({"WebPlanner2", "Planner7"});
    EXPECT_EQ(RowsOf(*Window->Tree()), fresh());
}

// What a screen reader finds in the inspector: a tree of rows with names,
// values and parts, the current row focused and told on every move.
TEST_F(InspectorViewFixture, TheInspectorIsATreeOfRowsWhoseCurrentRowIsFocusedAndToldOnEveryMove)
{
    Select({"WebPlanner1"});
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(View);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->role(), QAccessible::Tree);
    // Looks at direct children only, so a row inside a part is found from the part's row and not
    // from the tree. Returns null when no name matches.
    const auto rowNamed = [](QAccessibleInterface* parent, const char* name) -> QAccessibleInterface* {
        for (int i = 0; i < parent->childCount(); ++i)
            if (QAccessibleInterface* c = parent->child(i); c && c->text(QAccessible::Name) == name) return c;
        return nullptr;
    };
    QAccessibleInterface* header = rowNamed(tree, "Header");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->role(), QAccessible::TreeItem);
    EXPECT_TRUE(header->state().expandable && header->state().collapsed);
    EXPECT_EQ(header->childCount(), 0);
    // Opened, the part's rows are its children, one level down, with their values.
    ClickName("Header");
    Key(Qt::Key_Right);
    EXPECT_TRUE(header->state().expanded);
    QAccessibleInterface* color = rowNamed(header, "Color");
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->text(QAccessible::Value), "clWebRed");
    // The parent must be the very interface found before expanding, so a row keeps one accessible
    // object while it opens and closes.
    EXPECT_EQ(color->parent(), header);

    // Declared before the listener that writes to it, so it is destroyed after it. Listening
    // starts once Header is open, so the events of opening it are not recorded.
    std::vector<std::pair<QAccessible::Event, String>> heard;
    const TAccessibilityListener listener([&heard](QAccessibleEvent* e) {
        // The name is read while the event is handled, and events without an interface are
        // skipped.
        if (QAccessibleInterface* iface = e->accessibleInterface())
            heard.push_back({e->type(), iface->text(QAccessible::Name)});
    });
    ClickName("Header");
    Key(Qt::Key_Down);
    EXPECT_EQ(View->CurrentIndex(), Row("Header.Caption"));
    ASSERT_FALSE(heard.empty());
    // Only the last event is compared, because the click and the move may send others before it.
    // What counts is that the focus ends on the new row.
    EXPECT_EQ(heard.back(), std::make_pair(QAccessible::Focus, String("Caption")));
    EXPECT_TRUE(rowNamed(header, "Caption")->state().focused);
    Key(Qt::Key_Up);
    EXPECT_EQ(heard.back(), std::make_pair(QAccessible::Focus, String("Header")));

    // The value's text box is named after its property, the buttons after what they do.
    ClickValue("Header.Color");
    auto* edit = View->findChild<QLineEdit*>("ValueEdit");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Name), "Color");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Button("ValueListButton"))->text(QAccessible::Name),
              "Show the values");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Button("DialogButton"))->text(QAccessible::Name), "Edit");
    QTest::mouseClick(Button("ValueListButton"), Qt::LeftButton);
    ASSERT_TRUE(ValueList()->isVisible());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(ValueList())->text(QAccessible::Name), "Values of Color");
    Key(Qt::Key_Escape);
}

// The part row's +/- glyph shows on the current row's highlight too.
TEST_F(InspectorViewFixture, TheGlyphOfTheCurrentPartRowShowsOnItsHighlight)
{
    Select({"WebPlanner1"});
    ClickName("Header");
    const QRect name = View->NameRect(Row("Header"));
    const QImage shot = Shot();
    // The glyph's horizontal stroke crosses the middle of its box: light on the dark highlight.
    ASSERT_LT(QColor::fromRgb(TCanvas::ToRgb32(clHighlight)).lightness(), 100);
    int lightPixels = 0;
    // Counts light pixels over the first 12 columns at mid height, where the glyph is drawn. Three
    // are enough to prove a stroke without fixing its exact length.
    for (int x = name.left(); x < name.left() + 12; ++x)
        lightPixels += QColor(shot.pixel(x, name.center().y())).lightness() > 150;
    EXPECT_GE(lightPixels, 3);
}

TEST_F(InspectorViewFixture, TheViewMenuChecksTheShownPanelsAndBringsAClosedOneBack)
{
    auto* dock = Window->findChild<QDockWidget*>("InspectorPanel");
    ASSERT_NE(dock, nullptr);
    QMenu* view = nullptr;
    // Menus and entries are found by their text, and "&View" includes the mnemonic mark, so a
    // changed caption ends in the null checks.
    for (QAction* a : Window->menuBar()->actions())
        if (a->text() == "&View") view = a->menu();
    ASSERT_NE(view, nullptr);
    QAction* entry = nullptr;
    for (QAction* a : view->actions())
        if (a->text() == "Object Inspector") entry = a;
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isCheckable() && entry->isChecked());
    dock->close();
    EXPECT_FALSE(entry->isChecked());
    // Chosen from the open menu by keys: Down to the entry, Enter.
    view->popup(Window->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    view->setActiveAction(entry);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_TRUE(dock->isVisible());
    // The panel must come back docked in the window, not as a window of its own.
    EXPECT_FALSE(dock->isFloating());
    EXPECT_TRUE(entry->isChecked());
}

TEST_F(InspectorViewFixture, TheFocusedInspectorDrawsItsCurrentRowFocused)
{
    Select({"WebPlanner1"});
    ClickName("Left");
    const QRect row = View->NameRect(Row("Left"));
    const QImage focused = Shot();
    // Only the focus moves away; the current row stays the same, so a difference between the two
    // pictures comes from the focus.
    Window->Surface()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const QImage unfocused = Shot();
    // Cut down to the name cell, so that changes elsewhere in the inspector cannot make the test
    // pass.
    EXPECT_NE(focused.copy(row), unfocused.copy(row));
}

TEST_F(InspectorViewFixture, ThePaletteIsOneTabStopWhoseArrowsMoveAndWhoseEnterPlaces)
{
    TComponentPalette* palette = Window->Palette();
    View->setFocus(Qt::TabFocusReason);
    // Tab reaches the palette's first button.
    for (int i = 0; i < 10 && !palette->isAncestorOf(QApplication::focusWidget()); ++i) Key(Qt::Key_Tab);
    ASSERT_TRUE(palette->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(QApplication::focusWidget(), palette->ButtonOf("TKOBWebPlanner"));
    Key(Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), palette->ButtonOf("TKOBDBItemSource"));
    const int before = Session.Document().Root()->ComponentCount();
    Key(Qt::Key_Return);
    EXPECT_EQ(Session.Document().Root()->ComponentCount(), before + 1);
    // The new name is the class without its T and with a number; the form's own ItemSource1 does
    // not stand in its way. The placed component is also selected.
    EXPECT_EQ(Session.SelectedPaths(), QStringList{"KOBDBItemSource1"});
    // Placing leaves the focus on the palette, so the arrows carry on from the same button. Space
    // then places as Enter does.
    Key(Qt::Key_Left);
    Key(Qt::Key_Space);
    EXPECT_EQ(Session.SelectedPaths(), QStringList{"KOBWebPlanner1"});
    // The palette stays one stop: the next Tab leaves it.
    Key(Qt::Key_Tab);
    EXPECT_FALSE(palette->isAncestorOf(QApplication::focusWidget()));
}

TEST_F(InspectorViewFixture, TheSurfaceListsTheComponentsWithTheirClassesAndTheSelection)
{
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(Window->Surface());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->text(QAccessible::Name), "IWForm1");
    ASSERT_EQ(list->childCount(), 5);
    EXPECT_EQ(list->child(0)->text(QAccessible::Name), "WebPlanner1");
    EXPECT_EQ(list->child(0)->text(QAccessible::Description), "TKOBWebPlanner");
    EXPECT_EQ(list->child(2)->text(QAccessible::Description), "TKOBDBItemSource");
    Select({"WebPlanner2", "ItemSource1"});
    // The children follow the order of the form file, so WebPlanner2 and ItemSource1 are 1 and 2.
    // All five are checked, so one wrongly marked as selected fails too.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(list->child(i)->state().selected, i == 1 || i == 2) << i;
}

TEST_F(InspectorViewFixture, AValueCellAtTwiceTheDevicePixelRatioIsDrawnSharpNotDoubled)
{
    Select({"WebPlanner1.Header"});
    // The row's editor is called directly through its drawing interface, so the cell can be
    // painted at a chosen pixel ratio whatever the screen has.
    auto* editor = dynamic_cast<ICustomPropertyDrawing*>(Session.Inspector().Row("Color"));
    ASSERT_NE(editor, nullptr);
    const QRect cell(0, 0, 120, 16);
    const auto paint = [&](QPainter& painter) {
        PaintWithCanvas(painter, cell, View->font(), false, [&](TCanvas& c, const TRect& r) {
            editor->PropDrawValue(&c, r, false);
        });
    };
    const QImage sharp = RenderAt(2, cell.size(), paint), plain = RenderAt(1, cell.size(), paint);
    // If the cell were drawn at single size and scaled up, each pixel would be a block of two by
    // two and this picture would equal the doubled plain one.
    EXPECT_NE(sharp, Doubled(plain));
    EXPECT_GT(LonePixels(sharp), 20);
    // The swatch is still a block of the colour, on whole device pixels.
    EXPECT_EQ(QColor(sharp.pixel(4 * 2, 8 * 2)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(sharp.pixel(4 * 2 + 1, 8 * 2 + 1)), QColor(255, 0, 0));
}

} // namespace
