/*
 * Lets the design-time property inspector show, list, edit and draw web colours. Text and number
 * are converted both ways on top of the host's colour editor, and the editing dialog borrows one
 * palette list that lives between the first Initialization and its balancing Finalization.
 */
#include "colour/IWZYRPLANDsnColor.h"

#include "colour/IWZYRPLANDsnColorDialog.h"
#include "host/iwcolor/IWColor.h"
#include "host/vcl/Application.h"

#include <memory>

namespace IWZYRPLANDsnColor {

TStringList* SharedCustomColors = nullptr;

namespace {
int InitCount = 0;
std::unique_ptr<TStringList> CustomColors;
} // namespace

void Initialization()
{
    // The count rises even on the early return, so each call needs its own Finalization.
    if (InitCount++ > 0) return;
    CustomColors = std::make_unique<TStringList>();
    SharedCustomColors = CustomColors.get();
}

void Finalization()
{
    // A call with the count already at zero does nothing.
    if (InitCount == 0 || --InitCount > 0) return;
    SharedCustomColors = nullptr;
    CustomColors.reset();
}

ZYRPLAN_IMPLEMENT_CLASS(TIWZYRPLANColorEditor, TColorProperty, nullptr)

void TIWZYRPLANColorEditor::Edit()
{
    using IWZYRPLANDsnColorDialog::TIWZYRPLANColorForm;
    const TOwned<TIWZYRPLANColorForm> dialog = NewForm<TIWZYRPLANColorForm>(Application, SharedCustomColors);
    dialog->SetSelectedIdentifier(GetValue());
    if (dialog->ShowModal() == mrOk) SetValue(dialog->SelectedIdentifier());
}

String TIWZYRPLANColorEditor::GetValue() { return IWColorToString(GetOrdValue()); }

void TIWZYRPLANColorEditor::GetValues(const TGetStrProc& proc)
{
    TColorProperty::GetValues(proc);
    GetIWColorValues(proc);
}

void TIWZYRPLANColorEditor::SetValue(const String& value)
{
    int32_t color = 0;
    // Web names are tried first, so a name known to both lookups takes the web value.
    if (IdentToIWColor(value, color)) {
        SetOrdValue(color);
        return;
    }
    TColorProperty::SetValue(value);
}

TColor TIWZYRPLANColorEditor::SwatchBorderColor(TColor rgb, bool selected)
{
    const int red = rgb & 0xFF, green = (rgb >> 8) & 0xFF, blue = (rgb >> 16) & 0xFF;
    if (red > 192 || green > 192 || blue > 192) return clBlack;
    return selected ? clWhite : rgb;
}

void TIWZYRPLANColorEditor::ListDrawValue(const String& value, TCanvas* canvas, const TRect& rect, bool selected)
{
    // The swatch is as wide as the row is high: a row 16 high starting at 0 leaves the text from
    // 16 on.
    const int swatchRight = rect.Left + (rect.Bottom - rect.Top);
    const TColor oldPen = canvas->Pen.Color;
    const TColor oldBrush = canvas->Brush.Color;

    // Drawn in the current background colour, this outer square leaves a one-pixel margin around
    // the swatch.
    canvas->Pen.Color = canvas->Brush.Color;
    canvas->Rectangle(rect.Left, rect.Top, swatchRight, rect.Bottom);
    canvas->Brush.Color = StringToIWColor(value);
    canvas->Pen.Color = SwatchBorderColor(ColorToRGB(canvas->Brush.Color), selected);
    canvas->Rectangle(rect.Left + 1, rect.Top + 1, swatchRight - 1, rect.Bottom - 1);

    // The text drawn next must find the row's own colours, not the swatch's.
    canvas->Brush.Color = oldBrush;
    canvas->Pen.Color = oldPen;
    DefaultPropertyListDrawValue(value, canvas, {swatchRight, rect.Top, rect.Right, rect.Bottom}, selected);
}

void TIWZYRPLANColorEditor::PropDrawName(TCanvas* canvas, const TRect& rect, bool selected)
{
    TColorProperty::PropDrawName(canvas, rect, selected);
}

void TIWZYRPLANColorEditor::PropDrawValue(TCanvas* canvas, const TRect& rect, bool)
{
    const String value = GetVisualValue();
    if (!value.isEmpty())
        ListDrawValue(value, canvas, rect, true);
    else
        DefaultPropertyDrawValue(this, canvas, rect);
}

} // namespace IWZYRPLANDsnColor
