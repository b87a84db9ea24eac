// Building a form on the designer's surface with real mouse and key events:
// placing from the palette, moving, resizing, deleting, the clipboard and
// undo.

#include "designer/ComponentPalette.h"
#include "designer/ComponentTree.h"
#include "designer/FormSurface.h"
#include "designer/InspectorView.h"
#include "designer/MainWindow.h"
#include "designer/Placement.h"
#include "designer/Preview.h"
#include "host/runtime/KOBWebPlanner.h"
#include "host/vcl/Application.h"
#include "host/vcl/FormWriter.h"

#include "host/design/CollectionEditor.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QLineEdit>
#include <QListWidget>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QMouseEvent>
#include <QSet>
#include <QStatusBar>
#include <QTimer>
#include <QClipboard>
#include <QDesktopServices>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Acts on the window a person would answer (a dialog or a menu) once it
// shows; if it never does, the test fails instead of waiting.
class WhenShown {
public:
    // Polls every 10 ms from an event loop. A modal dialog or a menu blocks the call that opens
    // it, so this object has to exist before that call; the window's own event loop then fires the
    // timer. The lambda holds this and copies of find and act, so what act captures by reference
    // must outlive the object.
    WhenShown(std::function<QWidget*()> find, std::function<void(QWidget&)> act)
    {
        FTimer.setInterval(10);
        QObject::connect(&FTimer, &QTimer::timeout, [this, find, act] {
            QWidget* shown = find();
            // A try is counted only while the window is absent or hidden, so the wait is at most
            // 500 ticks of 10 ms, about five seconds. On the last try a window that exists but is
            // still hidden is handed to act all the same; only a null result counts as a failure.
            if ((!shown || !shown->isVisible()) && ++FTries < 500) return;
            // Stopped before act runs, because act sends clicks and waits for exposure, which
            // process events: a running timer would tick again in there and call act a second time
            // on the same window.
            FTimer.stop();
            if (shown)
                act(*shown);
            else
                ADD_FAILURE() << "nothing showed";
        });
        FTimer.start();
    }

private:
    // As a member it goes with the object, which ends the polling; no tick can reach the captured
    // this after that.
    QTimer FTimer;
    int FTries = 0;
};

// Null while no modal window is open, which WhenShown takes as a reason to try again. A menu is a
// popup and not modal, so it is not found this way.
QWidget* ModalWindow() { return QApplication::activeModalWidget(); }

// A fresh session and window for each test. Two coordinate systems are in play: Drop, Drag and
// Centre use pixels of the surface, while Bounds gives the component's place on the form, which
// begins 8 pixels in from the surface's corner.
struct FormSurfaceFixture : ::testing::Test {
    FormSurfaceFixture()
    {
        // Errors the application reports are collected here instead of being shown, so a test can
        // check that there were none or count them.
        Application->OnException = [this](const String& m) { Errors.push_back(m); };
        Window.resize(1000, 700);
        Window.show();
        Window.activateWindow();
        // EXPECT and not ASSERT: the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window));
        Surface = Window.Surface();
    }
    // The handler captures this fixture and Application outlives it, so it is taken away before
    // the members are destroyed.
    ~FormSurfaceFixture() override { Application->OnException = nullptr; }
    TComponent* Find(const char* name) { return Session.Document().Root()->FindComponent(name); }
    // Two clicks: the first arms the class in the palette, the second places it on the surface.
    // The spot should be free of what the test needs to stay uncovered, as a later component lies
    // over an earlier one.
    void Drop(const char* className, QPoint at)
    {
        QTest::mouseClick(Window.Palette()->ButtonOf(className), Qt::LeftButton);
        QTest::mouseClick(Surface, Qt::LeftButton, {}, at);
    }
    // Asks the surface afresh, so the point is right after a move or an undo. The component must
    // exist, since the result of Find is passed on unchecked.
    QPoint Centre(const char* name) { return Surface->BoundsOf(Find(name)).center(); }
    // Two moves, halfway and then to the end, so the surface sees a drag under way and not a jump.
    // QTest::mouseMove takes no modifiers, so Alt or Shift is told only with the press and the
    // release.
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mousePress(Surface, Qt::LeftButton, modifiers, from);
        QTest::mouseMove(Surface, (from + to) / 2);
        QTest::mouseMove(Surface, to);
        QTest::mouseRelease(Surface, Qt::LeftButton, modifiers, to);
    }
    // Goes to whatever has the focus, as typed keys do, so tests focus the surface or click it
    // first. It returns void because ASSERT needs that; a failed ASSERT here leaves this helper
    // but not the test that called it.
    static void Key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    }
    // In form coordinates, the numbers that Left, Top, Width and Height show; not to be mixed with
    // the surface coordinates of BoundsOf.
    QRect Bounds(const char* name) { return DesignBounds(Find(name), 0); }
    // Reads the row for the current selection, so the component in question has to be selected at
    // the time.
    QString Inspected(const char* property) { return TInspector::ValueText(Session.Inspector().Row(property)); }

    // Declared before Window, which is built on it: members are destroyed in reverse order, so the
    // session is still there while the window goes.
    TDesignerSession Session{QString()};
    TMainWindow Window{Session};
    TFormSurface* Surface = nullptr;
    std::vector<String> Errors;
};

