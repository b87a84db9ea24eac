#include "host/vcl/ComCtrls.h"

#include "host/vcl/Accessibility.h"
#include "host/vcl/Application.h"
#include "host/vcl/BoundedCache.h"
#include "host/vcl/ClassicStyle.h"
#include "host/vcl/KeptText.h"
#include "host/vcl/SolidColours.h"
#include "host/vcl/WindowPixels.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <optional>

namespace {

void PublishTabSheet(TMetaClass& meta)
{
    meta.Publish(PublishedStr("Caption", &TTabSheet::Caption, &TTabSheet::SetCaption));
}

void PublishPageControl(TMetaClass& meta)
{
    using C = TPageControl;
    meta.Publish(PublishedRef("ActivePage", &C::ActivePage, &C::SetActivePage));
}

// Around the tab row and the page frame.
constexpr int TabPadding = 6, PageMargin = 4, SelectedRise = 2;

// What decides how a tab row looks: its size, the captions, which one is
// active and whether it has the focus, the font, the style and the colours.
struct TTabRowLook {
    QSize Size;
    QStringList Captions;
    int Active = -1;
    // The style draws the focus frame only after keyboard navigation, or
    // where shortcuts are always underlined.
    bool Focused = false, KeyboardFocus = false, Underlined = false;
    QFont Font;
    const QStyle* Style = nullptr;
    TSolidColours Colours;

    bool operator==(const TTabRowLook&) const = default;
};

size_t qHash(const TTabRowLook& look, size_t seed = 0)
{
    return qHashMulti(seed, look.Size.width(), look.Size.height(), look.Captions, look.Active, look.Focused,
                      look.KeyboardFocus, look.Underlined, look.Font, quintptr(look.Style), look.Colours);
}

} // namespace

ZYRPLAN_IMPLEMENT_CLASS(TTabSheet, TWinControl, &PublishTabSheet)
ZYRPLAN_IMPLEMENT_CLASS(TPageControl, TWinControl, &PublishPageControl)

// Draws the tabs and the frame and takes the clicks and keys that change pages.
class TPageControl::TPagesWidget : public QWidget {
public:
    explicit TPagesWidget(TPageControl* control) : FControl(control) { setFocusPolicy(Qt::TabFocus); }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override
    {
        const int tab = FControl->TabAt(event->position().toPoint());
        if (event->button() != Qt::LeftButton || tab < 0) return event->ignore();
        Dispatch([this, tab] { FControl->SetActivePageIndex(tab); });
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        const int count = FControl->PageCount();
        int step = 0;
        if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::ControlModifier) step = 1;
        else if (event->key() == Qt::Key_Backtab && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier))
            step = -1;
        else if (hasFocus() && event->key() == Qt::Key_Right && event->modifiers() == Qt::NoModifier) step = 1;
        else if (hasFocus() && event->key() == Qt::Key_Left && event->modifiers() == Qt::NoModifier) step = -1;
        if (step == 0 || count == 0) return QWidget::keyPressEvent(event);
        const bool wraps = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
        const int next = wraps ? (FControl->ActivePageIndex() + step + count) % count
                               : std::clamp(FControl->ActivePageIndex() + step, 0, count - 1);
        Dispatch([this, next] { FControl->SetActivePageIndex(next); });
    }
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::FontChange) {
            FControl->TabsChanged();
            FControl->LayoutPages();
        }
        QWidget::changeEvent(event);
    }
    void focusInEvent(QFocusEvent*) override { update(0, 0, width(), FControl->TabHeight()); }
    void focusOutEvent(QFocusEvent*) override { update(0, 0, width(), FControl->TabHeight()); }

private:
    void PaintTab(QPainter& painter, int index) const;
    // The tabs over the row's own colour.
    void PaintRow(QPainter& painter, const QRect& row) const;
    // How the row looks now, or nothing when its pixels cannot be kept as
    // they are (a scale above 1, a patterned or see-through colour).
    std::optional<TTabRowLook> RowLook(const QRect& row) const;
    TPageControl* FControl;
};

