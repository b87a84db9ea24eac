/*
 * Paints the rows that the session's TInspector supplies and turns mouse and key input into row
 * changes, in-place editing and calls of the property editors. One text box, two buttons and one
 * popup list serve whichever row is current, and PlaceControls moves them there. An edited value
 * travels from BeginEditing through EndEditing to Apply, which writes it through the session and
 * then calls Refresh. The rows may differ after that, so the current property is kept by its path
 * in FCurrentPath and its index is looked up again.
 */
#include "designer/InspectorView.h"

#include "designer/CanvasPainting.h"
#include "designer/DesignerAccessibility.h"
#include "designer/ValueListPopup.h"
#include "host/design/PropertyDrawing.h"
#include "host/vcl/Application.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>
#include <QToolTip>

using enum TPropertyAttribute;

namespace {

constexpr int IndentWidth = 12;
const QColor GridColor(0xD4, 0xD0, 0xC8);

QFont InspectorFont()
{
    TFont font;
    font.Height = -12;
    return font.ToQFont();
}

// Tells whether a key press may open the text box with its character. Shift is not tested, so
// capitals count; Ctrl, Alt and Meta combinations stay commands, and a key without text, such as
// F5, gives an empty string.
bool IsPrintable(const QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

} // namespace

TInspectorView::TInspectorView(TDesignerSession& session, QWidget* parent)
    : QAbstractScrollArea(parent), FSession(session), FEdit(new QLineEdit(viewport())),
      FListButton(new QToolButton(viewport())), FDialogButton(new QToolButton(viewport())),
      FList(new TValueListPopup(this))
{
    setFont(InspectorFont());
    // The row positions derive from this height, so the font has to be set first. Metrics of 15
    // pixels give rows of 17, and RowPitch adds one for the grid line: 18.
    FRowHeight = QFontMetrics(font()).height() + 2;
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(false);
    horizontalScrollBar()->setRange(0, 0);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    FEdit->setObjectName(QStringLiteral("ValueEdit"));
    FEdit->setFrame(false);
    FEdit->setTextMargins(0, 0, 0, 0);
    FEdit->setFont(font());
    FEdit->hide();
    FEdit->installEventFilter(this);
    FListButton->setObjectName(QStringLiteral("ValueListButton"));
    FListButton->setArrowType(Qt::DownArrow);
    FListButton->setToolTip(QStringLiteral("Show the values (Alt+Down)"));
    FListButton->setAccessibleName(QStringLiteral("Show the values"));
    FDialogButton->setObjectName(QStringLiteral("DialogButton"));
    FDialogButton->setText(QStringLiteral("..."));
    FDialogButton->setToolTip(QStringLiteral("Edit (Ctrl+Enter)"));
    FDialogButton->setAccessibleName(QStringLiteral("Edit"));
    for (QToolButton* button : {FListButton, FDialogButton}) {
        // A button that took the focus would send the text box a FocusOut, and that commits the
        // text before OpenList or RunEdit has decided what becomes of it.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(false);
        button->hide();
    }
    connect(FListButton, &QToolButton::clicked, this, [this] { OpenList(); });
    connect(FDialogButton, &QToolButton::clicked, this, [this] { RunEdit(); });
    // The popup reports only the chosen text, so the property comes from FCurrentPath. Refresh
    // hides an open list, which keeps a choice from landing on another selection.
    FList->OnChosen = [this](const String& text) {
        setFocus(Qt::PopupFocusReason);
        Apply(FCurrentPath, text);
    };
}

const std::vector<TInspectorRow*>& TInspectorView::Rows() const { return FSession.Inspector().VisibleRows(); }

int TInspectorView::RowCount() const { return int(Rows().size()); }

TInspectorRow* TInspectorView::CurrentRow() const
{
    const auto& rows = Rows();
    return FCurrent >= 0 && FCurrent < int(rows.size()) ? rows[size_t(FCurrent)] : nullptr;
}

TPropertyAttributes TInspectorView::CurrentAttributes() const
{
    TInspectorRow* row = CurrentRow();
    TPropertyAttributes attributes;
    if (row) Dispatch([&] { attributes = row->Editor()->GetAttributes(); });
    return attributes;
}

// Searches the visible rows only, ignoring case: a property inside a collapsed part gives -1.
int TInspectorView::IndexOf(const String& path) const
{
    const auto& rows = Rows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (SameText(rows[i]->Path(), path)) return int(i);
    return -1;
}

// The names take 45 percent of the width but at least 80 pixels: 300 gives 135, while 150 would
// give 67 and is raised to 80.
int TInspectorView::SplitX() const { return std::max(80, viewport()->width() * 45 / 100); }

// Subtracting the scroll value turns a row's place in the whole list into a viewport position: at
// a pitch of 18 and a scroll value of 40, row 3 starts at 54 - 40 = 14. The index is not checked
// here.
QRect TInspectorView::NameRect(int index) const
{
    return QRect(0, index * RowPitch() - verticalScrollBar()->value(), SplitX(), FRowHeight);
}

QRect TInspectorView::ValueRect(int index) const
{
    const int left = SplitX() + 1;
    return QRect(left, index * RowPitch() - verticalScrollBar()->value(), viewport()->width() - left, FRowHeight);
}

QRect TInspectorView::GlyphRect(int index) const
{
    const QRect name = NameRect(index);
    const int depth = Rows()[size_t(index)]->Depth();
    return QRect(name.left() + depth * IndentWidth + 1, name.top() + (FRowHeight - 9) / 2, 9, 9);
}

// A grid line counts as part of the row above it. The test for a negative y is needed because
// integer division rounds toward zero, so -5 without scrolling would otherwise hit row 0.
int TInspectorView::IndexAt(QPoint at) const
{
    const int index = (at.y() + verticalScrollBar()->value()) / RowPitch();
    return at.y() >= 0 && index < RowCount() ? index : -1;
}

void TInspectorView::Refresh()
{
    // Text typed for an earlier selection is dropped, because committing it now would write it to
    // the new objects.
    if (FEditing && FEditedSelection != FSession.Inspector().Selection()) EndEditing(false);
    if (FList->isVisible()) FList->hide();
    // Parts stay open from one selection to the next, and over an undo.
    for (size_t i = 0; i < Rows().size(); ++i) {
        // The list is fetched again on each pass because expanding a row changes it. Children that
        // appear further down are then visited too, so nested parts reopen in the same loop.
        TInspectorRow* row = Rows()[i];
        if (row->Expandable() && !row->Expanded() && FExpandedPaths.contains(row->Path().toLower()))
            Dispatch([&] { FSession.Inspector().SetExpanded(row, true); });
    }
    // An index may have shifted, so the path decides. If the property is gone the first row
    // becomes current; with no rows FCurrent is -1 and the path empty.
    const int found = IndexOf(FCurrentPath);
    FCurrent = found >= 0 ? found : (RowCount() > 0 ? 0 : -1);
    FCurrentPath = CurrentRow() ? CurrentRow()->Path() : String();
    UpdateScrollRange();
    PlaceControls();
    viewport()->update();
}

void TInspectorView::UpdateScrollRange()
{
    verticalScrollBar()->setRange(0, std::max(0, RowCount() * RowPitch() - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(RowPitch());
}

// Scrolls by the least amount that shows the whole row. At a pitch of 18 row 25 ends at 468, so a
// viewport of 400 pixels standing above it moves to 68.
void TInspectorView::EnsureVisible(int index)
{
    const int top = index * RowPitch();
    QScrollBar* bar = verticalScrollBar();
    if (top < bar->value()) bar->setValue(top);
    else if (top + RowPitch() > bar->value() + viewport()->height()) bar->setValue(top + RowPitch() - viewport()->height());
}

void TInspectorView::PlaceControls()
{
    TInspectorRow* row = CurrentRow();
    const TPropertyAttributes attributes = CurrentAttributes();
    QRect value = row ? ValueRect(FCurrent) : QRect();
    // Each wanted button cuts a square off the right end of the cell, the dialog button first.
    // With a cell ending at x = 299 and rows 17 high, the dialog button covers 283 to 299, the
    // list button 266 to 282, and the text box ends at 265.
    for (QToolButton* button : {FDialogButton, FListButton}) {
        const bool wanted = row && attributes.Contains(button == FDialogButton ? paDialog : paValueList);
        button->setVisible(wanted);
        if (!wanted) continue;
        const QRect place(value.right() - FRowHeight + 1, value.top(), FRowHeight, FRowHeight);
        button->setGeometry(place);
        value.setRight(place.left() - 1);
    }
    FEdit->setGeometry(value.adjusted(1, 0, 0, 0));
    FEdit->setAccessibleName(row ? row->Editor()->GetName() : String());
    FEdit->setVisible(FEditing && row);
}

void TInspectorView::SetCurrent(int index)
{
    if (index < 0 || index >= RowCount()) return;
    // Commits while FCurrentPath still names the old row; after the assignments below the text
    // would go to the wrong property.
    if (FEditing && index != FCurrent) EndEditing(true);
    // The rows may have changed while a value was applied.
    index = std::min(index, RowCount() - 1);
    FCurrent = index;
    FCurrentPath = CurrentRow()->Path();
    EnsureVisible(index);
    PlaceControls();
    viewport()->update();
    NotifyCurrentRowChanged(*this);
}

void TInspectorView::ToggleExpanded(int index, bool expanded)
{
    if (index < 0 || index >= RowCount()) return;
    TInspectorRow* row = Rows()[size_t(index)];
    if (!row->Expandable()) return;
    EndEditing(true);
    // The set is updated before Refresh, which expands the rows listed in it: a collapsed row
    // still listed would open again at once.
    if (expanded) FExpandedPaths.insert(row->Path().toLower());
    else FExpandedPaths.remove(row->Path().toLower());
    Dispatch([&] { FSession.Inspector().SetExpanded(row, expanded); });
    Refresh();
}

void TInspectorView::BeginEditing(const String* typed)
{
    TInspectorRow* row = CurrentRow();
    if (!row || FEditing || CurrentAttributes().Contains(paReadOnly)) return;
    String text;
    // Set last in the call, so it stays false when the editor could not deliver its text, and no
    // box opens over an unknown value.
    bool ok = false;
    Dispatch([&] {
        text = TInspector::ValueText(row->Editor());
        ok = true;
    });
    if (!ok) return;
    // This is the shown value even when a typed character opens the box: B typed over Red is
    // compared with Red at the end and counts as a change.
    FTextBefore = text;
    FEditedSelection = FSession.Inspector().Selection();
    FEditing = true;
    FEdit->setText(typed ? *typed : text);
    if (!typed) FEdit->selectAll();
    FEdit->setModified(false);
    PlaceControls();
    FEdit->setFocus(Qt::OtherFocusReason);
}

void TInspectorView::EndEditing(bool commit)
{
    if (!FEditing) return;
    // Cleared before anything else, because hiding the box or moving the focus can send it a
    // FocusOut. The event filter answers that with EndEditing(true), which then returns at once
    // instead of applying the text twice.
    FEditing = false;
    const String text = FEdit->text();
    const bool hadFocus = FEdit->hasFocus();
    FEdit->hide();
    if (hadFocus) setFocus(Qt::OtherFocusReason);
    if (commit && text != FTextBefore) Apply(FCurrentPath, text);
}

void TInspectorView::Report(const String& path, const std::exception& error)
{
    const auto* platform = dynamic_cast<const Exception*>(&error);
    const String reason = platform ? platform->Message() : QString::fromUtf8(error.what());
    Application->HandleException(Exception(QStringLiteral("%1: %2").arg(path, reason)));
}

void TInspectorView::Apply(const String& path, const String& text)
{
    try {
        TPropertyEditor* editor = FSession.Inspector().Row(path);
        // Equal text is not written, so choosing the present value from the list makes no change.
        // Refresh follows on success and failure alike and brings the view back to what the
        // objects hold.
        if (text != TInspector::ValueText(editor)) FSession.SetValue(path, text);
    } catch (const std::exception& e) {
        Report(path, e);
    }
    Refresh();
}

void TInspectorView::RunEdit()
{
    EndEditing(true);
    // A copy, because changes made by the editor can cause a Refresh that replaces FCurrentPath
    // while the path is still needed for Report.
    const String path = FCurrentPath;
    const TPropertyAttributes attributes = CurrentAttributes();
    if (path.isEmpty() || !(attributes.Contains(paDialog) || attributes.Contains(paValueList))) return;
    try {
        TPropertyEditor* editor = FSession.Inspector().Row(path);
        const TDesignerSession::TEditorCall call(FSession);
        FSession.Document().Change([&] { editor->Edit(); });
    } catch (const std::exception& e) {
        Report(path, e);
    }
    // A window the editor opened may have taken the activation with it.
    window()->activateWindow();
    setFocus(Qt::OtherFocusReason);
    Refresh();
}

void TInspectorView::OpenList()
{
    TInspectorRow* row = CurrentRow();
    if (!row || !CurrentAttributes().Contains(paValueList)) return;
    // Typed text is dropped, as the choice will replace it. Nothing is applied here, so the row
    // fetched above remains usable.
    EndEditing(false);
    QStringList values;
    String current;
    try {
        TPropertyEditor* editor = row->Editor();
        editor->GetValues([&values](const String& v) { values << v; });
        if (editor->GetAttributes().Contains(paSortList)) values.sort(Qt::CaseInsensitive);
        current = TInspector::ValueText(editor);
    } catch (const std::exception& e) {
        return Report(row->Path(), e);
    }
    const QRect cell = ValueRect(FCurrent);
    FList->setFont(font());
    FList->setAccessibleName(QStringLiteral("Values of %1").arg(row->Editor()->GetName()));
    FList->Open(values, current, dynamic_cast<ICustomPropertyListDrawing*>(row->Editor()),
                QRect(viewport()->mapToGlobal(cell.topLeft()), cell.size()));
}

void TInspectorView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    NotifyCurrentRowChanged(*this);
}

void TInspectorView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void TInspectorView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QRect exposed = event->rect();
    painter.fillRect(exposed, palette().color(QPalette::Base));
    const auto& rows = Rows();
    const int first = std::max(0, IndexAt(exposed.topLeft()));
    for (int i = first; i < int(rows.size()); ++i) {
        const QRect name = NameRect(i);
        if (name.top() > exposed.bottom()) break;
        TInspectorRow* row = rows[size_t(i)];
        TPropertyEditor* editor = row->Editor();
        const bool selected = i == FCurrent;
        // The view fills the strip for the nesting levels and the glyph itself; the editor gets
        // only the rest of the name cell, so it needs no knowledge of depth.
        const int indent = (row->Depth() + 1) * IndentWidth;
        painter.fillRect(QRect(name.left(), name.top(), indent, name.height()),
                         selected ? QColor::fromRgb(TCanvas::ToRgb32(clHighlight)) : palette().color(QPalette::Base));
        PaintWithCanvas(painter, name.adjusted(indent, 0, 0, 0), font(), selected, [&](TCanvas& c, const TRect& r) {
            Dispatch([&] {
                if (auto* drawing = dynamic_cast<ICustomPropertyDrawing*>(editor))
                    drawing->PropDrawName(&c, r, selected);
                else
                    DefaultPropertyDrawName(editor, &c, r);
            });
        });
        if (row->Expandable()) {
            // On the current row's highlight the glyph takes the highlight's text colour.
            const QRect glyph = GlyphRect(i);
            painter.setPen(selected ? QColor(0xC0, 0xC0, 0xC0) : QColor(0x80, 0x80, 0x80));
            painter.drawRect(glyph.adjusted(0, 0, -1, -1));
            painter.setPen(selected ? QColor::fromRgb(TCanvas::ToRgb32(clHighlightText)) : palette().color(QPalette::Text));
            const int midY = glyph.center().y(), midX = glyph.center().x();
            painter.drawLine(glyph.left() + 2, midY, glyph.right() - 2, midY);
            if (!row->Expanded()) painter.drawLine(midX, glyph.top() + 2, midX, glyph.bottom() - 2);
        }
        const QRect value = ValueRect(i);
        // While the current row is edited the text box covers this cell, so the editor does not
        // draw it.
        if (!(selected && FEditing)) {
            PaintWithCanvas(painter, value, font(), selected, [&](TCanvas& c, const TRect& r) {
                Dispatch([&] {
                    if (auto* drawing = dynamic_cast<ICustomPropertyDrawing*>(editor))
                        drawing->PropDrawValue(&c, r, selected);
                    else
                        DefaultPropertyDrawValue(editor, &c, r);
                });
            });
        }
        painter.setPen(GridColor);
        painter.drawLine(0, name.bottom() + 1, viewport()->width(), name.bottom() + 1);
        // The current row of the inspector that has the keyboard.
        if (selected && hasFocus() && !FEditing) {
            painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
            painter.drawRect((name | value).adjusted(0, 0, -1, -1));
        }
    }
    painter.setPen(GridColor);
    painter.drawLine(SplitX(), exposed.top(), SplitX(), exposed.bottom());
}

void TInspectorView::mousePressEvent(QMouseEvent* event)
{
    // Taking the focus from an open text box commits it through FocusOut. That can change the
    // rows, so the index is worked out only afterwards.
    setFocus(Qt::MouseFocusReason);
    const QPoint at = event->position().toPoint();
    const int index = IndexAt(at);
    if (index < 0 || event->button() != Qt::LeftButton) return;
    if (GlyphRect(index).adjusted(-2, -2, 2, 2).contains(at)) {
        SetCurrent(index);
        return ToggleExpanded(index, !Rows()[size_t(index)]->Expanded());
    }
    SetCurrent(index);
    if (at.x() > SplitX()) BeginEditing();
}

// Reached for names and for values without an open text box; a double-click inside the box comes
// through eventFilter. A name toggles its part, a value runs the editor.
void TInspectorView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const int index = IndexAt(at);
    if (index < 0) return;
    SetCurrent(index);
    if (at.x() <= SplitX()) return ToggleExpanded(index, !Rows()[size_t(index)]->Expanded());
    const TPropertyAttributes attributes = CurrentAttributes();
    if (attributes.Contains(paDialog) || attributes.Contains(paValueList)) {
        EndEditing(false);
        RunEdit();
    }
}

