#include "tests/host/vcl/TestForm.h"

#include "host/vcl/Application.h"
#include "host/vcl/EditWidget.h"
#include "host/vcl/FormReader.h"
#include "tests/support/Sharpness.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// What the window shows of its `place`, as it reached the screen.
QImage OnScreen(QWidget* window, const QRect& place)
{
    return window->screen()->grabWindow(window->winId()).toImage().copy(place);
}

struct TestFormFixture : ::testing::Test {
    TestFormFixture()
    {
        Application->OnException = [this](const String& message) { Errors.push_back(message); };
    }
    ~TestFormFixture() override
    {
        Application->OnException = nullptr;
        ClearModalScripts();
    }
    // Shows the form and lets Qt deliver what showing it brings.
    void ShowAndSettle()
    {
        Form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form->Handle()));
        QApplication::processEvents();
    }
    TOwned<TTestForm> Form = NewForm<TTestForm>(Application);
    std::vector<String> Errors;
};

TEST_F(TestFormFixture, IsBuiltFromItsLayoutAndCreatedAfterConstruction)
{
    EXPECT_EQ(Form->Name(), "TestForm");
    EXPECT_EQ(Form->Caption(), "Test 'form'");
    EXPECT_EQ(Form->ClientWidth(), 320);
    EXPECT_EQ(Form->ClientHeight(), 240);
    EXPECT_EQ(Form->Font()->Name, "MS Sans Serif");
    EXPECT_EQ(Form->Creates, 1);
    EXPECT_TRUE(Form->FieldsSetAtCreate);
    ASSERT_NE(Form->Grid1, nullptr);
    EXPECT_EQ(Form->Grid1->Parent(), Form->Sheet1);
    EXPECT_EQ(Form->Grid1->ColCount(), 5);
    EXPECT_EQ(Form->Track1->Max(), 199);
    EXPECT_EQ(Form->Pages->ActivePageIndex(), 1);
    EXPECT_EQ(Form->Sheet0->PageIndex(), 0);
    EXPECT_EQ(Form->ButtonOK->ModalResult, 1);
    EXPECT_TRUE(Form->ButtonCancel->Cancel);
    EXPECT_EQ(Form->ButtonCancel->Anchors(), akRight | akBottom);
    EXPECT_EQ(Form->ButtonCancel->EventHandlerName("OnClick"), "ButtonCancelClick");
}

TEST_F(TestFormFixture, FreeingTheFormRunsOnDestroyOnce)
{
    int destroyed = 0;
    Form->DestroyCount = &destroyed;
    Form.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(TestFormFixture, EditRaisesOnChangeInsideEveryWriteThatChangesTheText)
{
    Form->Edit1->SetText("12");
    ASSERT_EQ(Form->EditTexts.size(), 1u);
    EXPECT_EQ(Form->EditTexts[0], "12");
    Form->Edit1->SetText("12");
    EXPECT_EQ(Form->EditTexts.size(), 1u);
    Form->Edit1->SetText("");
    EXPECT_EQ(Form->EditTexts.size(), 2u);
    // An error of the handler in a write by code goes to the writer.
    Form->EditRaises = true;
    EXPECT_THROW(Form->Edit1->SetText("x"), EConvertError);
}

TEST_F(TestFormFixture, ATextWrittenWhileTheEditHasNoFocusIsShownReadAndTypedOn)
{
    ShowAndSettle();
    TEdit& edit = *Form->Edit1;
    Form->Track1->Slider()->setFocus();
    edit.SetText("128");
    EXPECT_EQ(edit.Text(), "128");
    // What a screen reader reads is what shows.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit.Handle());
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Value), "128");
    // It looks as it does once a line edit holds the text.
    const QImage shown = edit.Handle()->grab().toImage();
    QLineEdit* line = edit.LineEdit();
    static_cast<TEditWidget*>(line)->Settle();
    EXPECT_EQ(line->text(), "128");
    EXPECT_EQ(edit.Handle()->grab().toImage(), shown);
    edit.SetText("77");
    // With the focus, typing goes on from the end of it.
    edit.Handle()->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), "4");
    EXPECT_EQ(edit.Text(), "774");
    EXPECT_EQ(line->text(), "774");
}