void TPageControl::TPagesWidget::PaintTab(QPainter& p, int index) const
{
    const QRect r = FControl->TabRect(index);
    const QPalette& pal = palette();
    const QColor light = pal.light().color(), dark = pal.dark().color(), shadow = pal.shadow().color();
    p.fillRect(QRect(r.left(), r.top() + 2, 1, r.height() - 2), light);
    p.fillRect(QRect(r.left() + 1, r.top() + 1, 1, 1), light);
    p.fillRect(QRect(r.left() + 2, r.top(), r.width() - 4, 1), light);
    p.fillRect(QRect(r.right() - 1, r.top() + 1, 1, r.height() - 1), dark);
    p.fillRect(QRect(r.right(), r.top() + 2, 1, r.height() - 2), shadow);
    p.fillRect(QRect(r.right() - 1, r.top() + 1, 1, 1), shadow);
    p.setPen(pal.windowText().color());
    const QRect text = r.adjusted(2, 1, -2, 0);
    DrawTextLine(p, text, Qt::AlignCenter, FControl->Pages(index)->Caption());
    if (index == FControl->ActivePageIndex() && hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = text.adjusted(1, 2, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

void TPageControl::TPagesWidget::PaintRow(QPainter& p, const QRect& row) const
{
    // The row is the control's: the classic tab control fills it with the
    // face colour, over whatever lies beneath.
    const QBrush& face = palette().window();
    if (face.style() == Qt::SolidPattern) p.fillRect(row.adjusted(0, 0, 0, -2), face.color());
    for (int i = 0; i < FControl->PageCount(); ++i)
        if (i != FControl->ActivePageIndex()) PaintTab(p, i);
    if (FControl->ActivePage()) {
        // The active tab stands out of the row and opens into its page.
        const QRect r = FControl->TabRect(FControl->ActivePageIndex());
        p.fillRect(QRect(r.left() + 1, r.top() + 1, r.width() - 2, r.height() + 1), palette().button());
        PaintTab(p, FControl->ActivePageIndex());
    }
}

std::optional<TTabRowLook> TPageControl::TPagesWidget::RowLook(const QRect& row) const
{
    if (WindowScale(*this) != 1) return std::nullopt;
    const std::optional<TSolidColours> colours = SolidColours(palette());
    if (!colours) return std::nullopt;
    TTabRowLook look{row.size(),
                     {},
                     FControl->ActivePageIndex(),
                     hasFocus(),
                     window()->testAttribute(Qt::WA_KeyboardFocusChange),
                     style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this) != 0,
                     font(),
                     style(),
                     *colours};
    for (int i = 0; i < FControl->PageCount(); ++i) look.Captions.append(FControl->Pages(i)->Caption());
    return look;
}

void TPageControl::TPagesWidget::paintEvent(QPaintEvent* event)
{
    TWindowPixels window;
    window.Device = redirected(&window.Offset);
    const int tabHeight = FControl->TabHeight();
    const QRect frame(0, tabHeight, width(), height() - tabHeight);
    // Painted only when the window's pixels cannot take the lines as they are.
    QPainter p;
    if (!DrawClassicPanel(window, event->region(), frame, palette(), false)) {
        p.begin(this);
        DrawClassicPanel(&p, frame, palette(), false);
    }
    // What shows through a control on a page (a slider) is no tab's business.
    if (event->rect().top() > tabHeight) return;
    // The row and the page frame's two top lines, which the active tab opens.
    const QRect row(0, 0, width(), tabHeight + 2);
    // A form's one or two tab rows in their few states; tens of kilobytes each.
    static TBoundedCache<TTabRowLook, QImage> rows(32);
    static TMetBefore<TTabRowLook> drawn(32);
    const std::optional<TTabRowLook> look = RowLook(row);
    const QImage* kept = look ? rows.Find(*look) : nullptr;
    if (kept) {
        if (p.isActive()) p.end();
        if (CopyIntoWindowPixels(window.Device, window.Offset, *kept, QPoint(), event->region())) return;
    }
    if (!p.isActive()) p.begin(this);
    PaintRow(p, row);
    p.end();
    // What that put in the window's pixels is the row's look, from the
    // second time it is drawn.
    if (look && !kept && drawn.Again(*look))
        if (QImage picture = CopyOutOfWindowPixels(window.Device, window.Offset, row, event->region());
            !picture.isNull())
            rows.Get(*look, [&picture] { return std::move(picture); });
}

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner, new TClientWidget(this)) { ConsumeMouse(); }

TPageControl* TTabSheet::PageControl() const { return dynamic_cast<TPageControl*>(Parent()); }

int TTabSheet::PageIndex() const
{
    const TPageControl* pages = PageControl();
    if (!pages) return -1;
    const auto it = std::find(pages->FPages.begin(), pages->FPages.end(), this);
    return it == pages->FPages.end() ? -1 : int(it - pages->FPages.begin());
}

void TTabSheet::SetCaption(const String& caption)
{
    TControl::SetCaption(caption);
    if (TPageControl* pages = PageControl()) {
        pages->TabsChanged();
        if (pages->Handle()) pages->Handle()->update();
    }
}

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner, new TPagesWidget(this)) {}

