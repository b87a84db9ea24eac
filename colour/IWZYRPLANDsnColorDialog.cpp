/*
 * Runs the colour dialog, which keeps two separate states: the selection, a text identifier with
 * its colour, and the picked colour, held both as hue, saturation and brightness and as red, green
 * and blue. Grid clicks write the selection; the picture, the track bar and the numeric edits
 * write the picked colour, and CalcPickedColor derives one set of components from the other. An
 * integer selection is also copied into the picker, while a picked colour reaches the selection by
 * way of a custom cell: ButtonAddClick stores it there and selecting that cell reads it back.
 * Setters write to controls under a shared guard flag, which the change handlers test to ignore
 * the dialog's own updates.
 */
#include "colour/IWZYRPLANDsnColorDialog.h"

#include "colour/IWZYRPLANColorModel.h"
#include "colour/PickerFieldTable.h"
#include "host/iwcolor/IWColor.h"

#include <QImage>

namespace IWZYRPLANDsnColorDialog {

using namespace IWZYRPLANColorModel;

TIWZYRPLANColorForm* IWColorForm = nullptr;

namespace {

// The picker field never depends on the dialog's state: the pixels worked
// out at build time are the picture, copied on each paint.
const QImage& PickerField()
{
    // The image wraps the table without copying it, which works because the table has static
    // storage and outlives it. The explicit row length is four bytes for each hue step.
    static const QImage field(reinterpret_cast<const uchar*>(PickerFieldPixels), HueRange, SatRange,
                              HueRange * int(sizeof(uint32_t)), QImage::Format_RGB32);
    return field;
}

// Sets the guard for a setter's writes and puts back what it found, also
// when a write fails.
class TInternalCommand {
public:
    // The old value is saved before the flag is set, so a nested guard puts back true and the
    // outer one stays in force until it ends.
    explicit TInternalCommand(bool& guard) : FGuard(guard), FWas(guard) { FGuard = true; }
    ~TInternalCommand() { FGuard = FWas; }
    TInternalCommand(const TInternalCommand&) = delete;
    TInternalCommand& operator=(const TInternalCommand&) = delete;

private:
    // A reference to the form's flag, so the guard must not outlive the form.
    bool& FGuard;
    bool FWas;
};

void PublishColorForm(TMetaClass& meta)
{
    using C = TIWZYRPLANColorForm;
    // The strings are what the metaclass receives, so renaming a member here does not rename what
    // is published. Case is part of the spelling, as in editRed beside EditHue.
    for (TFieldInfo f :
         {PublishedField("StatusBar1", &C::StatusBar1), PublishedField("LabelSelection", &C::LabelSelection),
          PublishedField("PaintBoxSelection", &C::PaintBoxSelection), PublishedField("LabelIdent", &C::LabelIdent),
          PublishedField("PageControl1", &C::PageControl1), PublishedField("TabSheetWeb", &C::TabSheetWeb),
          PublishedField("TabSheetSys", &C::TabSheetSys), PublishedField("WebColorsGrid", &C::WebColorsGrid),
          PublishedField("SysColorsGrid", &C::SysColorsGrid), PublishedField("Button1", &C::Button1),
          PublishedField("Button2", &C::Button2), PublishedField("TabSheet1", &C::TabSheet1),
          PublishedField("PaintBoxColor", &C::PaintBoxColor), PublishedField("Label1", &C::Label1),
          PublishedField("Label2", &C::Label2), PublishedField("Label3", &C::Label3),
          PublishedField("EditHue", &C::EditHue), PublishedField("EditSat", &C::EditSat),
          PublishedField("EditBright", &C::EditBright), PublishedField("TrackBright", &C::TrackBright),
          PublishedField("GridCustomColors", &C::GridCustomColors), PublishedField("ButtonAdd", &C::ButtonAdd),
          PublishedField("PaintBoxPickedColor", &C::PaintBoxPickedColor), PublishedField("Label4", &C::Label4),
          PublishedField("LabelR", &C::LabelR), PublishedField("LabelG", &C::LabelG),
          PublishedField("LabelB", &C::LabelB), PublishedField("editRed", &C::editRed),
          PublishedField("editGreen", &C::editGreen), PublishedField("editBlue", &C::editBlue)})
        meta.Publish(std::move(f));
    for (TMethodInfo m : {PublishedMethod("FormCreate", &C::FormCreate), PublishedMethod("FormDestroy", &C::FormDestroy),
                          PublishedMethod("PaintBoxSelectionPaint", &C::PaintBoxSelectionPaint),
                          PublishedMethod("PaintBoxPickedColorPaint", &C::PaintBoxPickedColorPaint),
                          PublishedMethod("PaintBoxColorPaint", &C::PaintBoxColorPaint),
                          PublishedMethod("TrackBrightChange", &C::TrackBrightChange),
                          PublishedMethod("EditHueChange", &C::EditHueChange),
                          PublishedMethod("EditSatChange", &C::EditSatChange),
                          PublishedMethod("EditBrightChange", &C::EditBrightChange),
                          PublishedMethod("editRedChange", &C::editRedChange),
                          PublishedMethod("editGreenChange", &C::editGreenChange),
                          PublishedMethod("editBlueChange", &C::editBlueChange),
                          PublishedMethod("ButtonAddClick", &C::ButtonAddClick),
                          PublishedMethod("FormMouseMove", &C::FormMouseMove),
                          PublishedMethod("PaintBoxColorMouseMove", &C::PaintBoxColorMouseMove),
                          PublishedMethod("WebColorsGridMouseMove", &C::WebColorsGridMouseMove),
                          PublishedMethod("SysColorsGridMouseMove", &C::SysColorsGridMouseMove),
                          PublishedMethod("PaintBoxColorMouseDown", &C::PaintBoxColorMouseDown),
                          PublishedMethod("WebColorsGridDrawCell", &C::WebColorsGridDrawCell),
                          PublishedMethod("SysColorsGridDrawCell", &C::SysColorsGridDrawCell),
                          PublishedMethod("GridCustomColorsDrawCell", &C::GridCustomColorsDrawCell),
                          PublishedMethod("WebColorsGridSelectCell", &C::WebColorsGridSelectCell),
                          PublishedMethod("SysColorsGridSelectCell", &C::SysColorsGridSelectCell),
                          PublishedMethod("GridCustomColorsSelectCell", &C::GridCustomColorsSelectCell)})
        meta.Publish(std::move(m));
}

} // namespace

ZYRPLAN_IMPLEMENT_CLASS(TIWZYRPLANColorForm, TForm, &PublishColorForm)

TIWZYRPLANColorForm::TIWZYRPLANColorForm(TComponent* AOWner, TStringList* CustomProperties)
    : TForm(AOWner), FCustomColors(CustomProperties)
{
    // The list is in place before the layout is read and FormCreate runs.
    InitInheritedComponent();
    // Minus one means that no marker is on the picture, so DrawMarker has no old cross to remove.
    FX = -1;
    FY = -1;
    FIsMarkerEnabled = false;
}

namespace {
// Signed, because the cell indexes compared with it can be negative.
constexpr int WebColorCount = int(IWColors.size());
} // namespace

// Sets up the ranges, the starting colour and the lists. The track bar's limits come before
// SetBright so that the position falls inside them, and the lists are filled before the
// accessibility texts are attached.
void TIWZYRPLANColorForm::FormCreate(TObject*)
{
    // Two extra pixels each way hold the one-pixel white frame, so the picture itself covers 1 to
    // HueRange across and 1 to SatRange down.
    PaintBoxColor->SetWidth(HueRange + 2);
    PaintBoxColor->SetHeight(SatRange + 2);
    TrackBright->SetMin(0);
    TrackBright->SetMax(BrightRange - 1);
    TrackBright->SetFrequency(10);
    SetHue(0);
    SetSat(0);
    // Three quarters of the range: a range of 240 would give 120 + 60 = 180.
    SetBright(BrightRange / 2 + BrightRange / 4);
    // The setters above leave the picked colour alone; this one call derives it and fills the red,
    // green and blue edits.
    CalcPickedColor(false);
    // Must exist before GetColorValues runs below, since the callback adds to it.
    FSysColors = std::make_unique<TStringList>();
    if (!FCustomColors) {
        FOwnCustomColors = std::make_unique<TStringList>();
        FCustomColors = FOwnCustomColors.get();
    }
    // Pads the palette to one entry per cell, an empty string standing for an empty cell. A shared
    // list that was padded by an earlier dialog keeps its colours and gains nothing here.
    const int cells = GridCustomColors->ColCount() * GridCustomColors->RowCount();
    while (FCustomColors->Count() < cells) FCustomColors->Add(String());
    GetColorValues([this](const String& s) { SystemColorsCallback(s); });
    DescribeForAssistiveTechnology();
}

// The functions attached here capture the form and read its fields when called, so they report the
// current state without being attached again after a change.
void TIWZYRPLANColorForm::DescribeForAssistiveTechnology()
{
    const auto cellText = [](const TDrawGrid* grid, int32_t col, int32_t row, int32_t count, auto text) {
        // Cells are numbered row by row: with 8 columns, column 3 of row 2 is 2 * 8 + 3 = 19. A
        // number outside the list reads as empty.
        const int i = row * grid->ColCount() + col;
        return i >= 0 && i < count ? text(i) : QStringLiteral("empty");
    };
    WebColorsGrid->AccessibleCellName = [this, cellText](int32_t col, int32_t row) {
        return cellText(WebColorsGrid, col, row, WebColorCount,
                        [](int i) { return QString::fromLatin1(IWColors[size_t(i)].Name); });
    };
    SysColorsGrid->AccessibleCellName = [this, cellText](int32_t col, int32_t row) {
        return cellText(SysColorsGrid, col, row, FSysColors->Count(), [this](int i) { return FSysColors->Strings(i); });
    };
    GridCustomColors->AccessibleCellName = [this, cellText](int32_t col, int32_t row) {
        const String entry = cellText(GridCustomColors, col, row, FCustomColors->Count(),
                                      [this](int i) { return FCustomColors->Strings(i); });
        // A padded custom cell is inside the list yet has no text, so the range test alone does
        // not catch it.
        return entry.isEmpty() ? QStringLiteral("empty") : entry;
    };
    WebColorsGrid->AccessibleName = QStringLiteral("Web colors");
    SysColorsGrid->AccessibleName = QStringLiteral("System colors");
    GridCustomColors->AccessibleName = QStringLiteral("Custom colors");
    PaintBoxColor->AccessibleName = QStringLiteral("Hue and saturation");
    TrackBright->AccessibleName = QStringLiteral("Brightness");
    PaintBoxColor->AccessibleDescription = [this] {
        return QStringLiteral("Hue %1 of %2, saturation %3 of %4").arg(FHue).arg(HueRange).arg(FSat).arg(SatRange);
    };
    PaintBoxPickedColor->AccessibleDescription = [this] { return CustomColorText(FPickedColor); };
    PaintBoxSelection->AccessibleDescription = [this] { return FSelectedIdentifier; };
}

void TIWZYRPLANColorForm::FormDestroy(TObject*)
{
    FSysColors.reset();
    // A list that came from the caller stays the caller's.
    if (FOwnCustomColors) {
        // Cleared before the list is freed, so the plain pointer never refers to a dead list.
        FCustomColors = nullptr;
        FOwnCustomColors.reset();
    }
}

void TIWZYRPLANColorForm::SystemColorsCallback(const String& S) { FSysColors->Add(S); }

// Changing the edit's text can run its change handler, which returns at once while the guard is
// set. Without that, showing a derived value would start a new calculation from it.
void TIWZYRPLANColorForm::SetShown(int32_t& field, TEdit* edit, int32_t value)
{
    const TInternalCommand internal(FIsInternalUICommand);
    field = value;
    edit->SetText(IntToStr(value));
}

void TIWZYRPLANColorForm::SetHue(int32_t value) { SetShown(FHue, EditHue, value); }
void TIWZYRPLANColorForm::SetSat(int32_t value) { SetShown(FSat, EditSat, value); }
void TIWZYRPLANColorForm::SetRed(int32_t value) { SetShown(FRed, editRed, value); }
void TIWZYRPLANColorForm::SetGreen(int32_t value) { SetShown(FGreen, editGreen, value); }
void TIWZYRPLANColorForm::SetBlue(int32_t value) { SetShown(FBlue, editBlue, value); }

// Brightness is shown in two controls, so both are written under one guard and neither handler
// answers the other's change.
void TIWZYRPLANColorForm::SetBright(int32_t value)
{
    const TInternalCommand internal(FIsInternalUICommand);
    FBright = value;
    TrackBright->SetPosition(value);
    EditBright->SetText(IntToStr(value));
}

void TIWZYRPLANColorForm::SetPickedColor(int32_t value)
{
    FPickedColor = value;
    PaintBoxPickedColor->Repaint();
}

void TIWZYRPLANColorForm::PaintBoxPickedColorPaint(TObject*)
{
    TCanvas* canvas = PaintBoxPickedColor->Canvas();
    canvas->Brush.Color = FPickedColor;
    canvas->FillRect({0, 0, PaintBoxPickedColor->Width() - 1, PaintBoxPickedColor->Height() - 1});
}

// Brings the two sets of components into step. With FromRGB false, hue, saturation and brightness
// are the source; with true, the red, green and blue fields are. The caller must have set the
// source fields first.
void TIWZYRPLANColorForm::CalcPickedColor(bool FromRGB)
{
    if (!FromRGB) {
        // The steps become fractions for the conversion, and the resulting colour is split back
        // into bytes for the edits.
        const int32_t v = HSBtoRGB(FractionOfStep(FHue, HueRange), FractionOfStep(FSat, SatRange),
                                   FractionOfStep(FBright, BrightRange));
        SetPickedColor(v);
        SetRed(RedOf(v));
        SetGreen(GreenOf(v));
        SetBlue(BlueOf(v));
        return;
    }
    long double hue, sat, bright;
    RGBToHSB(FRed, FGreen, FBlue, hue, sat, bright);
    SetHue(StepOfFraction(hue, HueRange));
    SetSat(StepOfFraction(sat, SatRange));
    SetBright(StepOfFraction(bright, BrightRange));
    // The picked colour is built from the entered bytes, not from the steps just computed, so
    // rounding to whole steps cannot alter what was typed.
    SetPickedColor(ColorOf(FRed, FGreen, FBlue));
}

// Every palette grid ends here, as does the caller that opens the dialog. A recognised name
// changes only the selection, while a numeric text also loads the picker.
void TIWZYRPLANColorForm::SetSelectedIdentifier(const String& Value)
{
    FSelectedIdentifier = Value;
    LabelIdent->SetCaption(QStringLiteral("Identifier: ") + Value);
    // The lookup writes the colour itself when it succeeds; otherwise the text has to be an
    // integer, and StrToInt raises if it is not.
    if (!IdentToIWColor(Value, FSelectedColor)) {
        FSelectedColor = StrToInt(Value);
        if (PageControl1->ActivePageIndex() != 2) PageControl1->SetActivePageIndex(2);
        // The three components must be in place before CalcPickedColor(true), which reads them to
        // work out hue, saturation and brightness.
        SetRed(RedOf(FSelectedColor));
        SetGreen(GreenOf(FSelectedColor));
        SetBlue(BlueOf(FSelectedColor));
        SetPickedColor(FSelectedColor);
        CalcPickedColor(true);
    }
    PaintBoxSelection->Repaint();
}

void TIWZYRPLANColorForm::PaintBoxSelectionPaint(TObject*)
{
    // Nothing is selected yet, so the box keeps its background.
    if (FSelectedIdentifier.isEmpty()) return;
    TCanvas* canvas = PaintBoxSelection->Canvas();
    canvas->Brush.Color = FSelectedColor;
    canvas->FillRect({0, 0, PaintBoxSelection->Width() - 1, PaintBoxSelection->Height() - 1});
}

void TIWZYRPLANColorForm::PaintBoxColorPaint(TObject*)
{
    TCanvas* canvas = PaintBoxColor->Canvas();
    const int w = PaintBoxColor->Width(), h = PaintBoxColor->Height();
    canvas->Pen.Color = clWhite;
    canvas->MoveTo(0, 0);
    canvas->LineTo(w - 1, 0);
    canvas->LineTo(w - 1, h - 1);
    canvas->LineTo(0, h - 1);
    canvas->LineTo(0, 0);
    // Offset by one pixel to sit inside the white frame.
    canvas->Draw(1, 1, PickerField());
    // From the first paint on there is a picture to draw on; until then DrawMarker does nothing.
    FIsMarkerEnabled = true;
    // The fresh picture has covered the old cross. Forgetting its position stops DrawMarker from
    // inverting pixels there, which would draw a stray cross instead of removing one.
    FX = -1;
    FY = -1;
    DrawMarker();
}

// Moves the cross to the current hue and saturation. The pen inverts what lies under it, so
// drawing the same cross twice restores the picture and no background has to be saved.
void TIWZYRPLANColorForm::DrawMarker()
{
    if (!FIsMarkerEnabled) return;
    TCanvas* canvas = PaintBoxColor->Canvas();
    const TPenMode mode = canvas->Pen.Mode;
    canvas->Pen.Mode = TPenMode::pmNot;
    canvas->Pen.Color = clBlack;
    const auto cross = [canvas](int x, int y) {
        canvas->MoveTo(x, y - 10);
        canvas->LineTo(x, y + 10);
        canvas->MoveTo(x - 10, y);
        canvas->LineTo(x + 10, y);
    };
    // Second drawing at the old place, which removes the cross.
    if (FX != -1) cross(FX, FY);
    // Kept for the next call, which has to hit exactly these pixels to erase the cross.
    FX = HueToX(FHue);
    FY = SatToY(FSat);
    cross(FX, FY);
    canvas->Pen.Mode = mode;
}

void TIWZYRPLANColorForm::PaintBoxColorMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // A click without movement picks a colour by the same path as a drag.
    if (Button == TMouseButton::mbLeft) PaintBoxColorMouseMove(Sender, Shift, X, Y);
}