TEST_F(TestFormFixture, AnErrorInAHandlerIsReportedAndTheWindowGoesOn)
{
    ShowAndSettle();
    Form->EditRaises = true;
    QTest::keyClicks(Form->Edit1->LineEdit(), "ab");
    ASSERT_EQ(Errors.size(), 2u);
    EXPECT_EQ(Errors[0], "the edit refuses a");
    Form->EditRaises = false;
    QTest::keyClicks(Form->Edit1->LineEdit(), "c");
    EXPECT_EQ(Form->Edit1->Text(), "abc");
    EXPECT_EQ(Form->EditTexts.back(), "abc");
}

TEST_F(TestFormFixture, TrackBarClampsAndChangesInsideTheWrite)
{
    TTrackBar& track = *Form->Track1;
    EXPECT_EQ(track.Slider()->orientation(), Qt::Vertical);
    EXPECT_TRUE(track.Slider()->invertedAppearance());
    track.SetPosition(150);
    EXPECT_EQ(Form->TrackPositions, std::vector<int>({150}));
    track.SetPosition(200);
    EXPECT_EQ(track.Position(), 199);
    track.SetPosition(-5);
    EXPECT_EQ(track.Position(), 0);
    track.SetPosition(0);
    EXPECT_EQ(Form->TrackPositions, std::vector<int>({150, 199, 0}));
    // A user's move arrives the same way.
    track.Slider()->setValue(42);
    EXPECT_EQ(Form->TrackPositions.back(), 42);
    EXPECT_EQ(track.Position(), 42);
}

// Counts the paints each widget is sent.
struct TPaints : QObject {
    QHash<const QObject*, int> Of;
    TPaints() { qApp->installEventFilter(this); }
    ~TPaints() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++Of[watched];
        return false;
    }
};

// A track bar covers its place with the colour that shows through it: it
// looks as a bare slider over its page would. A new position repaints the
// bar alone, and the screen then shows what a whole repaint would.
TEST_F(TestFormFixture, TrackBarPaintsItsPlaceWithoutWhatLiesBeneath)
{
    Form->Pages->SetActivePageIndex(0);
    ShowAndSettle();
    QSlider* slider = Form->Track1->Slider();
    QWidget* window = Form->Handle();
    const QRect place(slider->mapTo(window, QPoint()), slider->size());
    const QImage covered = window->grab(place).toImage();
    slider->setAutoFillBackground(false);
    EXPECT_EQ(covered, window->grab(place).toImage());
    slider->setAutoFillBackground(true);

    TPaints paints;
    for (const int position : {120, 121, 0, 199, 190, 100}) {
        Form->Track1->SetPosition(position);
        QApplication::processEvents();
        EXPECT_EQ(OnScreen(window, place), slider->grab().toImage()) << "at " << position;
    }
    EXPECT_GT(paints.Of.value(slider), 0);
    for (const QWidget* beneath = slider->parentWidget(); beneath; beneath = beneath->parentWidget())
        EXPECT_EQ(paints.Of.value(beneath), 0) << beneath->metaObject()->className();
}

TEST_F(TestFormFixture, PaintBoxPaintsOnceForAShowAndKeepsItsPicture)
{
    ShowAndSettle();
    EXPECT_EQ(Form->Paints, 1);
    TPaintBox& box = *Form->Box1;
    EXPECT_EQ(box.Canvas()->Pixels(10, 10), clRed);
    // Drawing outside OnPaint changes the picture without a paint.
    box.Canvas()->SetPixels(3, 3, clLime);
    Form->Handle()->update();
    QApplication::processEvents();
    EXPECT_EQ(Form->Paints, 1);
    EXPECT_EQ(box.Canvas()->Pixels(3, 3), clLime);
    // Repaint paints before it returns; Invalidate at the next screen update.
    box.Repaint();
    EXPECT_EQ(Form->Paints, 2);
    EXPECT_EQ(box.Canvas()->Pixels(3, 3), clRed);
    box.Invalidate();
    EXPECT_EQ(Form->Paints, 2);
    QApplication::processEvents();
    EXPECT_EQ(Form->Paints, 3);
    box.SetBounds(0, 0, 60, 40);
    QApplication::processEvents();
    EXPECT_EQ(Form->Paints, 4);
}

