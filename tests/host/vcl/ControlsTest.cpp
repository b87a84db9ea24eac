#include "tests/host/vcl/TestForm.h"

#include "host/vcl/Application.h"

#include <QApplication>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

namespace {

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

TEST_F(TestFormFixture, StatusBarShowsItsSimpleText)
{
    Form->Status->SetSimpleText("clWebRed");
    EXPECT_EQ(Form->Status->SimpleText(), "clWebRed");
}

} // namespace
