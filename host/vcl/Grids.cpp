/*
 * Shows a grid of equally sized cells whose content is drawn by an event handler, and keeps one
 * current cell. The widget passes left clicks and arrow keys to the grid, and both end in
 * SelectCell, which checks the range, lets OnSelectCell refuse and only then moves the current
 * cell. Changes to the counts, the cell sizes or the current cell ask for a repaint. Paint then
 * goes through the cells, calls OnDrawCell for those in view and marks the focused one. CellRect
 * and MouseToCell must agree on the same spacing, or clicks would land on the wrong cell.
 */
#include "host/vcl/Grids.h"

#include "host/vcl/Accessibility.h"
#include "host/vcl/Application.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <cstdlib>

namespace {

// Below this the inverted box hardly differs from the cell (the sum over three channels).
constexpr int MinFocusContrast = 192;

// The counts and default sizes are published with their setters, so values from a stored layout
// are limited to at least 1 as well.
void PublishGrid(TMetaClass& meta)
{
    using C = TDrawGrid;
    meta.Publish(PublishedOrd("Color", TypeInfoTColor(), &C::Color));
    meta.Publish(PublishedOrd("ColCount", TypeInfoInteger(), &C::ColCount, &C::SetColCount));
    meta.Publish(PublishedOrd("RowCount", TypeInfoInteger(), &C::RowCount, &C::SetRowCount));
    meta.Publish(PublishedOrd("DefaultColWidth", TypeInfoInteger(), &C::DefaultColWidth, &C::SetDefaultColWidth));
    meta.Publish(PublishedOrd("DefaultRowHeight", TypeInfoInteger(), &C::DefaultRowHeight, &C::SetDefaultRowHeight));
    meta.Publish(PublishedOrd("FixedCols", TypeInfoInteger(), &C::FixedCols));
    meta.Publish(PublishedOrd("FixedRows", TypeInfoInteger(), &C::FixedRows));
    meta.Publish(PublishedOrd("Options", TypeInfoTGridOptions(), &C::Options));
    meta.Publish(PublishedEvent("OnDrawCell", &C::OnDrawCell));
    meta.Publish(PublishedEvent("OnSelectCell", &C::OnSelectCell));
}

// The platform's dotted box, which inverts what it crosses; on a mid-tone
// cell the inverted colour is nearly the cell's own, so a solid outline in
// the colour that stands out from the cell goes just inside it.
void DrawFocusBox(TCanvas& canvas, const TRect& rect)
{
    // Taken from the cell as its handler left it, which may differ from the grid's Color, and
    // before the box inverts anything.
    const TColor cell = canvas.Pixels(rect.Left + rect.Width() / 2, rect.Top + rect.Height() / 2);
    canvas.DrawFocusRect(rect);
    const int red = cell & 0xFF, green = (cell >> 8) & 0xFF, blue = (cell >> 16) & 0xFF;
    // How far each channel moves when inverted: 255 at black or white, 1 at mid grey.
    const int inverted = std::abs(255 - 2 * red) + std::abs(255 - 2 * green) + std::abs(255 - 2 * blue);
    // Mid grey 128 gives 1 + 1 + 1 = 3 and gets the outline; white gives 765 and needs only the
    // dotted box.
    if (inverted >= MinFocusContrast) return;
    // The weights add up to 1000, so the limit stands for a brightness of 128. Grey 128 just
    // counts as light and gets a black outline.
    const bool light = red * 299 + green * 587 + blue * 114 >= 128000;
    // The canvas is shared by all cells, and Paint sets only the brush colour for the next one.
    // Without putting the brush back, the clear style would stay in force there.
    const TPen pen = canvas.Pen;
    const TBrush brush = canvas.Brush;
    canvas.Pen = TPen{light ? clBlack : clWhite, TPenMode::pmCopy};
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.Rectangle(rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1);
    canvas.Pen = pen;
    canvas.Brush = brush;
}

} // namespace

PTypeInfo TypeInfoTDrawCellEvent()
{
    static const TTypeInfo info{QStringLiteral("TDrawCellEvent"), TTypeKind::tkMethod};
    return &info;
}

PTypeInfo TypeInfoTSelectCellEvent()
{
    static const TTypeInfo info{QStringLiteral("TSelectCellEvent"), TTypeKind::tkMethod};
    return &info;
}

PTypeInfo TypeInfoTGridOptions()
{
    static const TTypeInfo info{
        QStringLiteral("TGridOptions"),
        TTypeKind::tkSet,
        nullptr,
        {QStringLiteral("goFixedVertLine"), QStringLiteral("goFixedHorzLine"), QStringLiteral("goVertLine"),
         QStringLiteral("goHorzLine"), QStringLiteral("goRangeSelect"), QStringLiteral("goDrawFocusSelected"),
         QStringLiteral("goRowSizing"), QStringLiteral("goColSizing"), QStringLiteral("goRowMoving"),
         QStringLiteral("goColMoving"), QStringLiteral("goEditing"), QStringLiteral("goTabs"),
         QStringLiteral("goRowSelect"), QStringLiteral("goAlwaysShowEditor"), QStringLiteral("goThumbTracking")}};
    return &info;
}

ZYRPLAN_IMPLEMENT_CLASS(TDrawGrid, TPaintedControl, &PublishGrid)