TEST_F(FormSurfaceFixture, EachPaletteClassIsPlacedWithAFreeNameAndSelected)
{
    // The positions are surface pixels. The planner is listed twice to show that the second takes
    // the next free number, and the three small components lie 60 pixels apart so that they do not
    // land on the same spot.
    const struct {
        const char* Class;
        QPoint At;
        const char* Name;
    } drops[] = {{"TKOBWebPlanner", {40, 40}, "KOBWebPlanner1"}, {"TKOBWebPlanner", {60, 60}, "KOBWebPlanner2"},
                 {"TKOBDBItemSource", {500, 420}, "KOBDBItemSource1"}, {"TDataSource", {560, 420}, "DataSource1"},
                 {"TSQLiteDataSet", {620, 420}, "SQLiteDataSet1"}};
    for (const auto& d : drops) {
        Drop(d.Class, d.At);
        TComponent* placed = Find(d.Name);
        ASSERT_NE(placed, nullptr) << d.Name;
        EXPECT_EQ(placed->ClassName(), d.Class);
        EXPECT_EQ(Session.SelectedPaths(), QStringList{d.Name});
        // On the grid, where the click was.
        const QRect r = DesignBounds(placed, 0);
        // Takes off the form's offset of 8, then adds half a grid step and divides in whole
        // numbers to round to the nearest multiple of 8: 40 gives 36 / 8 = 4 and so 32, 560 gives
        // 556 / 8 = 69 and so 552.
        EXPECT_EQ(r.topLeft(), QPoint((d.At.x() - 8 + 4) / 8 * 8, (d.At.y() - 8 + 4) / 8 * 8)) << d.Name;
        // Placing uses up the armed class; if it stayed armed, the next click on the surface would
        // place another component instead of selecting.
        EXPECT_TRUE(Window.Palette()->Armed().isEmpty());
    }
    // A double-click on a button drops one at a default place.
    QTest::mouseDClick(Window.Palette()->ButtonOf("TDataSource"), Qt::LeftButton);
    // The loop above already placed DataSource1, hence the 2.
    EXPECT_NE(Find("DataSource2"), nullptr);
    EXPECT_EQ(Window.Palette()->ButtonOf("TDataSource")->toolTip(), "TDataSource");
    EXPECT_TRUE(Errors.empty());
}

TEST_F(FormSurfaceFixture, MovingAndResizingWithMouseAndKeysIsSeenInTheInspector)
{
    Drop("TKOBWebPlanner", {40, 40});
    const QRect start = Bounds("KOBWebPlanner1");
    // Dragged by 21 x 13 pixels: on the grid, 24 x 16.
    Drag(Centre("KOBWebPlanner1"), Centre("KOBWebPlanner1") + QPoint(21, 13));
    // The resulting position is snapped, not the distance. The planner starts at 32, 32: 32 + 21 =
    // 53 goes to 56 and 32 + 13 = 45 goes to 48, which makes 24 and 16.
    EXPECT_EQ(Bounds("KOBWebPlanner1").topLeft(), start.topLeft() + QPoint(24, 16));
    EXPECT_EQ(Inspected("Left"), QString::number(start.left() + 24));
    // With Alt, to the pixel.
    Drag(Centre("KOBWebPlanner1"), Centre("KOBWebPlanner1") + QPoint(5, 3), Qt::AltModifier);
    // Counted from the start, both drags add up: 24 + 5 = 29 and 16 + 3 = 19. The planner is now
    // off the grid, so the exact numbers show that nothing was snapped.
    EXPECT_EQ(Bounds("KOBWebPlanner1").topLeft(), start.topLeft() + QPoint(29, 19));
    // The bottom right handle.
    const QRect before = Bounds("KOBWebPlanner1");
    // Depends on the order in which HandlesOf lists the handles. It is asked after the moves, as
    // the handle travels with the component.
    const QPoint corner = Surface->HandlesOf(Find("KOBWebPlanner1"))[4].center();
    Drag(corner, corner + QPoint(40, 24), Qt::AltModifier);
    EXPECT_EQ(Bounds("KOBWebPlanner1").size(), before.size() + QSize(40, 24));
    EXPECT_EQ(Inspected("Width"), QString::number(before.width() + 40));
    // Ctrl+arrows move by a pixel, Shift+arrows resize by one.
    Surface->setFocus();
    const QRect keyed = Bounds("KOBWebPlanner1");
    Key(Qt::Key_Right, Qt::ControlModifier);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    // Moving leaves the size alone and resizing leaves the top left corner alone, so one
    // comparison of the whole rectangle checks both keys.
    EXPECT_EQ(Bounds("KOBWebPlanner1"), QRect(keyed.topLeft() + QPoint(1, 0), keyed.size() + QSize(0, 1)));
    EXPECT_EQ(Inspected("Height"), QString::number(keyed.height() + 1));
}