namespace {

// Paints over what lies beneath without covering it for Qt (not opaque), as
// a label or a frame does.
struct TSeeThroughCover : QWidget {
    using QWidget::QWidget;
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::blue); }
};

} // namespace

// A paint box's first paint may go straight to the window's pixels, its
// picture kept from there afterwards: whatever comes between, the picture is
// what the box painted, and it paints again only when the window no longer
// shows that in its place.
TEST(PaintBox, KeepsWhatItFirstPaintedWhateverComesBeforeItIsKept)
{
    using TStep = std::function<void(TTestForm&, QWidget& cover)>;
    const TStep nothing = [](TTestForm&, QWidget&) {};
    const struct {
        const char* What;
        TStep Before, After;
        int Paints;
    } cases[] = {
        {"nothing", nothing, nothing, 1},
        {"a widget over it as it paints", [](TTestForm&, QWidget& cover) { cover.show(); }, nothing, 1},
        {"a widget painted over it", nothing,
         [](TTestForm&, QWidget& cover) {
             cover.show();
             cover.repaint();
         },
         2},
        {"hidden, and a widget painted in its place", nothing,
         [](TTestForm& form, QWidget& cover) {
             form.Box1->SetVisible(false);
             cover.show();
             cover.repaint();
         },
         1},
        // A paint box paints again each time it is shown.
        {"its window closed and shown again", nothing,
         [](TTestForm& form, QWidget&) {
             form.Handle()->hide();
             form.Handle()->show();
             ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Handle()));
         },
         2},
        {"grabbed", nothing,
         [](TTestForm& form, QWidget&) {
             EXPECT_EQ(form.Box1->Handle()->grab().toImage().pixelColor(15, 15), QColor(Qt::red));
         },
         1},
        {"moved", nothing,
         [](TTestForm& form, QWidget&) { form.Box1->SetBounds(5, 45, 50, 40); }, 1},
    };
    for (const auto& c : cases) {
        TOwned<TTestForm> form = NewForm<TTestForm>(Application);
        // The box's page is shown after the form, so its first paint is the
        // window's paint below, with nothing left for the event loop.
        form->Pages->SetActivePageIndex(0);
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Handle()));
        QApplication::processEvents();
        TSeeThroughCover cover(form->Sheet1->Handle());
        cover.setGeometry(10, 10, 20, 20);
        cover.hide();
        form->Pages->SetActivePageIndex(1);
        c.Before(*form, cover);
        form->Handle()->repaint();
        ASSERT_EQ(form->Paints, 1) << c.What;
        c.After(*form, cover);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(form->Box1->Canvas()->Pixels(15, 15), clRed) << c.What;
        EXPECT_EQ(form->Box1->Canvas()->Pixels(45, 35), clRed) << c.What;
        EXPECT_EQ(form->Paints, c.Paints) << c.What;
    }
}