void TIWZYRPLANColorForm::PaintBoxColorMouseMove(TObject*, TShiftState Shift, int X, int Y)
{
    if (!(Shift & ssLeft)) return;
    // Only points inside the frame count: a picture 100 steps wide has a box of 102 and accepts X
    // from 1 to 100. A drag that leaves the picture keeps the last colour.
    if (X < 1 || X > PaintBoxColor->Width() - 2 || Y < 1 || Y > PaintBoxColor->Height() - 2) return;
    SetHue(XToHue(X));
    SetSat(YToSat(Y));
    // The setters do not touch the marker, so it is moved once both values are in.
    DrawMarker();
    CalcPickedColor(false);
}

void TIWZYRPLANColorForm::TrackBrightChange(TObject*)
{
    // SetBright moves the track bar itself; only a move by the user goes further.
    if (FIsInternalUICommand) return;
    SetBright(TrackBright->Position());
    CalcPickedColor(false);
}

// Reads the edit, checks the value against 0 to range - 1, stores it through the setter, then
// recalculates the other components. The setter also rewrites the edit, so the text takes its
// plain decimal form.
void TIWZYRPLANColorForm::NumericEditChange(TEdit* edit, int32_t range, void (TIWZYRPLANColorForm::*setter)(int32_t),
                                            int32_t current, bool fromRGB, bool moveMarker)
{
    if (FIsInternalUICommand) return;
    bool valid = false;
    int32_t value = 0;
    // A typed value is never an error: whatever goes wrong reading it puts the edit back.
    try {
        value = StrToInt(edit->Text());
        // The range is exclusive: with a range of 256, 255 is accepted and 256 is put back.
        valid = value >= 0 && value < range;
    } catch (...) {
        valid = false;
    }
    // An empty edit is left alone so that the user can clear it and type a new number; the field
    // keeps its old value meanwhile.
    if (edit->Text().isEmpty()) return;
    // Writing the old value through the setter restores the text under the guard, so this handler
    // does not act on it again.
    if (!valid) {
        (this->*setter)(current);
        return;
    }
    (this->*setter)(value);
    CalcPickedColor(fromRGB);
    // Comes after the calculation, which may have changed the hue and saturation that place the
    // marker.
    if (moveMarker) DrawMarker();
}

