#pragma once
// The draw grid: cells of one size separated by one-pixel lines, each
// cleared to the grid's background and then handed to OnDrawCell.

#include "host/vcl/PaintedControl.h"

// Bits gdSelected, gdFocused, gdFixed.
using TGridDrawState = int32_t;
constexpr TGridDrawState gdSelected = 1, gdFocused = 2, gdFixed = 4;

using TDrawCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State)>;
using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;
PTypeInfo TypeInfoTDrawCellEvent();
PTypeInfo TypeInfoTSelectCellEvent();
template <> struct TEventType<TDrawCellEvent> {
    static PTypeInfo Info() { return TypeInfoTDrawCellEvent(); }
};
template <> struct TEventType<TSelectCellEvent> {
    static PTypeInfo Info() { return TypeInfoTSelectCellEvent(); }
};
PTypeInfo TypeInfoTGridOptions();

class TDrawGrid : public TPaintedControl {
    ZYRPLAN_DECLARE_CLASS(TDrawGrid)

public:
    explicit TDrawGrid(TComponent* owner);

    int32_t ColCount() const { return FColCount; }
    void SetColCount(int32_t count);
    int32_t RowCount() const { return FRowCount; }
    void SetRowCount(int32_t count);
    int32_t DefaultColWidth() const { return FColWidth; }
    void SetDefaultColWidth(int32_t width);
    int32_t DefaultRowHeight() const { return FRowHeight; }
    void SetDefaultRowHeight(int32_t height);
    // Fixed cells and options are kept for the form; the grid draws no fixed cells.
    int32_t FixedCols = 0;
    int32_t FixedRows = 0;
    int32_t Options = 0;

    // The current cell. Moving it asks OnSelectCell first, as a click does.
    int32_t Col() const { return FCol; }
    int32_t Row() const { return FRow; }
    void SetCol(int32_t col) { SelectCell(col, FRow); }
    void SetRow(int32_t row) { SelectCell(FCol, row); }
    // Moves the current cell there when OnSelectCell allows; false otherwise.
    bool SelectCell(int32_t col, int32_t row);

    TRect CellRect(int32_t col, int32_t row) const;
    // The cell under the point; -1 for a coordinate outside every cell. A
    // grid line belongs to the cell before it.
    void MouseToCell(int x, int y, int32_t& col, int32_t& row) const;

    TDrawCellEvent OnDrawCell;
    TSelectCellEvent OnSelectCell;
    // The name assistive technology reads for a cell (what it shows), asked
    // for only while it listens; "column, row" without one.
    std::function<String(int32_t col, int32_t row)> AccessibleCellName;

    // From the widget: a click and the arrow keys.
    void HandleClick(QPoint at);
    // The arrow keys move the current cell; false for any other key.
    bool HandleKey(int key);

protected:
    void Paint() override;

private:
    class TGridWidget;
    TDrawGrid(TComponent* owner, TGridWidget* widget);

    int32_t FColCount = 5, FRowCount = 5;
    int32_t FColWidth = 64, FRowHeight = 24;
    int32_t FCol = 0, FRow = 0;
};