TEST_F(TestFormFixture, PaintBoxReportsWhichButtonWasPressed)
{
    ShowAndSettle();
    QTest::mouseClick(Form->Box1->Handle(), Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseClick(Form->Box1->Handle(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(Form->BoxPresses, std::vector<TMouseButton>({TMouseButton::mbRight, TMouseButton::mbLeft}));
}

TEST_F(TestFormFixture, GridClearsEveryCellBeforeItsHandlerDraws)
{
    TDrawGrid& grid = *Form->Grid1;
    grid.Repaint();
    grid.Repaint();
    EXPECT_EQ(Form->DrawnCells.size(), 20u);
    EXPECT_TRUE(Form->EveryCellClearedBeforeDrawing);
    // Lines between cells are one pixel wide.
    EXPECT_EQ(grid.CellRect(1, 1), (TRect{25, 25, 49, 49}));
    EXPECT_EQ(grid.Canvas()->Pixels(24, 10), ColorToRGB(clBtnFace));
    EXPECT_EQ(grid.Canvas()->Pixels(10, 24), ColorToRGB(clBtnFace));
}

// The focus box inverts what it crosses, which on a mid-tone cell leaves it
// nearly the cell's colour: a solid outline that stands out goes inside it.
TEST_F(TestFormFixture, TheFocusBoxOfAMidToneCellGetsAnOutlineThatStandsOut)
{
    TDrawGrid& grid = *Form->Grid1;
    const struct {
        TColor Cell;
        bool Outlined;
        TColor Outline;
    } cases[] = {{RGB(128, 128, 128), true, clBlack}, {RGB(120, 110, 130), true, clWhite},
                 {clWhite, false, 0}, {clBlack, false, 0}, {RGB(255, 0, 0), false, 0}};
    ShowAndSettle();
    Form->Pages->SetActivePage(Form->Sheet1);
    Form->Handle()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form->Handle()));
    grid.Handle()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(grid.Handle()->hasFocus());
    const TRect cell = grid.CellRect(grid.Col(), grid.Row());
    for (const auto& c : cases) {
        grid.OnDrawCell = [&grid, &c](TObject*, int, int, TRect rect, TGridDrawState) {
            grid.Canvas()->Brush.Color = c.Cell;
            grid.Canvas()->FillRect(rect);
        };
        grid.Repaint();
        // The dotted box on the edge inverts the corner, as before.
        EXPECT_EQ(grid.Canvas()->Pixels(cell.Left, cell.Top), ColorToRGB(c.Cell) ^ 0xFFFFFF);
        const TColor inside = grid.Canvas()->Pixels(cell.Left + 1, cell.Top + 5);
        EXPECT_EQ(inside, c.Outlined ? c.Outline : ColorToRGB(c.Cell)) << std::hex << c.Cell;
    }
}

TEST_F(TestFormFixture, MouseToCellGivesMinusOneOutsideEveryCell)
{
    const struct {
        int X, Y, Col, Row;
    } cases[] = {
        {0, 0, 0, 0},    {23, 23, 0, 0},  {24, 24, 0, 0}, // the line after a cell belongs to it
        {25, 25, 1, 1},  {124, 49, 4, 1}, {125, 10, -1, 0}, {10, 50, 0, -1}, {-1, 5, -1, 0}, {5, -1, 0, -1},
    };
    for (const auto& c : cases) {
        int col = 99, row = 99;
        Form->Grid1->MouseToCell(c.X, c.Y, col, row);
        EXPECT_EQ(col, c.Col) << c.X << "," << c.Y;
        EXPECT_EQ(row, c.Row) << c.X << "," << c.Y;
    }
}

TEST_F(TestFormFixture, GridSelectsOnClickAndArrowsWhenTheHandlerAllows)
{
    ShowAndSettle();
    TDrawGrid& grid = *Form->Grid1;
    Form->RefusedCol = 3;
    QTest::mouseClick(grid.Handle(), Qt::LeftButton, {}, QPoint(2 * 25 + 3, 25 + 3));
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.Row(), 1);
    QTest::keyClick(grid.Handle(), Qt::Key_Right);
    EXPECT_EQ(grid.Col(), 2);
    QTest::keyClick(grid.Handle(), Qt::Key_Left);
    EXPECT_EQ(grid.Col(), 1);
    // A click on no cell asks nothing.
    const size_t asked = Form->SelectAsked.size();
    QTest::mouseClick(grid.Handle(), Qt::LeftButton, {}, QPoint(128, 10));
    EXPECT_EQ(Form->SelectAsked.size(), asked);
    EXPECT_EQ(Form->SelectAsked, (std::vector<std::pair<int, int>>{{2, 1}, {3, 1}, {1, 1}}));
}