TEST_F(FormSurfaceFixture, ARubberBandSelectsWhatItTouches)
{
    Drop("TDataSource", {40, 300});
    Drop("TSQLiteDataSet", {120, 300});
    Drop("TKOBDBItemSource", {400, 300});
    // Starts on an empty part of the form, since a press on a component would drag that instead.
    // The band ends at x 200, well short of the item source dropped at 400.
    Drag({20, 280}, {200, 360});
    EXPECT_EQ(Session.SelectedPaths(), QStringList({"DataSource1", "SQLiteDataSet1"}));
    // Shift+click adds and removes.
    QTest::mouseClick(Surface, Qt::LeftButton, Qt::ShiftModifier, Centre("KOBDBItemSource1"));
    QTest::mouseClick(Surface, Qt::LeftButton, Qt::ShiftModifier, Centre("DataSource1"));
    // The added component comes last and the removed one leaves the order of the rest as it was.
    EXPECT_EQ(Session.SelectedPaths(), QStringList({"SQLiteDataSet1", "KOBDBItemSource1"}));
}

TEST_F(FormSurfaceFixture, DeleteClearsReferencesAndUndoBringsThemBack)
{
    Drop("TKOBWebPlanner", {40, 40});
    Drop("TKOBDBItemSource", {500, 420});
    Session.SelectPaths({"KOBWebPlanner1"});
    // The inspector shows the selected component, so the planner has to be selected before its row
    // is set. The edit runs inside Change, as the document's own edits have to for undo.
    Session.Document().Change([&] { Session.Inspector().Row("ItemSource")->SetValue("KOBDBItemSource1"); });
    ASSERT_NE(dynamic_cast<TKOBWebPlanner*>(Find("KOBWebPlanner1"))->ItemSource(), nullptr);
    // Moves the selection from the planner to the item source, so that Delete removes the latter
    // and the planner stays to be checked for its link.
    QTest::mouseClick(Surface, Qt::LeftButton, {}, Centre("KOBDBItemSource1"));
    Key(Qt::Key_Delete);
    EXPECT_EQ(Find("KOBDBItemSource1"), nullptr);
    EXPECT_EQ(dynamic_cast<TKOBWebPlanner*>(Find("KOBWebPlanner1"))->ItemSource(), nullptr);
    // One undo has to bring back both the component and the planner's link to it, so deleting and
    // clearing the reference must be a single step. The key is sent to the window here, not to the
    // surface.
    QTest::keyClick(&Window, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_NE(Find("KOBDBItemSource1"), nullptr);
    // Both are looked up by name again; a pointer kept from before the delete could not be relied
    // on.
    EXPECT_EQ(dynamic_cast<TKOBWebPlanner*>(Find("KOBWebPlanner1"))->ItemSource(), Find("KOBDBItemSource1"));
    EXPECT_TRUE(Errors.empty());
}

TEST_F(FormSurfaceFixture, CopyAndPasteGoThroughTheClipboardInTheTextFormFormat)
{
    Drop("TKOBWebPlanner", {40, 40});
    Drop("TKOBDBItemSource", {500, 420});
    Session.SelectPaths({"KOBWebPlanner1"});
    Session.Document().Change([&] { Session.Inspector().Row("ItemSource")->SetValue("KOBDBItemSource1"); });
    // Both are selected for the copy, so the text holds the planner and the item source it refers
    // to. That is what lets the pasted planner refer to the pasted item source.
    Session.SelectPaths({"KOBWebPlanner1", "KOBDBItemSource1"});
    Surface->setFocus();
    Key(Qt::Key_C, Qt::ControlModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith("object KOBWebPlanner1: TKOBWebPlanner\n")) << copied.toStdString();
    EXPECT_TRUE(copied.contains("object KOBDBItemSource1: TKOBDBItemSource\n"));

    // Into the same form: the names clash and change; the copy's reference follows.
    Key(Qt::Key_V, Qt::ControlModifier);
    auto* pasted = dynamic_cast<TKOBWebPlanner*>(Find("KOBWebPlanner2"));
    ASSERT_NE(pasted, nullptr);
    // The reference is renamed together with its target: the text says KOBDBItemSource1, but the
    // copy of that became KOBDBItemSource2. Had the link been resolved by the name in the text, it
    // would lead to the original.
    EXPECT_EQ(pasted->ItemSource(), Find("KOBDBItemSource2"));
    EXPECT_EQ(Session.SelectedPaths(), QStringList({"KOBWebPlanner2", "KOBDBItemSource2"}));

    // Into a new form: the same components as the text says.
    Session.New();
    Surface->setFocus();
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_NE(Find("KOBWebPlanner1"), nullptr);
    // In an empty form no name clashes, so the pasted components keep theirs and copying them
    // again has to give the same text to the letter.
    EXPECT_EQ(QString::fromUtf8(Session.Document().CopyText({Find("KOBWebPlanner1"), Find("KOBDBItemSource1")})),
              copied);

    // Text that is no form fragment changes nothing.
    const QByteArray before = WriteComponent(Session.Document().Root());
    QGuiApplication::clipboard()->setText("hello, planner");
    Key(Qt::Key_V, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText("object A: TKOBWebPlanner\n  Bogus = 1\nend\n");
    Key(Qt::Key_V, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText("object A.B: TKOBWebPlanner\nend\n");
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(WriteComponent(Session.Document().Root()), before);
    // One error for each refused paste: plain text, a property the class does not have, and a name
    // with a dot in it. A paste that failed without a report would make the count too small.
    EXPECT_EQ(Errors.size(), 3u);
}

TEST_F(FormSurfaceFixture, PastedCopiesStepAwayFromTheOriginalsAndLinksTheFormLacksAreCleared)
{
    Drop("TKOBWebPlanner", {40, 40});
    Drop("TKOBDBItemSource", {500, 420});
    Session.SelectPaths({"KOBWebPlanner1"});
    Session.Document().Change([&] { Session.Inspector().Row("ItemSource")->SetValue("KOBDBItemSource1"); });
    Surface->setFocus();
    // Only the planner is copied, so the text names KOBDBItemSource1 without containing it. The
    // paste has to find it in the form or do without.
    Key(Qt::Key_C, Qt::ControlModifier);
    // Each paste lands a grid step further than the one before, selected.
    Key(Qt::Key_V, Qt::ControlModifier);
    Key(Qt::Key_V, Qt::ControlModifier);
    const QRect original = Bounds("KOBWebPlanner1");
    // With the grid step of 8 the first copy is 8 off in both directions and the second 16, so
    // copies do not hide one another.
    EXPECT_EQ(Bounds("KOBWebPlanner2").topLeft(), original.topLeft() + QPoint(8, 8));
    EXPECT_EQ(Bounds("KOBWebPlanner3").topLeft(), original.topLeft() + QPoint(16, 16));
    EXPECT_EQ(Bounds("KOBWebPlanner3").size(), original.size());
    EXPECT_EQ(Session.SelectedPaths(), QStringList{"KOBWebPlanner3"});
    // The copy's link to the item source stays with the form's own item source.
    EXPECT_EQ(dynamic_cast<TKOBWebPlanner*>(Find("KOBWebPlanner3"))->ItemSource(), Find("KOBDBItemSource1"));

    // A form without the item source takes the planner with its link cleared, and says so.
    Session.New();
    Surface->setFocus();
    Key(Qt::Key_V, Qt::ControlModifier);
    auto* pasted = dynamic_cast<TKOBWebPlanner*>(Find("KOBWebPlanner1"));
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->ItemSource(), nullptr);
    // Nothing lies at the old place in the new form, so the paste does not step aside.
    EXPECT_EQ(Bounds("KOBWebPlanner1"), original);
    // A cleared link is not an error: the paste succeeds, and the status line names the property
    // and the target that was not found.
    EXPECT_TRUE(Errors.empty());
    EXPECT_TRUE(Window.statusBar()->currentMessage().contains("KOBWebPlanner1.ItemSource (KOBDBItemSource1)"))
        << Window.statusBar()->currentMessage().toStdString();

    // A form class is no component; the form stays as it was.
    const QByteArray before = WriteComponent(Session.Document().Root());
    QGuiApplication::clipboard()->setText("object Form2: TIWAppForm\nend\n");
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(WriteComponent(Session.Document().Root()), before);
    // The list was empty just before, so this one entry belongs to the refused form class.
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors.front().toStdString(), "The clipboard line 1: A form cannot hold a TIWAppForm");
}

TEST_F(FormSurfaceFixture, SaveAsGivesANameTypedWithoutItsSuffixTheFormSuffix)
{
    QTemporaryDir dir;
    // Set up before the key is pressed, because Key returns only when the dialog has closed. The
    // ASSERT inside leaves just this lambda, not the test.
    const WhenShown answer(&ModalWindow, [&dir](QWidget& shown) {
        auto* dialog = qobject_cast<QFileDialog*>(&shown);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        // These are the object names inside Qt's own file dialog. A dialog drawn by the platform
        // has no such children, and then the test fails through the check below.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
        if (name && buttons && buttons->button(QDialogButtonBox::Save)) {
            // The full path is typed, so it does not matter which folder the dialog opens in.
            QTest::keyClicks(name, dir.filePath("myplanner"));
            QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
        }
        // A dialog left open would keep its event loop, and with it the test, running for good; so
        // it is dismissed and the failure noted.
        if (dialog->isVisible()) {
            dialog->reject();
            ADD_FAILURE() << "the file dialog did not take the name";
        }
    });
    Window.activateWindow();
    // The focus widget belongs to the active window, so without this wait Key could find none.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    Surface->setFocus();
    Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("myplanner.dfm")));
    // The document has to remember the name with the suffix; otherwise a later save would go to
    // another file than the one written here.
    EXPECT_EQ(Session.Document().FileName().toStdString(), dir.filePath("myplanner.dfm").toStdString());
}