void TIWZYRPLANColorForm::EditHueChange(TObject*)
{
    NumericEditChange(EditHue, HueRange, &TIWZYRPLANColorForm::SetHue, FHue, false, true);
}

void TIWZYRPLANColorForm::EditSatChange(TObject*)
{
    NumericEditChange(EditSat, SatRange, &TIWZYRPLANColorForm::SetSat, FSat, false, true);
}

void TIWZYRPLANColorForm::EditBrightChange(TObject*)
{
    // Brightness has no axis on the picture, so the marker stays where it is.
    NumericEditChange(EditBright, BrightRange, &TIWZYRPLANColorForm::SetBright, FBright, false, false);
}

void TIWZYRPLANColorForm::editRedChange(TObject*)
{
    // For red, green and blue the bytes are the source, and the marker moves because hue and
    // saturation are derived anew.
    NumericEditChange(editRed, RedRange, &TIWZYRPLANColorForm::SetRed, FRed, true, true);
}

void TIWZYRPLANColorForm::editGreenChange(TObject*)
{
    NumericEditChange(editGreen, GreenRange, &TIWZYRPLANColorForm::SetGreen, FGreen, true, true);
}

void TIWZYRPLANColorForm::editBlueChange(TObject*)
{
    NumericEditChange(editBlue, BlueRange, &TIWZYRPLANColorForm::SetBlue, FBlue, true, true);
}