TEST_F(TestFormFixture, FormSeesMouseMovesOnlyOverItsOwnSurface)
{
    ShowAndSettle();
    QTest::mouseMove(Form->Handle(), QPoint(300, 5));
    const int overSurface = Form->FormMoves;
    EXPECT_GE(overSurface, 1);
    // A label has no widget: its parent hands it the moves over it.
    QTest::mouseMove(Form->Handle(), QPoint(Form->Label1->Left() + 3, Form->Label1->Top() + 3));
    QTest::mouseMove(Form->Edit1->Handle(), QPoint(3, 3));
    EXPECT_EQ(Form->FormMoves, overSurface);
}

struct ModalCase {
    const char* Name;
    TModalScript Script;
    int32_t Result;
};

TEST_F(TestFormFixture, ModalResultsOfEnterEscapeButtonsAndClosing)
{
    const ModalCase cases[] = {
        {"Enter", [](TForm& f) { QTest::keyClick(f.Handle(), Qt::Key_Return); }, mrOk},
        {"Escape", [](TForm& f) { QTest::keyClick(f.Handle(), Qt::Key_Escape); }, mrCancel},
        {"OK button", [](TForm& f) { CheckedCast<TButton>(f.FindComponent("ButtonOK"))->Click(); }, mrOk},
        {"close", [](TForm& f) { f.Handle()->close(); }, mrCancel},
        {"nothing", [](TForm&) {}, mrNone},
    };
    for (const ModalCase& c : cases) {
        PushModalScript(c.Script);
        EXPECT_EQ(Form->ShowModal(), c.Result) << c.Name;
        EXPECT_FALSE(Form->Handle()->isVisible()) << c.Name;
    }
    EXPECT_EQ(Form->CancelClicks, 1);
}

TEST_F(TestFormFixture, AnchoredButtonsFollowTheRightAndBottomEdges)
{
    Form->SetBorderStyle(TFormBorderStyle::bsSizeable);
    Form->SetBounds(0, 0, 420, 300);
    QApplication::processEvents();
    EXPECT_EQ(Form->ButtonCancel->Left(), 336);
    EXPECT_EQ(Form->ButtonCancel->Top(), 250);
    EXPECT_EQ(Form->Status->Top(), 281);
    EXPECT_EQ(Form->Status->Width(), 420);
    EXPECT_EQ(Form->Label1->Left(), 8);
}

TEST_F(TestFormFixture, StatusBarShowsItsSimpleTextAsASunkenLabelWould)
{
    ShowAndSettle();
    QWidget* bar = Form->Status->Handle();
    QWidget* window = Form->Handle();
    const QRect place(bar->mapTo(window, QPoint()), bar->size());
    // What the bar was: a label with a sunken panel, lying where the bar lies.
    QLabel label(bar->parentWidget());
    label.setFrameShape(QFrame::StyledPanel);
    label.setFrameShadow(QFrame::Sunken);
    label.setIndent(2);
    label.setStyle(bar->style());
    label.setGeometry(bar->geometry());
    const String cut = "A colour name far longer than the bar is wide, so that the bar cuts it off at its end";
    for (const bool enabled : {true, false}) {
        Form->Status->SetEnabled(enabled);
        label.setEnabled(enabled);
        for (const String& text : {String("clWebRed"), String(), cut, String("Two\nlines"), String("\u05D0\u05D1 12")}) {
            Form->Status->SetSimpleText(text);
            EXPECT_EQ(Form->Status->SimpleText(), text);
            QApplication::processEvents();
            const QImage screen = OnScreen(window, place);
            label.setText(text);
            label.show();
            bar->hide();
            EXPECT_EQ(screen, window->grab(place).toImage()) << text.toStdString() << (enabled ? "" : " disabled");
            label.hide();
            bar->show();
            QApplication::processEvents();
        }
    }
}

} // namespace

namespace {

// What the widget shows, as it would reach the screen.
QImage Shown(QWidget* widget) { return widget->grab().toImage(); }

} // namespace

