#include "designer/InspectorView.h"

#include "host/design/PropertyDrawing.h"
#include "host/vcl/Application.h"
#include "host/vcl/Canvas.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>

namespace {

// Draws through the platform's canvas into the cell, then onto the screen.
template <class Draw> void PaintWithCanvas(QPainter* painter, const QRect& cell, bool selected, Draw draw)
{
    QImage image(std::max(1, cell.width()), std::max(1, cell.height()), QImage::Format_RGB32);
    TCanvas canvas(image);
    canvas.Brush.Color = selected ? clHighlight : clWindow;
    canvas.Font.Color = selected ? clHighlightText : clWindowText;
    canvas.FillRect({0, 0, image.width(), image.height()});
    draw(canvas, TRect{0, 0, image.width(), image.height()});
    painter->drawImage(cell.topLeft(), image);
}

// Each entry of a value list, drawn by the editor when it draws lists.
class ListEntryDelegate : public QStyledItemDelegate {
public:
    ListEntryDelegate(ICustomPropertyListDrawing* drawing, QObject* parent) : QStyledItemDelegate(parent), FDrawing(drawing) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const String text = index.data().toString();
        PaintWithCanvas(painter, option.rect, selected,
                        [&](TCanvas& c, const TRect& r) { FDrawing->ListDrawValue(text, &c, r, selected); });
    }

private:
    ICustomPropertyListDrawing* FDrawing;
};

class ValueDelegate : public QStyledItemDelegate {
public:
    explicit ValueDelegate(TInspectorView* view) : QStyledItemDelegate(view), FView(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        TPropertyEditor* editor = FView->EditorAt(index.row());
        if (!editor) return QStyledItemDelegate::paint(painter, option, index);
        const bool selected = option.state & QStyle::State_Selected;
        PaintWithCanvas(painter, option.rect, selected, [&](TCanvas& c, const TRect& r) {
            Dispatch([&] {
                if (auto* drawing = dynamic_cast<ICustomPropertyDrawing*>(editor))
                    drawing->PropDrawValue(&c, r, selected);
                else
                    DefaultPropertyDrawValue(editor, &c, r);
            });
        });
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        TPropertyEditor* editor = FView->EditorAt(index.row());
        if (!editor) return nullptr;
        const TPropertyAttributes attributes = editor->GetAttributes();
        if (attributes.Contains(TPropertyAttribute::paValueList)) {
            auto* combo = new QComboBox(parent);
            combo->setEditable(true);
            QStringList values;
            Dispatch([&] { editor->GetValues([&values](const String& v) { values << v; }); });
            if (attributes.Contains(TPropertyAttribute::paSortList)) values.sort(Qt::CaseInsensitive);
            combo->addItems(values);
            if (auto* drawing = dynamic_cast<ICustomPropertyListDrawing*>(editor))
                combo->setItemDelegate(new ListEntryDelegate(drawing, combo));
            return combo;
        }
        if (attributes.Contains(TPropertyAttribute::paDialog)) {
            auto* box = new QWidget(parent);
            auto* line = new QLineEdit(box);
            line->setReadOnly(attributes.Contains(TPropertyAttribute::paReadOnly));
            auto* more = new QToolButton(box);
            more->setText(QStringLiteral("..."));
            auto* layout = new QHBoxLayout(box);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(0);
            layout->addWidget(line);
            layout->addWidget(more);
            box->setFocusProxy(line);
            TInspectorView* view = FView;
            const int row = index.row();
            // The row's editor is looked up on the click: the one shown when the
            // box opened may be gone with a reloaded package.
            QObject::connect(more, &QToolButton::clicked, box, [view, row] {
                Dispatch([view, row] {
                    if (TPropertyEditor* current = view->EditorAt(row)) current->Edit();
                });
                QTimer::singleShot(0, view, [view] { view->Refresh(); });
            });
            return box;
        }
        if (attributes.Contains(TPropertyAttribute::paReadOnly)) return nullptr;
        return new QLineEdit(parent);
    }

    void setEditorData(QWidget* widget, const QModelIndex& index) const override
    {
        TPropertyEditor* editor = FView->EditorAt(index.row());
        if (!editor) return;
        String text;
        Dispatch([&] { text = TInspector::ValueText(editor); });
        if (auto* combo = qobject_cast<QComboBox*>(widget)) combo->setCurrentText(text);
        else if (auto* line = widget->findChild<QLineEdit*>()) line->setText(text);
        else if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->setText(text);
    }

    void setModelData(QWidget* widget, QAbstractItemModel*, const QModelIndex& index) const override
    {
        TPropertyEditor* editor = FView->EditorAt(index.row());
        if (!editor) return;
        String text;
        if (auto* combo = qobject_cast<QComboBox*>(widget)) text = combo->currentText();
        else if (auto* edit = qobject_cast<QLineEdit*>(widget)) text = edit->text();
        else if (auto* line = widget->findChild<QLineEdit*>(); line && !line->isReadOnly()) text = line->text();
        else return;
        if (text == TInspector::ValueText(editor)) return;
        // An error is shown and the old value stays.
        Dispatch([&] { editor->SetValue(text); });
        TInspectorView* view = FView;
        QTimer::singleShot(0, view, [view] { view->Refresh(); });
    }

private:
    TInspectorView* FView;
};

} // namespace

TInspectorView::TInspectorView(TDesignerSession& session, QWidget* parent) : QTableWidget(parent), FSession(session)
{
    setColumnCount(2);
    setHorizontalHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(18);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setItemDelegateForColumn(1, new ValueDelegate(this));
}

TPropertyEditor* TInspectorView::EditorAt(int row) const
{
    const std::vector<TPropertyEditor*>& rows = FSession.Inspector().Rows();
    return row >= 0 && size_t(row) < rows.size() ? rows[size_t(row)] : nullptr;
}

void TInspectorView::Refresh()
{
    const std::vector<TPropertyEditor*>& rows = FSession.Inspector().Rows();
    // An entry box open on rows that changed belongs to a property no longer shown.
    if (rows != FShown) {
        if (QWidget* open = indexWidget(currentIndex())) closeEditor(open, QAbstractItemDelegate::NoHint);
        FShown = rows;
    }
    setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        auto* name = item(i, 0);
        if (!name) {
            name = new QTableWidgetItem;
            name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            setItem(i, 0, name);
        }
        name->setText(rows[size_t(i)]->GetName());
        auto* value = item(i, 1);
        if (!value) {
            value = new QTableWidgetItem;
            setItem(i, 1, value);
        }
        value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    }
    viewport()->update();
}