TEST_F(FormSurfaceFixture, ThePlatformsWindowsAreTitledByTheirCaptionsAloneAndTheItemsEditorIsAToolWindow)
{
    // Qt adds the display name to every window's title; the designer sets none.
    EXPECT_TRUE(QGuiApplication::applicationDisplayName() == QGuiApplication::applicationName());
    Drop("TKOBWebPlanner", {40, 40});
    auto* planner = dynamic_cast<TKOBWebPlanner*>(Find("KOBWebPlanner1"));
    ASSERT_NE(planner, nullptr);
    TCollectionEditor* editor = ShowCollectionEditor(&Session.Document(), planner, planner->Items(), "Items");
    EXPECT_EQ(editor->windowType(), Qt::Tool);
    EXPECT_EQ(editor->parentWidget(), &Window);
    // The caption must fit, so the minimum width is measured against the title's text in the
    // editor's own font.
    EXPECT_GE(editor->minimumWidth(), editor->fontMetrics().horizontalAdvance(editor->windowTitle()));
    editor->close();
}

// A planner narrower than its side bar: nothing of it shows outside its rectangle.
TEST_F(FormSurfaceFixture, APlannerPaintsInsideItsRectangleHoweverNarrow)
{
    Drop("TKOBWebPlanner", {40, 40});
    auto* planner = dynamic_cast<TKOBWebPlanner*>(Find("KOBWebPlanner1"));
    ASSERT_NE(planner, nullptr);
    // 7 is less than a grid step and 30 is still less than the side bar, which the ASSERT below
    // makes sure of; on a wider planner the test would prove nothing.
    for (const int width : {7, 30}) {
        SCOPED_TRACE(width);
        const QRect before = Bounds("KOBWebPlanner1");
        Session.Document().SetBounds({{planner, QRect(before.topLeft(), QSize(width, before.height()))}});
        // Without a selection no handles are painted around the planner, where they could fall on
        // the pixels compared below.
        Session.SelectPaths({});
        const QImage shot = Surface->grab().toImage();
        const QRect r = Surface->BoundsOf(planner);
        ASSERT_LT(r.width(), planner->SideBar()->Width);
        // One point 12 pixels right of the planner's edge and one 40 pixels right, at the same
        // height: both should show the bare form.
        const QColor outside(shot.pixel(r.right() + 12, r.top() + r.height() / 2));
        EXPECT_EQ(outside, QColor(shot.pixel(r.right() + 40, r.top() + r.height() / 2)));
        // Needed besides the comparison above, since a side bar wide enough to cover both points
        // would make them equal too.
        EXPECT_NE(outside, QColor::fromRgb(TCanvas::ToRgb32(planner->SideBar()->Color)));
    }
}