TEST_F(TestFormFixture, PagesChangeByClickOnATabAndByKeysOnlyTheActiveOneShows)
{
    ShowAndSettle();
    QWidget* tabs = Form->Pages->Handle();
    ASSERT_EQ(Form->Pages->ActivePageIndex(), 1);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, Form->Pages->TabRect(0).center());
    EXPECT_EQ(Form->Pages->ActivePage(), Form->Sheet0);
    EXPECT_TRUE(Form->Sheet0->Handle()->isVisible());
    EXPECT_FALSE(Form->Sheet1->Handle()->isVisible());
    // A click beside the tabs changes nothing.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, QPoint(tabs->width() - 3, 5));
    EXPECT_EQ(Form->Pages->ActivePageIndex(), 0);

    tabs->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(Form->Pages->ActivePageIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(Form->Pages->ActivePageIndex(), 1);
    // Ctrl+Tab wraps, from a control on the page too.
    Form->Grid1->Handle()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Form->Pages->ActivePageIndex(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Form->Pages->ActivePageIndex(), 1);
}

// A tab row painted again in a look it drew before is copied from what it
// drew: on the screen it must be what the row draws of itself (a grab
// draws it afresh), in each state, twice round.
TEST_F(TestFormFixture, ATabRowShownAgainLooksAsItDrawsItself)
{
    ShowAndSettle();
    QWidget* tabs = Form->Pages->Handle();
    QWidget* window = Form->Handle();
    // The row and the top of the page's frame under it.
    const QRect row(0, 0, tabs->width(), Form->Pages->TabRect(0).bottom() + 6);
    const QRect place(tabs->mapTo(window, QPoint()), row.size());
    const std::vector<std::function<void()>> states = {
        [this] { Form->Pages->SetActivePageIndex(0); },
        [this] { Form->Pages->SetActivePageIndex(1); },
        [tabs] { tabs->setFocus(Qt::TabFocusReason); },
        [this] { Form->Grid1->Handle()->setFocus(Qt::TabFocusReason); },
        // Focused by the mouse: the style may leave the focus frame out.
        [this] { Form->Grid1->Handle()->setFocus(Qt::MouseFocusReason); },
        [tabs] { tabs->setFocus(Qt::MouseFocusReason); },
        [tabs] { tabs->setFocus(Qt::TabFocusReason); },
        [this] { Form->Grid1->Handle()->setFocus(Qt::TabFocusReason); },
        [this] { Form->Sheet0->SetCaption("Longer first"); },
        [this] { Form->Sheet0->SetCaption("First"); },
        [tabs] {
            QPalette dark;
            dark.setColor(QPalette::WindowText, Qt::darkRed);
            tabs->setPalette(dark);
        },
        [tabs] { tabs->setPalette(QPalette()); },
    };
    window->activateWindow();
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < states.size(); ++i) {
            states[i]();
            // Three times: drawn, kept, copied.
            for (int time = 0; time < 3; ++time) {
                tabs->update();
                QApplication::processEvents();
                EXPECT_EQ(OnScreen(window, place).convertToFormat(QImage::Format_RGB32),
                          tabs->grab(row).toImage().convertToFormat(QImage::Format_RGB32))
                    << "state " << i << " round " << round << " time " << time;
            }
        }
}