void TIWZYRPLANColorForm::DrawEmptyCell(TCanvas* canvas, const TRect& rect)
{
    canvas->Pen.Color = clBlack;
    canvas->MoveTo(rect.Left, rect.Top);
    canvas->LineTo(rect.Right, rect.Bottom);
    canvas->MoveTo(rect.Right, rect.Top);
    canvas->LineTo(rect.Left, rect.Bottom);
}

void TIWZYRPLANColorForm::WebColorsGridDrawCell(TObject*, int ACol, int ARow, TRect Rect, TGridDrawState)
{
    const int i = ARow * WebColorsGrid->ColCount() + ACol;
    TCanvas* canvas = WebColorsGrid->Canvas();
    // A grid can have more cells than there are colours; the cells left over are crossed out.
    if (i < 0 || i >= WebColorCount) {
        DrawEmptyCell(canvas, Rect);
        return;
    }
    canvas->Brush.Color = IWColors[size_t(i)].Value;
    canvas->FillRect(Rect);
}

void TIWZYRPLANColorForm::WebColorsGridMouseMove(TObject*, TShiftState, int X, int Y)
{
    int32_t col, row;
    WebColorsGrid->MouseToCell(X, Y, col, row);
    const int i = row * WebColorsGrid->ColCount() + col;
    // A position that matches no colour clears the text, so the name of the last colour does not
    // linger.
    StatusBar1->SetSimpleText(i >= 0 && i < WebColorCount ? QString::fromLatin1(IWColors[size_t(i)].Name) : String());
}