TEST_F(FormSurfaceFixture, CtrlASelectsEveryComponentDelDeletesThemAndCtrlZBringsThemBack)
{
    Drop("TKOBWebPlanner", {40, 40});
    Drop("TKOBDBItemSource", {500, 420});
    const QByteArray before = WriteComponent(Session.Document().Root());
    Surface->setFocus();
    Key(Qt::Key_A, Qt::ControlModifier);
    // In the order in which they were placed.
    EXPECT_EQ(Session.SelectedPaths(), QStringList({"KOBWebPlanner1", "KOBDBItemSource1"}));
    Key(Qt::Key_Delete);
    EXPECT_EQ(Session.Document().Root()->ComponentCount(), 0);
    Key(Qt::Key_Z, Qt::ControlModifier);
    // A single undo restores the whole deletion, with the same names, values and order, as the
    // written form is compared and not just the count.
    EXPECT_EQ(WriteComponent(Session.Document().Root()), before);
}

// Ctrl+N on a changed form asks first, with buttons that have mnemonics; Discard discards.
TEST_F(FormSurfaceFixture, NewAsksAboutUnsavedChangesWithButtonsThatHaveMnemonics)
{
    Drop("TKOBWebPlanner", {40, 40});
    // Filled by the answer below while Key is still blocked in the message box, and read only
    // after that.
    QStringList texts;
    const WhenShown answer(&ModalWindow, [&texts](QWidget& shown) {
        auto* box = qobject_cast<QMessageBox*>(&shown);
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* b : box->buttons()) texts << b->text();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(box));
        QTest::mouseClick(box->button(QMessageBox::Discard), Qt::LeftButton);
        // If the click did not close the box, rejecting it lets the event loop end, so the test
        // fails instead of hanging.
        if (box->isVisible()) {
            box->reject();
            ADD_FAILURE() << "Discard did not answer";
        }
    });
    Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    Surface->setFocus();
    Key(Qt::Key_N, Qt::ControlModifier);
    // Sorted because the order of the buttons differs between platforms and is not what is tested.
    texts.sort();
    EXPECT_EQ(texts, QStringList({"&Cancel", "&Discard", "&Save"}));
    EXPECT_EQ(Session.Document().Root()->ComponentCount(), 0);
    EXPECT_FALSE(Session.Document().IsModified());
}