// The grid's surface also takes clicks and the arrow keys.
class TDrawGrid::TGridWidget : public TPictureWidget {
public:
    // Null until the grid's constructor sets it, so the event handlers check it first.
    TDrawGrid* Grid = nullptr;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        // Any mouse button takes the focus, but only the left one selects a cell.
        setFocus(Qt::MouseFocusReason);
        if (Grid && e->button() == Qt::LeftButton) Grid->HandleClick(e->position().toPoint());
    }
    // Keys other than the grid's own (Enter, Escape) go on to the form.
    void keyPressEvent(QKeyEvent* e) override
    {
        if (!Grid || !Grid->HandleKey(e->key())) e->ignore();
    }
    // The focus mark comes and goes with the focus.
    void focusInEvent(QFocusEvent*) override
    {
        if (Grid) Grid->Invalidate();
    }
    void focusOutEvent(QFocusEvent*) override
    {
        if (Grid) Grid->Invalidate();
    }
};

TDrawGrid::TDrawGrid(TComponent* owner) : TDrawGrid(owner, new TGridWidget) {}

// The base class needs the widget before the grid exists, so the link back to the grid is set here
// in the body. Strong focus lets both Tab and a click reach the grid.
TDrawGrid::TDrawGrid(TComponent* owner, TGridWidget* widget) : TPaintedControl(owner, widget)
{
    widget->Grid = this;
    Handle()->setFocusPolicy(Qt::StrongFocus);
    Color = clWindow;
}

// Keeps at least one column and pulls the current cell inside: with column 4 current, a count of 3
// makes column 2 current. OnSelectCell is not asked about this move.
void TDrawGrid::SetColCount(int32_t count)
{
    FColCount = std::max(1, count);
    FCol = std::min(FCol, FColCount - 1);
    Invalidate();
}

void TDrawGrid::SetRowCount(int32_t count)
{
    FRowCount = std::max(1, count);
    FRow = std::min(FRow, FRowCount - 1);
    Invalidate();
}

// A minimum of 1 keeps the column spacing that MouseToCell divides by above zero.
void TDrawGrid::SetDefaultColWidth(int32_t width)
{
    FColWidth = std::max(1, width);
    Invalidate();
}

void TDrawGrid::SetDefaultRowHeight(int32_t height)
{
    FRowHeight = std::max(1, height);
    Invalidate();
}

// Each cell is followed by one pixel of grid line, so columns lie FColWidth + 1 apart. At width
// 64, column 2 runs from 130 up to but not including 194, the line is at 194 and column 3 starts
// at 195. The indexes are not checked.
TRect TDrawGrid::CellRect(int32_t col, int32_t row) const
{
    const int left = col * (FColWidth + 1), top = row * (FRowHeight + 1);
    return {left, top, left + FColWidth, top + FRowHeight};
}

// Negative positions need their own test because integer division rounds towards zero: -5 / 65 is
// 0 and would hit the first column. A point on a grid line counts for the cell before it, as 194 /
// 65 is 2. Column and row get their -1 separately.
void TDrawGrid::MouseToCell(int x, int y, int32_t& col, int32_t& row) const
{
    col = x < 0 ? -1 : x / (FColWidth + 1);
    row = y < 0 ? -1 : y / (FRowHeight + 1);
    if (col >= FColCount) col = -1;
    if (row >= FRowCount) row = -1;
}

// The range is checked first, so the handler is not asked about a cell outside the grid. The cell
// may be selected unless the handler clears the flag. The notification comes after the fields are
// set, so listeners find the new cell. Selecting the current cell again goes through all of this
// too.
bool TDrawGrid::SelectCell(int32_t col, int32_t row)
{
    if (col < 0 || row < 0 || col >= FColCount || row >= FRowCount) return false;
    bool canSelect = true;
    if (OnSelectCell) OnSelectCell(this, col, row, canSelect);
    if (!canSelect) return false;
    FCol = col;
    FRow = row;
    Invalidate();
    NotifyCurrentCellChanged(*this);
    return true;
}

void TDrawGrid::HandleClick(QPoint at)
{
    int32_t col, row;
    MouseToCell(at.x(), at.y(), col, row);
    if (col >= 0 && row >= 0) Dispatch([&] { SelectCell(col, row); });
}

// At an edge the step leads outside, for instance to column -1, and SelectCell refuses it. The key
// still counts as handled, so it does not go on to the form.
bool TDrawGrid::HandleKey(int key)
{
    int32_t col = FCol, row = FRow;
    switch (key) {
    case Qt::Key_Left: --col; break;
    case Qt::Key_Right: ++col; break;
    case Qt::Key_Up: --row; break;
    case Qt::Key_Down: ++row; break;
    default: return false;
    }
    Dispatch([&] { SelectCell(col, row); });
    return true;
}

void TDrawGrid::Paint()
{
    TCanvas* canvas = Canvas();
    // Lines first; each cell is then cleared to the background before its handler draws.
    canvas->Brush.Color = clBtnFace;
    // This colour remains visible only in the one-pixel gaps between the cells and in the area
    // beyond the last one.
    canvas->FillRect(ClientRect());
    for (int32_t row = 0; row < FRowCount; ++row) {
        for (int32_t col = 0; col < FColCount; ++col) {
            const TRect rect = CellRect(col, row);
            // Cells wholly past the right or bottom edge are skipped, and their handler is not
            // called.
            if (rect.Left >= Width() || rect.Top >= Height()) continue;
            // Set again for every cell, because the handler of the previous one may have changed
            // the brush.
            canvas->Brush.Color = Color;
            canvas->FillRect(rect);
            TGridDrawState state = 0;
            if (col == FCol && row == FRow) state |= gdSelected | (Handle() && Handle()->hasFocus() ? gdFocused : 0);
            if (OnDrawCell) OnDrawCell(this, col, row, rect, state);
            // Has to follow the handler, whose drawing could cover the box and whose result
            // decides whether the extra outline is needed.
            if (state & gdFocused) DrawFocusBox(*canvas, rect);
        }
    }
}