void TIWZYRPLANColorForm::WebColorsGridSelectCell(TObject*, int ACol, int ARow, bool&)
{
    const int i = ARow * WebColorsGrid->ColCount() + ACol;
    // Clicking a cell without a colour leaves the selection as it was.
    if (i >= 0 && i < WebColorCount) SetSelectedIdentifier(QString::fromLatin1(IWColors[size_t(i)].Name));
}

void TIWZYRPLANColorForm::SysColorsGridDrawCell(TObject*, int ACol, int ARow, TRect Rect, TGridDrawState)
{
    const int i = ARow * SysColorsGrid->ColCount() + ACol;
    TCanvas* canvas = SysColorsGrid->Canvas();
    if (i < 0 || i >= FSysColors->Count()) {
        DrawEmptyCell(canvas, Rect);
        return;
    }
    int32_t color = 0;
    // These names came from the host's GetColorValues, so the host's own lookup turns them into
    // colours.
    IdentToColor(FSysColors->Strings(i), color);
    canvas->Brush.Color = color;
    canvas->FillRect(Rect);
}

void TIWZYRPLANColorForm::SysColorsGridMouseMove(TObject*, TShiftState, int X, int Y)
{
    int32_t col, row;
    SysColorsGrid->MouseToCell(X, Y, col, row);
    const int i = row * SysColorsGrid->ColCount() + col;
    StatusBar1->SetSimpleText(i >= 0 && i < FSysColors->Count() ? FSysColors->Strings(i) : String());
}