TEST_F(FormSurfaceFixture, TheStatusLineNamesWhatTheMouseIsOverAndWhereADragPutsIt)
{
    Drop("TKOBWebPlanner", {40, 40});
    const QPoint centre = Centre("KOBWebPlanner1");
    // Moves without a button, as the mouse passes over the surface.
    const auto hover = [this](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, Surface->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Surface, &move);
    };
    hover(centre);
    EXPECT_EQ(Window.statusBar()->currentMessage().toStdString(), "KOBWebPlanner1: TKOBWebPlanner");
    // 30 pixels right of the planner, over the empty form, where the name has to go away again.
    hover(Surface->BoundsOf(Find("KOBWebPlanner1")).topRight() + QPoint(30, 10));
    EXPECT_EQ(Window.statusBar()->currentMessage().toStdString(), "");
    const QRect before = Bounds("KOBWebPlanner1");
    QTest::mousePress(Surface, Qt::LeftButton, {}, centre);
    QTest::mouseMove(Surface, centre + QPoint(8, 4));
    QTest::mouseMove(Surface, centre + QPoint(16, 16));
    // Checked with the button still down, so the line tells where the drag would put the planner
    // before it is dropped. 16 is a multiple of the grid step, so snapping changes nothing and the
    // expected numbers are exact.
    EXPECT_EQ(Window.statusBar()->currentMessage(),
              QStringLiteral("KOBWebPlanner1: Left %1, Top %2, Width %3, Height %4")
                  .arg(before.left() + 16)
                  .arg(before.top() + 16)
                  .arg(before.width())
                  .arg(before.height()));
    QTest::mouseRelease(Surface, Qt::LeftButton, {}, centre + QPoint(16, 16));
    EXPECT_EQ(Bounds("KOBWebPlanner1").topLeft(), before.topLeft() + QPoint(16, 16));
}

// The form shows at its own size with its edge and snap grid; what lies
// beyond the window is reached by scrolling.
TEST_F(FormSurfaceFixture, TheSurfaceIsTheFormsSizeWithItsGridAndScrollsToWhatIsBeyond)
{
    const QRect form = Surface->FormArea();
    EXPECT_EQ(form.size(), QSize(640, 480));
    const QImage shot = Surface->grab().toImage();
    // A grid point 24 right and 16 down from the form's corner. The next one diagonally has its
    // colour, while a spot 3 pixels off lies between the points and has another.
    const QPoint dot = form.topLeft() + QPoint(8 * 3, 8 * 2);
    EXPECT_NE(shot.pixel(dot), shot.pixel(dot + QPoint(3, 3)));
    EXPECT_EQ(shot.pixel(dot), shot.pixel(dot + QPoint(8, 8)));
    // Compares a pixel just right of the form with one inside it that is on no grid point, so the
    // form's edge has to be visible as a change of colour.
    EXPECT_NE(shot.pixel(form.right() + 4, form.top() + 4), shot.pixel(form.left() + 4, form.top() + 3));

    Drop("TKOBWebPlanner", {40, 40});
    auto* planner = dynamic_cast<TKOBWebPlanner*>(Find("KOBWebPlanner1"));
    // Far outside the form of 640 x 480: the right and bottom edges come to 1800 and 1100, so the
    // surface has to grow and the window of 1000 x 700 has to scroll.
    Session.Document().SetBounds({{planner, QRect(1500, 900, 300, 200)}});
    EXPECT_GE(Surface->width(), 1500 + 300);
    EXPECT_GE(Surface->height(), 900 + 200);
    auto* scroller = Window.findChild<QScrollArea*>("SurfaceScroller");
    ASSERT_NE(scroller, nullptr);
    EXPECT_GT(scroller->horizontalScrollBar()->maximum(), 0);
    // Brings the planner into view before the click, as a user would. Surface coordinates do not
    // change with scrolling, so BoundsOf can be used for both.
    scroller->ensureVisible(Surface->BoundsOf(planner).center().x(), Surface->BoundsOf(planner).center().y());
    QTest::mouseClick(Surface, Qt::LeftButton, {}, Surface->BoundsOf(planner).center());
    EXPECT_EQ(Session.SelectedPaths(), QStringList{"KOBWebPlanner1"});
}

// Picks the entry of the right-click menu, once it is up, with a click on it.
struct MenuAnswer {
    // Has to be alive while the menu is open, so it is made before the event that opens it. The
    // entry is compared with the full text, with its & for the mnemonic. If it is not there, the
    // menu is closed so that its event loop ends, and Chosen stays null for the test to check.
    explicit MenuAnswer(const QString& entry)
        : Answer([] { return QApplication::activePopupWidget(); },
                 [this, entry](QWidget& shown) {
                     auto* menu = qobject_cast<QMenu*>(&shown);
                     ASSERT_NE(menu, nullptr);
                     for (QAction* a : menu->actions()) {
                         // Collected for the whole menu, also past the match, so that tests can
                         // check other entries and print the list when one is missing.
                         Entries << a->text();
                         if (a->text() == entry) Chosen = a;
                     }
                     if (Chosen)
                         QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(Chosen).center());
                     else
                         menu->close();
                 })
    {
    }
    QStringList Entries;
    // Only to be compared with null once the menu has closed, as the action may have gone with it.
    QAction* Chosen = nullptr;
    // Last on purpose: its callback writes to Entries and Chosen, so these must be set up before
    // the timer starts and destroyed after it has gone.
    WhenShown Answer;
};

