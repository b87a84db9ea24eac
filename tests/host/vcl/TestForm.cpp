/*
 * Publishes the form's controls and handlers under their source names, and gives the handlers
 * bodies that count calls, store arguments or draw a little. Construction goes through
 * InitInheritedComponent, which needs the published names to tie a stored layout to these members.
 * After that the handlers run on events, and they talk to a test only through the form's public
 * members.
 */
#include "tests/host/vcl/TestForm.h"

namespace {
void PublishTestForm(TMetaClass& meta)
{
    using C = TTestForm;
    // The loop variable is a copy of each list entry, which is why it may be moved into the class
    // data.
    for (TFieldInfo f : {PublishedField("Label1", &C::Label1), PublishedField("Edit1", &C::Edit1),
                         PublishedField("Pages", &C::Pages), PublishedField("Sheet0", &C::Sheet0),
                         PublishedField("Sheet1", &C::Sheet1), PublishedField("Track1", &C::Track1),
                         PublishedField("Box1", &C::Box1), PublishedField("Grid1", &C::Grid1),
                         PublishedField("Status", &C::Status), PublishedField("ButtonOK", &C::ButtonOK),
                         PublishedField("ButtonCancel", &C::ButtonCancel)})
        meta.Publish(std::move(f));
    meta.Publish(PublishedMethod("FormCreate", &C::FormCreate));
    meta.Publish(PublishedMethod("FormDestroy", &C::FormDestroy));
    meta.Publish(PublishedMethod("FormMouseMove", &C::FormMouseMove));
    meta.Publish(PublishedMethod("Edit1Change", &C::Edit1Change));
    meta.Publish(PublishedMethod("Track1Change", &C::Track1Change));
    meta.Publish(PublishedMethod("Box1Paint", &C::Box1Paint));
    meta.Publish(PublishedMethod("Box1MouseDown", &C::Box1MouseDown));
    meta.Publish(PublishedMethod("Grid1DrawCell", &C::Grid1DrawCell));
    meta.Publish(PublishedMethod("Grid1SelectCell", &C::Grid1SelectCell));
    meta.Publish(PublishedMethod("ButtonCancelClick", &C::ButtonCancelClick));
}
} // namespace

ZYRPLAN_IMPLEMENT_CLASS(TTestForm, TForm, &PublishTestForm)

TTestForm::TTestForm(TComponent* owner) : TForm(owner) { InitInheritedComponent(); }

void TTestForm::FormCreate(TObject*)
{
    ++Creates;
    // Three fields stand for the rest: the flag is true only if all three were already set when
    // this handler ran.
    FieldsSetAtCreate = Edit1 && Grid1 && ButtonCancel;
}

void TTestForm::FormDestroy(TObject*)
{
    // The count lives outside the form, so it can still be read once the form is gone. A null
    // pointer means nobody is counting.
    if (DestroyCount) ++*DestroyCount;
}

void TTestForm::FormMouseMove(TObject*, TShiftState, int, int) { ++FormMoves; }

void TTestForm::Edit1Change(TObject*)
{
    // The text is stored before the possible throw, so a refused edit still shows up in EditTexts.
    EditTexts.push_back(Edit1->Text());
    if (EditRaises) throw EConvertError("the edit refuses " + Edit1->Text());
}

void TTestForm::Track1Change(TObject*) { TrackPositions.push_back(Track1->Position()); }

void TTestForm::Box1Paint(TObject*)
{
    ++Paints;
    Box1->Canvas()->Brush.Color = clRed;
    Box1->Canvas()->FillRect({0, 0, Box1->Width(), Box1->Height()});
}

void TTestForm::Box1MouseDown(TObject*, TMouseButton Button, TShiftState, int, int) { BoxPresses.push_back(Button); }

void TTestForm::Grid1DrawCell(TObject*, int ACol, int ARow, TRect Rect, TGridDrawState)
{
    TCanvas* canvas = Grid1->Canvas();
    // Every pixel is compared before anything is drawn here. The flag only ever goes to false, so
    // one stale pixel in any cell is remembered for the rest of the form's life.
    for (int y = Rect.Top; y < Rect.Bottom; ++y)
        for (int x = Rect.Left; x < Rect.Right; ++x)
            if (canvas->Pixels(x, y) != ColorToRGB(clWindow)) EveryCellClearedBeforeDrawing = false;
    DrawnCells.emplace_back(ACol, ARow);
    // Leave ink behind, which the next paint must clear.
    canvas->Brush.Color = clBlue;
    canvas->FillRect({Rect.Left, Rect.Top, Rect.Left + 5, Rect.Top + 5});
}

void TTestForm::Grid1SelectCell(TObject*, int ACol, int ARow, bool& CanSelect)
{
    SelectAsked.emplace_back(ACol, ARow);
    // For other columns CanSelect keeps the value the caller passed in. The request is recorded
    // either way.
    if (ACol == RefusedCol) CanSelect = false;
}

void TTestForm::ButtonCancelClick(TObject*) { ++CancelClicks; }
