#pragma once
// The modal colour dialog of web colour properties: web, system and custom
// palettes, and a hue/saturation/brightness picker with numeric entry.

#include "host/rtl/Classes.h"
#include "host/vcl/ComCtrls.h"
#include "host/vcl/ExtCtrls.h"
#include "host/vcl/Forms.h"
#include "host/vcl/Grids.h"
#include "host/vcl/StdCtrls.h"

#include <memory>

namespace IWZYRPLANDsnColorDialog {

class TIWZYRPLANColorForm : public TForm {
    ZYRPLAN_DECLARE_CLASS(TIWZYRPLANColorForm)

public:
    // CustomProperties: the custom palette to show and extend, which stays
    // the caller's; null makes the form use a list of its own.
    TIWZYRPLANColorForm(TComponent* AOWner, TStringList* CustomProperties);

    TStatusBar* StatusBar1 = nullptr;
    TLabel* LabelSelection = nullptr;
    TPaintBox* PaintBoxSelection = nullptr;
    TLabel* LabelIdent = nullptr;
    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabSheetWeb = nullptr;
    TTabSheet* TabSheetSys = nullptr;
    TDrawGrid* WebColorsGrid = nullptr;
    TDrawGrid* SysColorsGrid = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    TTabSheet* TabSheet1 = nullptr;
    TPaintBox* PaintBoxColor = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TEdit* EditHue = nullptr;
    TEdit* EditSat = nullptr;
    TEdit* EditBright = nullptr;
    TTrackBar* TrackBright = nullptr;
    TDrawGrid* GridCustomColors = nullptr;
    TButton* ButtonAdd = nullptr;
    TPaintBox* PaintBoxPickedColor = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* LabelR = nullptr;
    TLabel* LabelG = nullptr;
    TLabel* LabelB = nullptr;
    TEdit* editRed = nullptr;
    TEdit* editGreen = nullptr;
    TEdit* editBlue = nullptr;

    // The selected colour identifier: a web colour name, a host colour name
    // or an integer text. Writing it resolves the text into the selection;
    // text that is neither raises EConvertError.
    const String& SelectedIdentifier() const { return FSelectedIdentifier; }
    void SetSelectedIdentifier(const String& Value);

    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void FormMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void PaintBoxSelectionPaint(TObject* Sender);
    void PaintBoxPickedColorPaint(TObject* Sender);
    void PaintBoxColorPaint(TObject* Sender);
    void PaintBoxColorMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void PaintBoxColorMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void TrackBrightChange(TObject* Sender);
    void EditHueChange(TObject* Sender);
    void EditSatChange(TObject* Sender);
    void EditBrightChange(TObject* Sender);
    void editRedChange(TObject* Sender);
    void editGreenChange(TObject* Sender);
    void editBlueChange(TObject* Sender);
    void WebColorsGridDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State);
    void WebColorsGridMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void WebColorsGridSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void SysColorsGridDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State);
    void SysColorsGridMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void SysColorsGridSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void GridCustomColorsDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State);
    void GridCustomColorsSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void ButtonAddClick(TObject* Sender);

private:
    void SystemColorsCallback(const String& S);
    // What assistive technology reads of the grids' cells and the pictures.
    void DescribeForAssistiveTechnology();
    // The setters' family: the field takes the value and the edit shows it,
    // with the guard set while the edit changes.
    void SetShown(int32_t& field, TEdit* edit, int32_t value);
    void SetHue(int32_t value);
    void SetSat(int32_t value);
    void SetBright(int32_t value);
    void SetRed(int32_t value);
    void SetGreen(int32_t value);
    void SetBlue(int32_t value);
    void SetPickedColor(int32_t value);
    void CalcPickedColor(bool FromRGB);
    void DrawMarker();
    // The family of the six numeric edits' change handlers.
    void NumericEditChange(TEdit* edit, int32_t range, void (TIWZYRPLANColorForm::*setter)(int32_t),
                           int32_t current, bool fromRGB, bool moveMarker);
    // The cell's diagonals in black, for a cell without a colour.
    static void DrawEmptyCell(TCanvas* canvas, const TRect& rect);

    int32_t FBlue = 0;
    int32_t FRed = 0;
    int32_t FGreen = 0;
    bool FIsInternalUICommand = false;
    std::unique_ptr<TStringList> FSysColors;
    TStringList* FCustomColors = nullptr;
    String FSelectedIdentifier;
    int32_t FSelectedColor = 0;
    int32_t FHue = 0;
    int32_t FSat = 0;
    int32_t FBright = 0;
    int32_t FPickedColor = 0;
    int32_t FX = 0;
    int32_t FY = 0;
    bool FIsMarkerEnabled = false;
    // Set when FormCreate had to make the custom list itself.
    std::unique_ptr<TStringList> FOwnCustomColors;
};

// Never set by the package; kept as the unit's form variable.
extern TIWZYRPLANColorForm* IWColorForm;

} // namespace IWZYRPLANDsnColorDialog