TEST_F(FormSurfaceFixture, TheRightClickMenuBringsAComponentToTheFrontOfTheFormsOrder)
{
    Drop("TKOBWebPlanner", {40, 40});
    Drop("TKOBWebPlanner", {120, 120});
    // Where only the first shows, and where the second covers it.
    const QPoint firstOnly = Surface->BoundsOf(Find("KOBWebPlanner1")).topLeft() + QPoint(20, 20);
    const QPoint overlap = Surface->BoundsOf(Find("KOBWebPlanner2")).topLeft() + QPoint(20, 20);
    ASSERT_EQ(Surface->ComponentAt(overlap), Find("KOBWebPlanner2"));
    {
        MenuAnswer answer("Bring to &Front");
        // The right-click as the window system reports it: a press, then the menu's event.
        QTest::mousePress(Surface, Qt::RightButton, {}, firstOnly);
        QTest::mouseRelease(Surface, Qt::RightButton, {}, firstOnly);
        // QTest's mouse functions do not produce the context menu event, so it is sent by hand.
        // The call returns when the menu has closed, after the answer has picked its entry.
        QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, firstOnly, Surface->mapToGlobal(firstOnly));
        QApplication::sendEvent(Surface, &menuAsked);
        EXPECT_TRUE(answer.Entries.contains("Cu&t") && answer.Entries.contains("Select &All"))
            << answer.Entries.join(", ").toStdString();
        EXPECT_TRUE(answer.Entries.contains("&Edit KOBWebPlanner1...")) << answer.Entries.join(", ").toStdString();
        ASSERT_NE(answer.Chosen, nullptr);
    }
    EXPECT_EQ(Session.SelectedPaths(), QStringList{"KOBWebPlanner1"});
    EXPECT_EQ(Surface->ComponentAt(overlap), Find("KOBWebPlanner1"));
    const QByteArray saved = WriteComponent(Session.Document().Root());
    // The form's order is also the painting order: what is written last lies in front.
    EXPECT_LT(saved.indexOf("object KOBWebPlanner2"), saved.indexOf("object KOBWebPlanner1"));
    // One step back.
    Surface->setFocus();
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Surface->ComponentAt(overlap), Find("KOBWebPlanner2"));
}

TEST_F(FormSurfaceFixture, TheTreeHasTheSameRightClickMenuForTheComponentOfItsRow)
{
    Drop("TKOBWebPlanner", {40, 40});
    Drop("TKOBDBItemSource", {500, 420});
    TComponentTree* tree = Window.Tree();
    QTreeWidgetItem* row = tree->ItemOf("KOBDBItemSource1");
    ASSERT_NE(row, nullptr);
    // visualItemRect is in the viewport's coordinates, which is why the event goes to the viewport
    // and not to the tree itself.
    const QPoint at = tree->visualItemRect(row).center();
    {
        MenuAnswer answer("Send to &Back");
        QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree->viewport(), &menuAsked);
        ASSERT_NE(answer.Chosen, nullptr) << answer.Entries.join(", ").toStdString();
        EXPECT_TRUE(answer.Entries.contains("&Edit KOBDBItemSource1..."));
    }
    // The item source was placed second, so it had index 1; the back is the beginning of the list.
    EXPECT_EQ(Session.Document().Root()->Components(0), Find("KOBDBItemSource1"));
}

TEST_F(FormSurfaceFixture, ClassesHaveIconsAndLongCaptionsStayInTheirSlot)
{
    for (const char* name : {"TKOBWebPlanner", "TKOBDBItemSource", "TDataSource", "TSQLiteDataSet"}) {
        QToolButton* button = Window.Palette()->ButtonOf(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->icon().isNull()) << name;
        EXPECT_EQ(button->toolTip(), name);
    }
    Drop("TKOBDBItemSource", {40, 40});
    // 88 pixels are 11 grid steps, close enough that a long caption under the first icon would run
    // into the slot of the second.
    Drop("TDataSource", {40 + 88, 40});
    // Clears the selection so that its handles do not add colours to the pixels examined below.
    Session.SelectPaths({});
    Session.Document().Change([&] { Find("KOBDBItemSource1")->SetName("AVeryLongNameForAnItemSourceIndeed"); });
    const QImage shot = Surface->grab().toImage();
    const QRect icon = Surface->BoundsOf(Find("AVeryLongNameForAnItemSourceIndeed"));
    // The icon is a picture, not a blank box.
    QSet<QRgb> colours;
    // Leaves out a margin of 3 pixels, so a frame around the icon does not count as part of the
    // picture.
    for (int y = icon.top() + 3; y < icon.bottom() - 2; ++y)
        for (int x = icon.left() + 3; x < icon.right() - 2; ++x) colours.insert(shot.pixel(x, y));
    EXPECT_GE(colours.size(), 3);
    // The long caption ends before the next icon's caption begins.
    const QRect next = Surface->BoundsOf(Find("DataSource1"));
    // Halfway between the two icons. The colour just above them serves as the background, and the
    // rows from 3 to 15 pixels below them, where the captions are, must all show the same in this
    // column.
    const int gapX = (icon.right() + next.left()) / 2;
    const QRgb background = shot.pixel(gapX, icon.top() - 3);
    for (int y = icon.bottom() + 3; y < icon.bottom() + 16; ++y) EXPECT_EQ(shot.pixel(gapX, y), background) << y;
}

