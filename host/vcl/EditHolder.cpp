#include "host/vcl/EditHolder.h"

#include "host/vcl/EditFace.h"
#include "host/vcl/EditWidget.h"

#include <QAccessible>
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <memory>

namespace {

// The panel a line edit with a frame draws, unfocused: what its own style
// option holds.
void LineEditPanel(const QWidget& widget, QStyleOptionFrame& option)
{
    option.initFrom(&widget);
    option.rect = widget.contentsRect();
    option.lineWidth = widget.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &widget);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
}

// The mouse's events that reach the place once the line edit is over it: a
// press that gave the place the focus (and made the line edit), the moves
// and the release after it, the context menu it asks for. Keys go to the
// line edit, which has the focus; those it leaves pass the place to the form.
bool IsTheLineEdits(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

} // namespace

TEditHolder::TEditHolder()
{
    setFocusPolicy(Qt::StrongFocus);
    // A drag over it makes the line edit, which takes the drop.
    setAcceptDrops(true);
    setCursor(Qt::IBeamCursor);
}

QString TEditHolder::ShownText() const { return FLine ? FLine->ShownText() : FText; }

void TEditHolder::ShowText(const QString& text)
{
    if (FLine) return FLine->ShowText(text);
    if (text == FText) return;
    FText = text;
    if (QAccessible::isActive() || !FaceMayShow()) {
        LineEdit();
        return;
    }
    // A face drawn before and after shows the new text in its text area alone.
    if (FDrawnArea)
        update(*FDrawnArea);
    else
        update();
}

TEditWidget* TEditHolder::LineEdit()
{
    if (FLine) return FLine;
    FLine = new TEditWidget(this);
    // A style given to a widget is not its children's.
    if (testAttribute(Qt::WA_SetStyle)) FLine->setStyle(style());
    FLine->setGeometry(rect());
    // Its panel covers it whole: nothing behind it needs painting first.
    FLine->setAttribute(Qt::WA_OpaquePaintEvent);
    FLine->setText(FText);
    QObject::connect(FLine, &QLineEdit::textEdited, this, [this] {
        if (OnEdited) OnEdited();
    });
    // Next in the window's tab chain, where the place is: a Tab from it goes
    // where a Tab from the place would.
    QWidget::setTabOrder(this, FLine);
    // The place keeps the focus it holds until the line edit takes it with
    // the reason it came for.
    if (!hasFocus()) setFocusProxy(FLine);
    FLine->show();
    return FLine;
}

bool TEditHolder::event(QEvent* event)
{
    if (event->type() == QEvent::DragEnter) {
        // Ignored here, the next move of the drag finds the line edit.
        LineEdit();
        event->ignore();
        return true;
    }
    // One the line edit left passes on to the parents, once, as its copy did.
    if (IsTheLineEdits(event->type()) && FLine && !FForwarding) {
        const std::unique_ptr<QEvent> copy(event->clone());
        FForwarding = true;
        QApplication::sendEvent(FLine, copy.get());
        FForwarding = false;
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void TEditHolder::focusInEvent(QFocusEvent* event)
{
    TEditWidget* line = LineEdit();
    line->setFocus(event->reason());
    setFocusProxy(line);
}

void TEditHolder::resizeEvent(QResizeEvent*)
{
    if (FLine)
        FLine->setGeometry(rect());
    else if (!FaceMayShow())
        LineEdit();
}

void TEditHolder::showEvent(QShowEvent*)
{
    if (!FLine && !FaceMayShow()) LineEdit();
}

void TEditHolder::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::StyleChange:
        if (FLine && testAttribute(Qt::WA_SetStyle)) FLine->setStyle(style());
        [[fallthrough]];
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::LayoutDirectionChange:
        if (!FLine && !FaceMayShow()) LineEdit();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

QRect TEditHolder::TextArea() const
{
    if (!FTextArea || FTextArea->Size != size() || FTextArea->Style != style()) {
        QStyleOptionFrame panel;
        LineEditPanel(*this, panel);
        FTextArea = TTextAreaOf{size(), style(), style()->subElementRect(QStyle::SE_LineEditContents, &panel, this)};
    }
    return FTextArea->Area;
}

bool TEditHolder::FaceMayShow() const
{
    // Until it shows, the font, the size and the text may all change again:
    // laying each text out in each would be for nothing.
    return FaceDraws() && (!isVisible() || Fits(FText));
}

bool TEditHolder::Fits(const QString& text) const
{
    if (!FFits || FFits->Size != size() || FFits->Style != style() || FFits->Font != font())
        FFits = TFits{size(), style(), font(), {}};
    if (const auto known = FFits->Texts.constFind(text); known != FFits->Texts.cend()) return *known;
    // A channel's few hundred numbers; should more come, it starts again.
    if (FFits->Texts.size() >= 1024) FFits->Texts.clear();
    return *FFits->Texts.insert(text, FitsEditFace(font(), TEditFace{text, TextArea()}));
}

bool TEditHolder::FaceDraws() const
{
    return layoutDirection() == Qt::LeftToRight && palette().base().style() == Qt::SolidPattern &&
           (FText.isEmpty() || IsDrawnHere(FText));
}

void TEditHolder::paintEvent(QPaintEvent* event)
{
    FDrawnArea.reset();
    // The line edit lies over it and paints.
    if (FLine) return;
    const TEditFace face{FText, TextArea()};
    TWindowPixels window;
    window.Device = redirected(&window.Offset);
    // Drawing it finds whether the text fits.
    if (FaceDraws() &&
        DrawEditFace(*this, window, *event, face, [this](QStyleOptionFrame& panel) { LineEditPanel(*this, panel); })) {
        FDrawnArea = face.TextArea;
        return;
    }
    // What decides it changed unannounced: the line edit shows it, soon.
    QPainter(this).fillRect(event->rect(), palette().base());
    QMetaObject::invokeMethod(this, [this] { LineEdit(); }, Qt::QueuedConnection);
}