// The page frame on the screen is the frame a painter draws (a grab draws the
// control afresh) in any palette; a see-through colour is laid over what lies
// beneath, as a painter lays it.
TEST_F(TestFormFixture, APageFrameOnTheScreenIsTheFrameAPainterDraws)
{
    ShowAndSettle();
    QWidget* tabs = Form->Pages->Handle();
    QWidget* window = Form->Handle();
    const QRect place(tabs->mapTo(window, QPoint()), tabs->size());
    const auto screen = [window, place] { return OnScreen(window, place).convertToFormat(QImage::Format_RGB32); };
    QPalette bright;
    bright.setColor(QPalette::Light, Qt::yellow);
    bright.setColor(QPalette::Shadow, Qt::darkBlue);
    bright.setColor(QPalette::Midlight, Qt::cyan);
    bright.setColor(QPalette::Dark, Qt::darkGreen);
    for (const QPalette& palette : {QPalette(), bright}) {
        tabs->setPalette(palette);
        QApplication::processEvents();
        EXPECT_EQ(screen(), tabs->grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
    // The inner ring's shaded bottom line, under which the form's face shows.
    QPalette faint = bright;
    const QColor seeThrough(200, 0, 0, 100);
    faint.setColor(QPalette::Dark, seeThrough);
    tabs->setPalette(faint);
    QApplication::processEvents();
    QImage blended(1, 1, QImage::Format_RGB32);
    blended.fill(window->palette().window().color());
    QPainter(&blended).fillRect(blended.rect(), seeThrough);
    EXPECT_EQ(QColor(screen().pixel(tabs->width() / 2, tabs->height() - 2)).name(), QColor(blended.pixel(0, 0)).name());
}

TEST_F(TestFormFixture, PagesFillTheFrameAndFollowThePageControlsSize)
{
    const QRect area = Form->Pages->DisplayRect();
    EXPECT_GT(area.top(), Form->Pages->TabRect(1).bottom());
    for (const TTabSheet* sheet : {Form->Sheet0, Form->Sheet1})
        EXPECT_EQ(QRect(sheet->Left(), sheet->Top(), sheet->Width(), sheet->Height()), area);
    Form->Pages->SetBounds(8, 32, 280, 170);
    EXPECT_EQ(Form->Sheet0->Width(), area.width() - 20);
    EXPECT_EQ(Form->Sheet1->Height(), area.height() + 20);
}

// A label painted again in a look it drew before over the same colour is
// copied from what it drew: on the screen it must be what the form draws of
// it afresh (a grab), in each state, twice round.
TEST_F(TestFormFixture, ALabelShownAgainLooksAsItDrawsItself)
{
    Form->Pages->SetActivePageIndex(1);
    auto* onPage = new TLabel(Form.get());
    onPage->SetParent(Form->Sheet1);
    onPage->SetBounds(8, 70, 40, 13);
    ShowAndSettle();
    TLabel& label = *onPage;
    QWidget* window = Form->Handle();
    QWidget* client = Form->Sheet1->ClientWidget();
    const std::vector<std::function<void()>> states = {
        [&label] { label.SetCaption("Name:"); },
        [&label] { label.SetCaption("Surname:"); },
        [&label] { label.SetEnabled(false); },
        [&label] { label.SetEnabled(true); },
        [this] { Form->SetColor(clWindow); },
        [this] { Form->SetColor(clBtnFace); },
        // What lies beneath changes, the label's own colours do not.
        [client] {
            QPalette own = client->palette();
            own.setColor(QPalette::Window, own.color(QPalette::Window));
            client->setPalette(own);
        },
        [this] { Form->SetColor(clWindow); },
        [this] { Form->SetColor(clBtnFace); },
        [client] { client->setPalette(QPalette()); },
        [window] {
            QPalette ink = window->palette();
            ink.setColor(QPalette::WindowText, Qt::darkGreen);
            window->setPalette(ink);
        },
        [window] {
            QPalette ink = window->palette();
            ink.setColor(QPalette::WindowText, QColor(0, 0, 0));
            window->setPalette(ink);
        },
    };
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < states.size(); ++i) {
            states[i]();
            const QRect place(client->mapTo(window, QPoint(label.Left(), label.Top())), QSize(label.Width(), label.Height()));
            // Three times: drawn, kept, copied.
            for (int time = 0; time < 3; ++time) {
                window->update(place);
                QApplication::processEvents();
                EXPECT_EQ(OnScreen(window, place).convertToFormat(QImage::Format_RGB32),
                          window->grab(place).toImage().convertToFormat(QImage::Format_RGB32))
                    << "state " << i << " round " << round << " time " << time;
            }
        }
}

TEST_F(TestFormFixture, ALabelIsDrawnByItsParentAndRedrawnWhenItsCaptionChanges)
{
    ShowAndSettle();
    EXPECT_EQ(Form->Label1->Handle(), nullptr);
    const QRect bounds(Form->Label1->Left(), Form->Label1->Top(), Form->Label1->Width(), Form->Label1->Height());
    const auto inked = [&] {
        const QImage shown = Shown(Form->Handle()).copy(bounds);
        int dark = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) dark += qGray(shown.pixel(x, y)) < 100;
        return dark;
    };
    const int name = inked();
    EXPECT_GT(name, 0);
    // AutoSize: the label takes its text's width.
    Form->Label1->SetCaption("Name and surname:");
    EXPECT_GT(Form->Label1->Width(), bounds.width());
    Form->Label1->SetCaption(String());
    EXPECT_EQ(Form->Label1->Width(), 0);
    Form->Label1->SetCaption("Name:");
    Form->Label1->SetVisible(false);
    EXPECT_EQ(inked(), 0);
    Form->Label1->SetVisible(true);
    EXPECT_EQ(inked(), name);
}

