/*
 * Shows strings in a popup list next to a cell and hands the picked one to OnChosen. Open fills,
 * sizes, places and shows the list; after that a key or mouse release ends in Choose, or in a
 * plain hide that reports nothing. A given drawing interface measures and paints the entries
 * through a delegate that keeps its bare pointer, so it must stay alive until the next Open
 * replaces that delegate.
 */
#include "designer/ValueListPopup.h"

#include "designer/CanvasPainting.h"
#include "host/vcl/Application.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

class TListEntryDelegate : public QStyledItemDelegate {
public:
    TListEntryDelegate(ICustomPropertyListDrawing* drawing, QWidget* list)
        : QStyledItemDelegate(list), FDrawing(drawing), FList(list)
    {
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const String text = index.data().toString();
        PaintWithCanvas(*painter, option.rect, FList->font(), selected, [&](TCanvas& c, const TRect& r) {
            Dispatch([&] { FDrawing->ListDrawValue(text, &c, r, selected); });
        });
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // Measuring needs a canvas but paints nothing, so one pixel is enough to carry the font.
        QImage scratch(1, 1, QImage::Format_RGB32);
        TCanvas canvas(scratch);
        UseWidgetFont(canvas, FList->font());
        const String text = index.data().toString();
        // These sizes hold unless the calls below change them.
        int width = canvas.TextWidth(text) + 4;
        int height = canvas.TextHeight(text) + 2;
        Dispatch([&] {
            FDrawing->ListMeasureWidth(text, &canvas, width);
            FDrawing->ListMeasureHeight(text, &canvas, height);
        });
        return QSize(width, height);
    }

private:
    ICustomPropertyListDrawing* FDrawing;
    QWidget* FList;
};

} // namespace

TValueListPopup::TValueListPopup(QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("ValueList"));
    setWindowFlags(Qt::Popup);
    // The view takes the first entry's size for all rows, which agrees with Open working out the
    // height from row 0.
    setUniformItemSizes(true);
    setFocusPolicy(Qt::StrongFocus);
}

void TValueListPopup::Open(const QStringList& values, const String& current, ICustomPropertyListDrawing* drawing,
                           const QRect& cell)
{
    clear();
    // The view does not own its delegate, so the old one is deleted here, after the new one has
    // taken its place.
    QAbstractItemDelegate* previous = itemDelegate();
    setItemDelegate(drawing ? new TListEntryDelegate(drawing, this) : new QStyledItemDelegate(this));
    delete previous;
    addItems(values);
    // What Enter would pick shows highlighted: the current value, else the first entry.
    int at = count() > 0 ? 0 : -1;
    for (int i = 0; i < count(); ++i)
        if (SameText(item(i)->text(), current)) {
            at = i;
            break;
        }
    if (at >= 0) setCurrentRow(at);
    const int rowHeight = count() ? std::max(1, sizeHintForRow(0)) : 16;
    // Thirty values show 12 rows and scroll; an empty list still gets the height of one 16-pixel
    // row.
    const int shown = std::clamp(count(), 1, 12);
    const int width = std::max(cell.width(), sizeHintForColumn(0) + verticalScrollBar()->sizeHint().width() + 4);
    QRect area(cell.bottomLeft() + QPoint(0, 1), QSize(width, shown * rowHeight + 2 * frameWidth()));
    if (const QScreen* screen = QGuiApplication::screenAt(cell.center())) {
        const QRect room = screen->availableGeometry();
        // With the cell at 980 to 999 and the screen ending at 1079, a list 200 high would reach
        // 1199, so its bottom moves to 979, just above the cell.
        if (area.bottom() > room.bottom()) area.moveBottom(cell.top() - 1);
    }
    setGeometry(area);
    show();
    setFocus(Qt::PopupFocusReason);
    if (currentItem()) scrollToItem(currentItem(), QAbstractItemView::PositionAtCenter);
}

void TValueListPopup::Choose(QListWidgetItem* item)
{
    // Copied first, because the handler may fill the list anew and so delete the item.
    const String text = item ? item->text() : String();
    hide();
    if (item && OnChosen) OnChosen(text);
}

void TValueListPopup::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Choose(currentItem());
        return;
    case Qt::Key_Escape:
        hide();
        return;
    default:
        QListWidget::keyPressEvent(event);
    }
}

void TValueListPopup::mouseReleaseEvent(QMouseEvent* event)
{
    if (QListWidgetItem* entry = itemAt(event->position().toPoint())) return Choose(entry);
    QListWidget::mouseReleaseEvent(event);
}