TEST_F(FormSurfaceFixture, TheTabOrderDialogMovesAComponentUpAndStoresTheOrderInOneStep)
{
    // They overlap, and the third lies in front, so a right-click at its centre reaches that one.
    for (int i = 0; i < 3; ++i) Drop("TKOBWebPlanner", {40 + 20 * i, 40 + 20 * i});
    const QPoint at = Surface->BoundsOf(Find("KOBWebPlanner3")).center();
    QStringList shown;
    // The dialog: the third one up a place, then OK, all with the mouse.
    const WhenShown dialog(&ModalWindow, [&shown](QWidget& window) {
        auto* list = window.findChild<QListWidget*>("TabOrderList");
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
        // Row 2 is the third planner. It has to be the current row before the button can move it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
        QTest::mouseClick(window.findChild<QPushButton*>("UpButton"), Qt::LeftButton);
        auto* buttons = window.findChild<QDialogButtonBox*>();
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        if (window.isVisible()) {
            static_cast<QDialog&>(window).reject();
            ADD_FAILURE() << "OK did not close the dialog";
        }
    });
    {
        MenuAnswer answer("Tab &Order...");
        QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, at, Surface->mapToGlobal(at));
        QApplication::sendEvent(Surface, &menuAsked);
        ASSERT_NE(answer.Chosen, nullptr) << answer.Entries.join(", ").toStdString();
    }
    // The list as it was before the move, since the texts were taken first: the order in which the
    // planners were placed.
    EXPECT_EQ(shown, QStringList({"KOBWebPlanner1: TKOBWebPlanner", "KOBWebPlanner2: TKOBWebPlanner",
                                  "KOBWebPlanner3: TKOBWebPlanner"}));
    // Finds the planner by name at each call, so it can also be used after the undo.
    const auto tabOrder = [this](const char* name) { return dynamic_cast<TKOBWebPlanner*>(Find(name))->TabOrder; };
    EXPECT_EQ(tabOrder("KOBWebPlanner1"), 0);
    // The third planner changes places with the second, and the places are stored as 0, 1, 2 from
    // the top.
    EXPECT_EQ(tabOrder("KOBWebPlanner3"), 1);
    EXPECT_EQ(tabOrder("KOBWebPlanner2"), 2);
    EXPECT_TRUE(WriteComponent(Session.Document().Root()).contains("    TabOrder = 2\n"));
    Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    Surface->setFocus();
    Key(Qt::Key_Z, Qt::ControlModifier);
    // Back to 0 and not to 2: the planner had no number of its own before the dialog stored one,
    // and a single undo takes that away.
    EXPECT_EQ(tabOrder("KOBWebPlanner3"), 0);
}

TEST_F(FormSurfaceFixture, IconsKeepTheirPlaceInTheSavedForm)
{
    QTemporaryDir dir;
    Drop("TDataSource", {100, 200});
    // Both distances are multiples of 8, so the icon moves from 96, 192 to 136, 208 exactly.
    Drag(Centre("DataSource1"), Centre("DataSource1") + QPoint(40, 16));
    const QRect placed = Bounds("DataSource1");
    Session.Document().Save(dir.filePath("icons.dfm"));
    // Reads the file just written, so the rectangle compared below comes from the saved text and
    // not from the old component. An icon shows nothing at run time, but its place still has to be
    // stored.
    Session.Open(dir.filePath("icons.dfm"));
    EXPECT_EQ(Bounds("DataSource1"), placed);
}

// Stands for the user's browser: takes the page it is asked to show.
class TBrowser : public QObject {
    Q_OBJECT
public:
    // Takes over the file scheme for the whole application. Qt calls the handler by the name of
    // its method, so Show has to remain a slot under this name and the class needs Q_OBJECT.
    TBrowser() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Show"); }
    // Without this QDesktopServices would go on sending pages to an object that no longer exists.
    ~TBrowser() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> Shown;
public slots:
    void Show(const QUrl& url) { Shown << url; }
};

TEST_F(FormSurfaceFixture, CtrlF9ShowsTheFormsPageInTheBrowser)
{
    // Must be there before the key is pressed, or the page would open in a real browser.
    TBrowser browser;
    Drop("TKOBWebPlanner", {40, 40});
    Surface->setFocus();
    Key(Qt::Key_F9, Qt::ControlModifier);
    ASSERT_EQ(browser.Shown.size(), 1);
    const QString page = browser.Shown[0].toLocalFile();
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
    // The document has not changed since the key, so making the page again has to give the same
    // bytes as the file that was shown.
    EXPECT_EQ(file.readAll(), PreviewPage(Session.Document()));
    EXPECT_TRUE(Window.statusBar()->currentMessage().contains(page));
    EXPECT_TRUE(Errors.empty());
    // The page is not in a temporary folder of this test, so it is removed by hand.
    file.remove();
}

} // namespace

#include "FormSurfaceTest.moc"