TTabSheet* TPageControl::Pages(int index) const
{
    return index >= 0 && index < PageCount() ? FPages[size_t(index)] : nullptr;
}

int TPageControl::TabHeight() const { return Handle()->fontMetrics().height() + TabPadding + SelectedRise; }

QRect TPageControl::TabRect(int index) const
{
    if (FTabWidths.size() != FPages.size()) {
        const QFontMetrics metrics = Handle()->fontMetrics();
        FTabWidths.clear();
        for (const TTabSheet* sheet : FPages) FTabWidths.push_back(metrics.horizontalAdvance(sheet->Caption()) + 2 * TabPadding);
    }
    int left = SelectedRise;
    for (int i = 0; i < index; ++i) left += FTabWidths[size_t(i)];
    const QRect tab(left, SelectedRise, FTabWidths[size_t(index)], TabHeight() - SelectedRise);
    return index == FActive ? tab.adjusted(-SelectedRise, -SelectedRise, SelectedRise, 0) : tab;
}

QRect TPageControl::DisplayRect() const
{
    const int top = TabHeight() + PageMargin;
    return {PageMargin, top, std::max(0, Width() - 2 * PageMargin), std::max(0, Height() - top - PageMargin)};
}

int TPageControl::TabAt(QPoint at) const
{
    if (FActive >= 0 && TabRect(FActive).contains(at)) return FActive;
    for (int i = 0; i < PageCount(); ++i)
        if (TabRect(i).contains(at)) return i;
    return -1;
}

void TPageControl::AdoptChild(TControl* child)
{
    auto* sheet = dynamic_cast<TTabSheet*>(child);
    TWinControl::AdoptChild(child);
    if (!sheet) return;
    FPages.push_back(sheet);
    TabsChanged();
    if (FActive < 0) FActive = 0;
    LayoutPages();
}

void TPageControl::ReleaseChild(TControl* child)
{
    const auto it = std::find(FPages.begin(), FPages.end(), child);
    if (it == FPages.end()) return;
    const int index = int(it - FPages.begin());
    FPages.erase(it);
    TabsChanged();
    if (index < FActive || FActive >= PageCount()) --FActive;
    LayoutPages();
}

void TPageControl::SetActivePage(TTabSheet* page)
{
    if (page && page->PageControl() == this) SetActivePageIndex(page->PageIndex());
}

void TPageControl::SetActivePageIndex(int32_t index)
{
    if (index < 0 || index >= PageCount() || index == FActive) return;
    // Focus on the page that goes moves to the tabs, not out of the control.
    const QWidget* leaving = ActivePage() ? ActivePage()->Handle() : nullptr;
    const bool hadFocus = leaving && leaving->isAncestorOf(QApplication::focusWidget());
    FActive = index;
    LayoutPages();
    if (hadFocus) Handle()->setFocus(Qt::OtherFocusReason);
    NotifyActivePageChanged(*this);
}

void TPageControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height)
{
    TWinControl::SetBounds(left, top, width, height);
    LayoutPages();
}

// Every page fills the display area; only the active one shows.
void TPageControl::LayoutPages()
{
    const QRect area = DisplayRect();
    for (int i = 0; i < PageCount(); ++i) {
        TTabSheet* sheet = FPages[size_t(i)];
        sheet->SetBounds(area.left(), area.top(), area.width(), area.height());
        if (sheet->Handle()) sheet->Handle()->setVisible(i == FActive && sheet->Visible());
    }
    if (Handle()) Handle()->update();
}