// The names of the controls the focus chain reaches by Tab, from the first.
QStringList TabbedNames(const TComponent& root, const char* first)
{
    QWidget* start = CheckedCast<TControl>(root.FindComponent(first))->Handle();
    QStringList tabbed;
    QWidget* w = start;
    do {
        if (w->focusPolicy() & Qt::TabFocus)
            if (const TControl* control = ControlOfWidget(w)) tabbed << control->Name();
        w = w->nextInFocusChain();
    } while (w != start);
    return tabbed;
}

TEST(TabOrder, AReadFormTabsInItsStoredOrderNotInTheOrderOfTheText)
{
    const TOwned<TComponent> root = ReadRootComponent("object F: TForm\n"
                                                      "  object Last: TButton\n    TabOrder = 2\n  end\n"
                                                      "  object First: TEdit\n    TabOrder = 0\n  end\n"
                                                      "  object Middle: TButton\n    TabOrder = 1\n  end\n"
                                                      "end\n",
                                                      "tab order");
    EXPECT_EQ(TabbedNames(*root, "First"), QStringList({"First", "Middle", "Last"}));
}

// As the platform orders them: a parent's children right after the parent,
// before the parent's later siblings, at any depth.
TEST(TabOrder, ANestedParentsChildrenComeRightAfterIt)
{
    const TOwned<TComponent> root = ReadRootComponent(
        "object F: TForm\n"
        "  object After: TButton\n    TabOrder = 2\n  end\n"
        "  object Pages: TPageControl\n    TabOrder = 1\n"
        "    object Sheet: TTabSheet\n"
        "      object Second: TEdit\n        TabOrder = 1\n      end\n"
        "      object Inner: TPageControl\n        TabOrder = 2\n"
        "        object InnerSheet: TTabSheet\n"
        "          object Deepest: TEdit\n            TabOrder = 0\n          end\n"
        "        end\n"
        "      end\n"
        "      object First: TEdit\n        TabOrder = 0\n      end\n"
        "    end\n"
        "  end\n"
        "  object Before: TButton\n    TabOrder = 0\n  end\n"
        "end\n",
        "nested tab order");
    EXPECT_EQ(TabbedNames(*root, "Before"),
              QStringList({"Before", "Pages", "First", "Second", "Inner", "Deepest", "After"}));
}

// Labels painted by their parent are drawn at the device's resolution.
TEST_F(TestFormFixture, ALabelOnATwiceScaledPictureIsSharperThanDoubled)
{
    const QSize size(Form->Label1->Width(), Form->Label1->Height());
    const auto paint = [this](QPainter& painter) { Form->Label1->Paint(painter, *Form->Label1->Parent()->ClientWidget()); };
    const QImage sharp = RenderAt(2, size, paint), plain = RenderAt(1, size, paint);
    EXPECT_NE(sharp, Doubled(plain));
    EXPECT_GT(LonePixels(sharp), 10);
}

TEST_F(TestFormFixture, AnEditShowsTheFormsFontUnshapedAsThePlatformDrawsText)
{
    const QFont font = Form->Edit1->Handle()->font();
    EXPECT_EQ(font.pixelSize(), 11);
    EXPECT_EQ(font.family(), Form->Handle()->font().family());
    EXPECT_TRUE(font.styleStrategy() & QFont::PreferNoShaping);
}
