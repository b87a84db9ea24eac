/*
 * Declares the form with null control pointers, handlers matching the controls' events, and public
 * members through which a test and the handlers exchange data. Some of those members are results
 * to read afterwards. DestroyCount, EditRaises and RefusedCol go the other way: a test sets them
 * beforehand to steer what a handler does.
 */
#pragma once
// A tiny form built from the stored layout TTESTFORM, recording what its
// handlers were called with.

#include "host/vcl/ComCtrls.h"
#include "host/vcl/ExtCtrls.h"
#include "host/vcl/Forms.h"
#include "host/vcl/Grids.h"
#include "host/vcl/StdCtrls.h"

#include <vector>

class TTestForm : public TForm {
    ZYRPLAN_DECLARE_CLASS(TTestForm)

public:
    explicit TTestForm(TComponent* owner);
    // Does not call InitInheritedComponent, so this constructor itself leaves the control pointers
    // null.
    TTestForm(TComponent* owner, TCreateNew) : TForm(owner) {}

    TLabel* Label1 = nullptr;
    TEdit* Edit1 = nullptr;
    TPageControl* Pages = nullptr;
    TTabSheet* Sheet0 = nullptr;
    TTabSheet* Sheet1 = nullptr;
    TTrackBar* Track1 = nullptr;
    TPaintBox* Box1 = nullptr;
    TDrawGrid* Grid1 = nullptr;
    TStatusBar* Status = nullptr;
    TButton* ButtonOK = nullptr;
    TButton* ButtonCancel = nullptr;

    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void FormMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void Edit1Change(TObject* Sender);
    void Track1Change(TObject* Sender);
    void Box1Paint(TObject* Sender);
    void Box1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Grid1DrawCell(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State);
    void Grid1SelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void ButtonCancelClick(TObject* Sender);

    // What the handlers saw.
    int Creates = 0;
    bool FieldsSetAtCreate = false;
    // Not owned by the form; the integer must outlive it, because FormDestroy writes to it.
    int* DestroyCount = nullptr;
    std::vector<String> EditTexts;
    bool EditRaises = false;
    std::vector<int> TrackPositions;
    int Paints = 0;
    int FormMoves = 0;
    int CancelClicks = 0;
    std::vector<TMouseButton> BoxPresses;
    // Cells drawn, and whether each was cleared to the background before.
    std::vector<std::pair<int, int>> DrawnCells;
    // Stays true when no cell was drawn at all, so it means something only together with
    // DrawnCells.
    bool EveryCellClearedBeforeDrawing = true;
    std::vector<std::pair<int, int>> SelectAsked;
    // The default of -1 refuses no column, as columns count from 0.
    int RefusedCol = -1;
};
