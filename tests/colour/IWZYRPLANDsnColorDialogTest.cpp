/*
 * Drives the colour dialog by mouse, keys and direct calls, and checks what its controls show and
 * paint. Channels() gives six texts: hue, saturation and brightness in steps of 1/200, then red,
 * green and blue from 0 to 255. In the picker field the cross stands at x = hue + 1 and y = 200 -
 * saturation, so (120, 60) means hue 119 and saturation 140. The dialog keeps the picked colour,
 * shown by the channels and the swatch, apart from the selected identifier, shown by the label and
 * the preview, and several tests check which action moves which.
 */
#include "tests/colour/ColorDialogFixture.h"

#include "host/iwcolor/IWColor.h"

#include <QScreen>
#include <QSlider>

namespace {

using namespace IWZYRPLANColorModel;

// Odd entries are null strings and even ones hold a colour text, so an entry that was shifted,
// filled in or dropped shows up.
String EntryOf(int i) { return i % 2 ? QString() : CustomColorText(i); }

TEST_F(ColorDialog, PadsTheCustomListToTheGridWithoutTouchingItsEntries)
{
    // The grid has 2 rows of 14 cells, so these are an empty list, a partly filled one, an exact
    // fit and one that is too long, which must stay at 30.
    for (int count : {0, 5, 28, 30}) {
        TStringList list;
        for (int i = 0; i < count; ++i) list.Add(EntryOf(i));
        Form = NewForm<TIWZYRPLANColorForm>(Application, &list);
        // The list is read only after the form is gone, so the padding has to be in the caller's
        // own list.
        Form.reset();
        ASSERT_EQ(list.Count(), std::max(count, 28)) << count;
        for (int i = 0; i < list.Count(); ++i)
            EXPECT_EQ(list.Strings(i), i < count ? EntryOf(i) : String()) << count << ":" << i;
    }
}

TEST_F(ColorDialog, WithoutAListShowsTwentyEightFreeCustomCells)
{
    Open();
    Form->GridCustomColors->Repaint();
    TCanvas* canvas = Form->GridCustomColors->Canvas();
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 14; ++col) {
            const TRect r = Form->GridCustomColors->CellRect(col, row);
            EXPECT_EQ(canvas->Pixels(r.Left + 1, r.Top), clWhite);
            // Three pixels in from either upper corner lies a diagonal of the black cross that
            // marks a free cell.
            EXPECT_EQ(canvas->Pixels(r.Left + 3, r.Top + 3), clBlack) << col << "," << row;
            EXPECT_EQ(canvas->Pixels(r.Right - 3, r.Top + 3), clBlack) << col << "," << row;
        }
    }
}

TEST_F(ColorDialog, StartsGreyAtBrightness150WithTheCrossAtTheBottomLeft)
{
    Open();
    // Brightness 150 of 200 steps gives 0.75 * 255 = 191.25, shown as 191, which is 0xBF in each
    // byte of the swatch.
    EXPECT_EQ(Channels(), QStringList({"0", "0", "150", "191", "191", "191"}));
    EXPECT_EQ(Form->TrackBright->Min(), 0);
    EXPECT_EQ(Form->TrackBright->Max(), 199);
    EXPECT_EQ(Form->TrackBright->Position(), 150);
    EXPECT_EQ(Swatch(), 0xBFBFBF);
    // The swatch fill leaves its last column and row alone.
    EXPECT_NE(Form->PaintBoxPickedColor->Canvas()->Pixels(24, 24), 0xBFBFBF);
    EXPECT_EQ(Form->PageControl1->ActivePageIndex(), 2);
    EXPECT_EQ(Form->PaintBoxColor->Width(), 202);
    EXPECT_EQ(Picker(), ExpectedPicker(1, 200));
    // Before any selection the preview stays unpainted.
    EXPECT_EQ(Preview(), ColorToRGB(clBtnFace));
}