// Keys of the text box: Enter applies, Escape reverts, moving keys apply and
// move. Returns whether the key was taken.
bool TInspectorView::EditKey(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (ctrl) RunEdit();
        else EndEditing(true);
        return true;
    case Qt::Key_Escape:
        EndEditing(false);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // The commit comes first, then keyPressEvent moves on from the row that is current by
        // then. Alt+Down takes the same way and reaches OpenList there.
        EndEditing(true);
        keyPressEvent(event);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        // Worked out before the commit, which may move FCurrent, and checked against the row count
        // after it. Beyond the first or last row the focus leaves the inspector.
        const int next = FCurrent + (event->key() == Qt::Key_Tab ? 1 : -1);
        EndEditing(true);
        if (next >= 0 && next < RowCount()) SetCurrent(next);
        else focusNextPrevChild(event->key() == Qt::Key_Tab);
        return true;
    }
    case Qt::Key_F4:
        OpenList();
        return true;
    default:
        if (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) {
            OpenList();
            return true;
        }
        return false;
    }
}

void TInspectorView::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool alt = event->modifiers() & Qt::AltModifier;
    TInspectorRow* row = CurrentRow();
    const int page = std::max(1, viewport()->height() / RowPitch());
    switch (event->key()) {
    case Qt::Key_Down:
        if (alt) return OpenList();
        return SetCurrent(FCurrent + 1);
    case Qt::Key_Up:
        return SetCurrent(FCurrent - 1);
    case Qt::Key_PageDown:
        return SetCurrent(std::min(FCurrent + page, RowCount() - 1));
    case Qt::Key_PageUp:
        return SetCurrent(std::max(FCurrent - page, 0));
    case Qt::Key_Home:
        return SetCurrent(0);
    case Qt::Key_End:
        return SetCurrent(RowCount() - 1);
    case Qt::Key_Right:
    case Qt::Key_Plus:
        if (row && row->Expandable()) ToggleExpanded(FCurrent, true);
        return;
    case Qt::Key_Left:
    case Qt::Key_Minus:
        // Closes an open part; on any other child row it goes to the parent, from Header.Color to
        // Header.
        if (row && row->Expanded()) return ToggleExpanded(FCurrent, false);
        if (row && row->Parent()) SetCurrent(IndexOf(row->Parent()->Path()));
        return;
    case Qt::Key_F2:
        return BeginEditing();
    case Qt::Key_F4:
        return OpenList();
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (ctrl) return RunEdit();
        return BeginEditing();
    default:
        break;
    }
    if (IsPrintable(event)) {
        const String typed = event->text();
        return BeginEditing(&typed);
    }
    QAbstractScrollArea::keyPressEvent(event);
}