void TIWZYRPLANColorForm::SysColorsGridSelectCell(TObject*, int ACol, int ARow, bool&)
{
    const int i = ARow * SysColorsGrid->ColCount() + ACol;
    if (i >= 0 && i < FSysColors->Count()) SetSelectedIdentifier(FSysColors->Strings(i));
}

void TIWZYRPLANColorForm::GridCustomColorsDrawCell(TObject*, int ACol, int ARow, TRect Rect, TGridDrawState)
{
    const int i = ARow * GridCustomColors->ColCount() + ACol;
    TCanvas* canvas = GridCustomColors->Canvas();
    // The range is tested before the entry is read, and an empty entry must not reach StrToInt,
    // which raises on it.
    if (i >= 0 && i < FCustomColors->Count() && !FCustomColors->Strings(i).isEmpty()) {
        canvas->Brush.Color = StrToInt(FCustomColors->Strings(i));
        canvas->FillRect(Rect);
        return;
    }
    canvas->Brush.Color = clWhite;
    canvas->FillRect(Rect);
    DrawEmptyCell(canvas, Rect);
}

void TIWZYRPLANColorForm::GridCustomColorsSelectCell(TObject*, int ACol, int ARow, bool&)
{
    // The list holds an entry for every cell from FormCreate on.
    const String entry = FCustomColors->Strings(ARow * GridCustomColors->ColCount() + ACol);
    // The entry is a number as text, so selecting it also loads the picker and brings page index 2
    // forward.
    if (!entry.isEmpty()) SetSelectedIdentifier(entry);
}

// Stores the picked colour in the grid's current cell, replacing what was there. The selection
// does not change until a cell is selected.
void TIWZYRPLANColorForm::ButtonAddClick(TObject*)
{
    const int i = GridCustomColors->Row() * GridCustomColors->ColCount() + GridCustomColors->Col();
    // With a list supplied by the caller, the colour outlasts this dialog and appears in the next
    // one given the same list.
    FCustomColors->Put(i, CustomColorText(FPickedColor));
    GridCustomColors->Repaint();
}

// Clears the colour name that a grid left in the status bar once the mouse is over the form
// itself.
void TIWZYRPLANColorForm::FormMouseMove(TObject*, TShiftState, int, int) { StatusBar1->SetSimpleText(String()); }

} // namespace IWZYRPLANDsnColorDialog