TEST_F(ColorDialog, APressPicksTheColourUnderItAndMovesTheCross)
{
    Open();
    PressPicker(1, 1);
    // The top row inside the frame is saturation 199, not 200, so green and blue keep 191.25 /
    // 200, about 0.96, shown as 1.
    EXPECT_EQ(Channels(), QStringList({"0", "199", "150", "191", "1", "1"}));
    EXPECT_EQ(Swatch(), ColorOf(191, 1, 1));
    EXPECT_EQ(Picker(), ExpectedPicker(1, 1));
    // Dragging keeps following the pointer inside the field.
    QTest::mouseMove(Form->PaintBoxColor->Handle(), QPoint(100, 50));
    QTest::mousePress(Form->PaintBoxColor->Handle(), Qt::LeftButton, {}, QPoint(100, 50));
    // A move names no changed button and reports the held one separately, which is what makes it a
    // drag. sendEvent delivers it before the texts are read.
    QMouseEvent drag(QEvent::MouseMove, QPointF(120, 60), QPointF(120, 60), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(Form->PaintBoxColor->Handle(), &drag);
    EXPECT_EQ(Form->EditHue->Text(), "119");
    EXPECT_EQ(Form->EditSat->Text(), "140");
    EXPECT_EQ(Picker(), ExpectedPicker(120, 60));
}

// The screen shows the field's picture after every kind of drag step: short
// ones, whose old and new crosses repaint together, and long jumps; each at
// once, before the event loop turns again.
TEST_F(ColorDialog, TheScreenShowsTheFieldAsItIsAfterShortAndLongDragSteps)
{
    Open();
    QWidget* field = Form->PaintBoxColor->Handle();
    QTest::mousePress(field, Qt::LeftButton, {}, QPoint(10, 10));
    for (const QPoint at : {QPoint(14, 12), QPoint(20, 19), QPoint(190, 180), QPoint(185, 30), QPoint(12, 190),
                            QPoint(100, 100), QPoint(103, 99)}) {
        QMouseEvent drag(QEvent::MouseMove, QPointF(at), QPointF(field->mapToGlobal(at)), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(field, &drag);
        const QWidget* window = field->window();
        // Reads the pixels on the screen, not the control's own picture, so a missed or late
        // repaint shows.
        const QImage screen = window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(screen.copy(QRect(field->mapTo(window, QPoint()), field->size())), Picker())
            << "after the step to " << at.x() << "," << at.y();
    }
    QTest::mouseRelease(field, Qt::LeftButton, {}, QPoint(103, 99));
}

TEST_F(ColorDialog, PressesOnTheFrameOtherButtonsAndPlainMovesChangeNothing)
{
    Open();
    const QStringList before = Channels();
    // One point on each side of the frame: x or y is 0 or 201, while the colours run from 1 to
    // 200.
    for (QPoint p : {QPoint(0, 5), QPoint(201, 5), QPoint(5, 0), QPoint(5, 201)}) PressPicker(p.x(), p.y());
    PressPicker(50, 50, Qt::RightButton);
    QTest::mouseMove(Form->PaintBoxColor->Handle(), QPoint(60, 60));
    EXPECT_EQ(Channels(), before);
    EXPECT_EQ(Picker(), ExpectedPicker(1, 200));
}

// Presses, channel edits and saturation or brightness edits alternate because each reaches the
// cross by another route; one that failed to erase the old cross would leave two.
TEST_F(ColorDialog, AfterDragsTypingAndRepaintsTheFieldShowsExactlyOneCross)
{
    Open();
    PressPicker(40, 40);
    Form->editRed->SetText("10");
    Form->EditSat->SetText("120");
    PressPicker(150, 20);
    Form->editBlue->SetText("200");
    Form->EditBright->SetText("30");
    Form->PaintBoxColor->Repaint();
    Form->editGreen->SetText("77");
    const int hue = Form->EditHue->Text().toInt(), sat = Form->EditSat->Text().toInt();
    EXPECT_EQ(Picker(), ExpectedPicker(HueToX(hue), SatToY(sat)));
}

TEST_F(ColorDialog, ShowingThePickerPageAgainPaintsTheFieldWithOneCross)
{
    Open();
    PressPicker(40, 40);
    const int hue = Form->EditHue->Text().toInt(), sat = Form->EditSat->Text().toInt();
    Form->PageControl1->SetActivePageIndex(0);
    // The events are processed while the other page is up, so the picker page is really hidden
    // before it has to be painted anew.
    QApplication::processEvents();
    Form->PageControl1->SetActivePageIndex(2);
    QApplication::processEvents();
    EXPECT_EQ(Picker(), ExpectedPicker(HueToX(hue), SatToY(sat)));
}

TEST_F(ColorDialog, TheCurrentCellOfAFocusedGridIsMarked)
{
    Open();
    const TRect cell = Form->GridCustomColors->CellRect(0, 0);
    const TRect next = Form->GridCustomColors->CellRect(1, 0);
    const auto pixel = [&](int x, int y) { return Form->GridCustomColors->Picture().pixel(x, y) & 0xFFFFFF; };
    const auto corner = [&] { return pixel(cell.Left, cell.Top); };
    const QRgb unfocused = corner();
    Form->GridCustomColors->Handle()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Form->GridCustomColors->Handle()->hasFocus());
    QApplication::processEvents();
    // The mark inverts the pixels beneath it, so a white corner turns black, and it must be gone
    // again once the arrow key has moved on.
    EXPECT_EQ(corner(), unfocused ^ 0xFFFFFF);
    // The arrows move the mark, as a click would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QApplication::processEvents();
    EXPECT_EQ(Form->GridCustomColors->Col(), 1);
    EXPECT_EQ(corner(), unfocused);
    EXPECT_EQ(pixel(next.Left, next.Top), unfocused ^ 0xFFFFFF);
}

struct Typed {
    const char* Edit;
    const char* Text;
    const char* Shown;
};

TEST_F(ColorDialog, TypedValuesAreTakenOrQuietlyPutBack)
{
    Open();
    // The rows run in order on one open form and lean on each other: a refused text brings back
    // the last good value, so red shows 255 after "256" because an earlier row typed 255. Accepted
    // hexadecimal is rewritten in decimal, "$10" as 16, and an empty text is left standing.
    const Typed cases[] = {
        {"EditHue", "199", "199"}, {"EditHue", "200", "199"}, {"EditSat", "-1", "0"},  {"editRed", "255", "255"},
        {"editRed", "256", "255"}, {"editRed", "-1", "255"},  {"editRed", "a", "255"}, {"editRed", "$FF", "255"},
        {"editGreen", "$10", "16"}, {"editGreen", "99999999999", "16"}, {"EditBright", "", ""},
        {"EditBright", "42", "42"},
    };
    for (const Typed& c : cases) {
        auto* edit = CheckedCast<TEdit>(Form->FindComponent(c.Edit));
        edit->SetText(c.Text);
        EXPECT_EQ(edit->Text(), c.Shown) << c.Edit << " " << c.Text;
    }
    EXPECT_TRUE(Errors.empty());
}

TEST_F(ColorDialog, ClearingAnEditChangesNothingUntilAValueIsTyped)
{
    Open();
    Form->editRed->SetText("");
    // An empty red counts as no value yet, so the hue, saturation, brightness and swatch keep the
    // last colour.
    EXPECT_EQ(Channels(), QStringList({"0", "0", "150", "", "191", "191"}));
    EXPECT_EQ(Swatch(), 0xBFBFBF);
    Form->editRed->SetText("16");
    Form->editGreen->SetText("15");
    // Brightness follows the largest channel: 16 * 200 / 255 is about 12.55, shown as 13.
    Form->editBlue->SetText("15");
    // Saturation exactly 1/16: 12.5 goes to the even 12.
    EXPECT_EQ(Channels(), QStringList({"0", "12", "13", "16", "15", "15"}));
    EXPECT_EQ(Swatch(), ColorOf(16, 15, 15));
}

TEST_F(ColorDialog, PureRedFromTheChannelsGivesStepsOfTwoHundredAndTheCrossOnTheFrame)
{
    Open();
    // Saturation and brightness both come to the full 200 steps. The track bar ends at 199 and
    // stops there, while the cross goes to y = 200 - 200 = 0.
    Form->editGreen->SetText("0");
    Form->editBlue->SetText("0");
    Form->editRed->SetText("255");
    EXPECT_EQ(Channels(), QStringList({"0", "200", "200", "255", "0", "0"}));
    EXPECT_EQ(Form->TrackBright->Position(), 199);
    EXPECT_EQ(Picker(), ExpectedPicker(1, 0));
}

TEST_F(ColorDialog, BrightnessMovesTheSwatchButNeitherTheFieldNorTheCross)
{
    Open();
    PressPicker(60, 100);
    const QImage field = Picker();
    Form->EditBright->SetText("199");
    EXPECT_EQ(Picker(), field);
    EXPECT_EQ(Form->TrackBright->Position(), 199);
    // The field has not changed with the brightness, so the swatch at 199 must now be lighter than
    // the field at the pressed point.
    const TColor underCross = Form->PaintBoxColor->Canvas()->Pixels(60, 100);
    EXPECT_GT(RedOf(Swatch()) + GreenOf(Swatch()) + BlueOf(Swatch()),
              RedOf(underCross) + GreenOf(underCross) + BlueOf(underCross));
    Form->TrackBright->Slider()->setValue(20);
    EXPECT_EQ(Form->EditBright->Text(), "20");
    EXPECT_EQ(Picker(), field);
}

TEST_F(ColorDialog, HueStepTwoHundredCountsAsRedWhenTheTrackBarMoves)
{
    Open();
    // A blue of 1 puts the hue just short of a full turn, at about 199.9 of 200 steps, which
    // rounds to 200.
    Form->editRed->SetText("255");
    Form->editGreen->SetText("0");
    Form->editBlue->SetText("1");
    EXPECT_EQ(Form->EditHue->Text(), "200");
    Form->TrackBright->Slider()->setValue(100);
    // Hue 200 stays in the edit but is computed as hue 0. Brightness 100 gives 127.5, shown as
    // 128, and full saturation leaves the others at 0, so the blue of 1 is lost.
    EXPECT_EQ(Channels(), QStringList({"200", "200", "100", "128", "0", "0"}));
    EXPECT_EQ(Swatch(), ColorOf(128, 0, 0));
}

TEST_F(ColorDialog, WebGridShowsTheTableNamesTheHoveredCellAndSelectsIt)
{
    Open();
    Form->PageControl1->SetActivePageIndex(0);
    TDrawGrid& grid = *Form->WebColorsGrid;
    grid.Repaint();
    const auto centre = [&grid](int col, int row) {
        const TRect r = grid.CellRect(col, row);
        return grid.Canvas()->Pixels((r.Left + r.Right) / 2 - 3, r.Top + 2);
    };
    EXPECT_EQ(centre(0, 0), IWColors[0].Value);
    // Cells run row by row, 12 to a row: (10, 11) is entry 11 * 12 + 10 = 142. The last cell,
    // number 143, is past the table and gets a cross.
    EXPECT_EQ(centre(0, 1), IWColors[12].Value);
    EXPECT_EQ(centre(10, 11), IWColors[142].Value);
    const TRect last = grid.CellRect(11, 11);
    EXPECT_EQ(grid.Canvas()->Pixels(last.Left + 5, last.Top + 5), clBlack);
    EXPECT_EQ(grid.Canvas()->Pixels(last.Left + 5, last.Top + 8), ColorToRGB(clWindow));

    Form->WebColorsGridMouseMove(&grid, 0, 30, 3);
    EXPECT_EQ(Form->StatusBar1->SimpleText(), IWColors[1].Name);
    Form->WebColorsGridMouseMove(&grid, 0, last.Left + 2, last.Top + 2);
    EXPECT_EQ(Form->StatusBar1->SimpleText(), "");
    // The name is put back first, so that the empty text proves that the second move cleared it.
    Form->WebColorsGridMouseMove(&grid, 0, 30, 3);
    Form->WebColorsGridMouseMove(&grid, 0, 5, 400);
    EXPECT_EQ(Form->StatusBar1->SimpleText(), "");

    const QStringList channels = Channels();
    QTest::mouseClick(grid.Handle(), Qt::LeftButton, {}, QPoint(last.Left + 2, last.Top + 2));
    EXPECT_EQ(Form->SelectedIdentifier(), "");
    QTest::mouseClick(grid.Handle(), Qt::LeftButton, {}, QPoint(26, 2));
    EXPECT_EQ(Form->SelectedIdentifier(), IWColors[1].Name);
    EXPECT_EQ(Form->LabelIdent->Caption(), QStringLiteral("Identifier: ") + IWColors[1].Name);
    EXPECT_EQ(Preview(), IWColors[1].Value);
    EXPECT_EQ(Channels(), channels);
    EXPECT_EQ(Form->PageControl1->ActivePageIndex(), 0);
}

TEST_F(ColorDialog, SystemGridCrossesTheCellsPastTheHostsNames)
{
    Open();
    QStringList names;
    GetColorValues([&names](const String& s) { names << s; });
    // The grid has 9 * 6 = 54 cells, and at least one must stay free for the crosses and for the
    // cell looked up as beyond.
    ASSERT_LT(names.size(), 54);
    TDrawGrid& grid = *Form->SysColorsGrid;
    grid.Repaint();
    for (int i = 0; i < 54; ++i) {
        const TRect r = grid.CellRect(i % 9, i / 9);
        const TColor corner = grid.Canvas()->Pixels(r.Left + 2, r.Top + 2);
        if (i < names.size()) {
            int32_t color = 0;
            IdentToColor(names[i], color);
            // A system colour constant is not an RGB value: ColorToRGB resolves it, and the mask
            // keeps the three colour bytes.
            EXPECT_EQ(corner, ColorToRGB(color) & 0xFFFFFF) << names[i].toStdString();
        } else {
            EXPECT_EQ(corner, clBlack) << i;
        }
    }
    const TRect beyond = grid.CellRect(names.size() % 9, names.size() / 9);
    Form->SysColorsGridMouseMove(&grid, 0, beyond.Left + 3, beyond.Top + 3);
    EXPECT_EQ(Form->StatusBar1->SimpleText(), "");
    bool may = true;
    Form->SysColorsGridSelectCell(&grid, 4, 0, may);
    EXPECT_EQ(Form->SelectedIdentifier(), names[4]);
    EXPECT_EQ(Form->StatusBar1->SimpleText(), "");
}

TEST_F(ColorDialog, AddStoresThePickedColourInTheCurrentCustomCell)
{
    TStringList custom;
    Open(&custom);
    // Sets the identifier apart from the picked colour: Add must store the red typed next and
    // leave navy selected.
    Form->SetSelectedIdentifier("clWebNavy");
    Form->editRed->SetText("255");
    Form->editGreen->SetText("0");
    Form->editBlue->SetText("0");
    ASSERT_TRUE(Form->GridCustomColors->SelectCell(3, 1));
    Form->ButtonAdd->Click();
    EXPECT_EQ(custom.Count(), 28);
    // Cell (3, 1) is entry 1 * 14 + 3 = 17. The text runs blue, green, red from the high byte
    // down, so red is the FF at the end.
    EXPECT_EQ(custom.Strings(17), "$000000FF");
    const TRect cell = Form->GridCustomColors->CellRect(3, 1);
    EXPECT_EQ(Form->GridCustomColors->Canvas()->Pixels(cell.Left + 12, cell.Top + 5), clRed);
    EXPECT_EQ(Form->SelectedIdentifier(), "clWebNavy");
    EXPECT_EQ(Preview(), RGB(0, 0, 128));
}

TEST_F(ColorDialog, SelectingACustomCellLoadsItsColourAndAnEmptyOneOnlyMovesTheCell)
{
    TStringList custom;
    custom.Add("$0000FF00");
    Open(&custom);
    Form->PageControl1->SetActivePageIndex(0);
    ASSERT_TRUE(Form->GridCustomColors->SelectCell(0, 0));
    EXPECT_EQ(Form->LabelIdent->Caption(), "Identifier: $0000FF00");
    EXPECT_EQ(Form->PageControl1->ActivePageIndex(), 2);
    EXPECT_EQ(Channels().mid(3), QStringList({"0", "255", "0"}));
    EXPECT_EQ(Swatch(), clLime);
    EXPECT_EQ(Preview(), clLime);

    // Entry 14 + 5 = 19 is empty, so only the current cell moves, and Add then writes the still
    // picked lime there.
    ASSERT_TRUE(Form->GridCustomColors->SelectCell(5, 1));
    EXPECT_EQ(Form->SelectedIdentifier(), "$0000FF00");
    Form->ButtonAdd->Click();
    EXPECT_EQ(custom.Strings(19), "$0000FF00");
}

TEST_F(ColorDialog, SelectedIdentifierResolvesNamesIntegersAndRefusesGarbage)
{
    Open();
    Form->PageControl1->SetActivePageIndex(1);
    Form->SetSelectedIdentifier("clWebOrange");
    EXPECT_EQ(Preview(), RGB(255, 165, 0));
    // A name leaves the page and the channels alone; the integer below loads the channels and
    // turns to the picker page.
    EXPECT_EQ(Form->PageControl1->ActivePageIndex(), 1);
    EXPECT_EQ(Channels(), QStringList({"0", "0", "150", "191", "191", "191"}));

    Form->SetSelectedIdentifier("255");
    EXPECT_EQ(Form->PageControl1->ActivePageIndex(), 2);
    EXPECT_EQ(Channels().mid(3), QStringList({"255", "0", "0"}));

    // The top byte reaches the preview only, which paints system colour 0.
    Form->SetSelectedIdentifier("$FF00FF00");
    EXPECT_EQ(Channels().mid(3), QStringList({"0", "255", "0"}));
    EXPECT_EQ(Swatch(), clLime);
    const TColor systemColour = ColorToRGB(int32_t(0xFF00FF00));
    EXPECT_NE(systemColour, clLime);
    EXPECT_EQ(Preview(), systemColour);

    EXPECT_THROW(Form->SetSelectedIdentifier("greenish"), EConvertError);
    // The label already shows the refused text, while the preview and the channels keep the colour
    // from before the error.
    EXPECT_EQ(Form->LabelIdent->Caption(), "Identifier: greenish");
    EXPECT_EQ(Preview(), systemColour);
    EXPECT_EQ(Channels().mid(3), QStringList({"0", "255", "0"}));
}

TEST_F(ColorDialog, FormMoveClearsTheStatusText)
{
    Open();
    Form->StatusBar1->SetSimpleText("clWebRed");
    QTest::mouseMove(Form->Handle(), QPoint(200, 352));
    EXPECT_EQ(Form->StatusBar1->SimpleText(), "");
}

TEST_F(ColorDialog, EnterConfirmsAndEscapeCancels)
{
    Form = NewForm<TIWZYRPLANColorForm>(Application, nullptr);
    // ShowModal returns only once the dialog is closed, so the key press has to be queued
    // beforehand. The results 1 and 2 are the VCL's mrOk and mrCancel.
    PushModalScript([](TForm& f) { QTest::keyClick(f.Handle(), Qt::Key_Return); });
    EXPECT_EQ(Form->ShowModal(), 1);
    PushModalScript([](TForm& f) { QTest::keyClick(f.Handle(), Qt::Key_Escape); });
    EXPECT_EQ(Form->ShowModal(), 2);
    EXPECT_EQ(Form->Caption(), "TIWColor Editor");
    EXPECT_EQ(Form->ClientWidth(), 385);
    EXPECT_EQ(Form->ClientHeight(), 453);
}

} // namespace