bool TInspectorView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != FEdit) return QAbstractScrollArea::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        return EditKey(static_cast<QKeyEvent*>(event));
    case QEvent::ShortcutOverride: {
        // Keys the box hands on must not be taken by the window's shortcuts first.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            event->accept();
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonDblClick: {
        const TPropertyAttributes attributes = CurrentAttributes();
        if (!attributes.Contains(paDialog) && !attributes.Contains(paValueList)) return false;
        EndEditing(false);
        RunEdit();
        return true;
    }
    case QEvent::FocusOut:
        // A popup, such as the box's own context menu, takes the focus only for a while and must
        // not end the edit; any other loss commits.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) EndEditing(true);
        return false;
    default:
        return false;
    }
}

void TInspectorView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
    PlaceControls();
}

// Nothing is shifted: the rows are repainted at their new positions, and the controls, being real
// widgets, are moved by PlaceControls.
void TInspectorView::scrollContentsBy(int, int)
{
    PlaceControls();
    viewport()->update();
}

bool TInspectorView::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip) return QAbstractScrollArea::viewportEvent(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const int index = IndexAt(help->pos());
    if (index < 0) {
        QToolTip::hideText();
        return true;
    }
    TPropertyEditor* editor = Rows()[size_t(index)]->Editor();
    const bool onName = help->pos().x() <= SplitX();
    String text;
    Dispatch([&] { text = onName ? editor->GetName() : TInspector::ValueText(editor); });
    const QRect cell = onName ? NameRect(index) : ValueRect(index);
    // The room is the cell less the indent of a name or one button's width for a value. A name at
    // depth 0 in a 135 pixel column has 123 pixels; a tip appears only when the text plus 4 pixels
    // needs more.
    const int room = cell.width() - (onName ? (Rows()[size_t(index)]->Depth() + 1) * IndentWidth : FRowHeight);
    if (QFontMetrics(font()).horizontalAdvance(text) + 4 > room)
        QToolTip::showText(help->globalPos(), text, viewport(), cell);
    else
        QToolTip::hideText();
    return true;
}
