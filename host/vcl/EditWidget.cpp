#include "host/vcl/EditWidget.h"

#include "host/vcl/EditFace.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>

void TEditWidget::ShowText(const QString& text)
{
    // A line edit's text change lays the text out, moves the cursor and tells
    // every listener: worth it only when someone may look.
    if (hasFocus() || QAccessible::isActive()) {
        FPending.reset();
        setText(text);
        return;
    }
    if (text == ShownText()) return;
    FPending = text;
    // Drawn here before and after (anything else that decides it repaints the
    // edit whole when it changes), only the text area changes.
    if (FDrawnArea && IsDrawnHere(text))
        update(*FDrawnArea);
    else
        update();
}

void TEditWidget::Settle()
{
    if (FPending) setText(*std::exchange(FPending, std::nullopt));
}

namespace {

// A key that types a character and can be no standard key binding: every
// binding of a key below Escape takes Control, Alt or Meta.
bool IsPlainCharacter(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    return key.key() < Qt::Key_Escape &&
           (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier || modifiers == Qt::KeypadModifier);
}

// Shift, Control, Alt and the like pressed on their own: the line edit
// matches them against every standard binding, finds none and lets them go.
bool IsModifierAlone(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

} // namespace

bool TEditWidget::event(QEvent* event)
{
    // A typed character and Select All are the edit's, not a shortcut's: the
    // line edit says so only after asking the platform's key bindings for
    // some thirty standard keys.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsPlainCharacter(*key)) {
            if (!isReadOnly()) key->accept();
            return true;
        }
        if (IsModifierAlone(*key)) return true;
        if (key->matches(QKeySequence::SelectAll)) {
            key->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void TEditWidget::keyPressEvent(QKeyEvent* event)
{
    if (IsModifierAlone(*event)) return event->ignore();
    // A printable character goes in at once, as the line edit would put it
    // after matching the key against every standard binding; the blinking
    // caret restarts when the key is released.
    const QString text = event->text();
    if (IsPlainCharacter(*event) && !isReadOnly() && echoMode() == Normal && !completer() && text.size() == 1 &&
        text.front().isPrint()) {
        insert(text);
        return event->accept();
    }
    QLineEdit::keyPressEvent(event);
}

void TEditWidget::focusInEvent(QFocusEvent* event)
{
    Settle();
    QLineEdit::focusInEvent(event);
}

bool TEditWidget::PaintsItself(const QPalette& palette) const
{
    return !hasFocus() && !hasSelectedText() && echoMode() == Normal && inputMask().isEmpty() && hasFrame() &&
           actions().isEmpty() && layoutDirection() == Qt::LeftToRight &&
           (alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignLeft && palette.base().style() == Qt::SolidPattern &&
           IsDrawnHere(ShownText());
}

QRect TEditWidget::TextArea() const
{
    const auto sameAs = [this](const TTextAreaOf& of) {
        return of.Size == size() && of.Style == style() && of.Margins == textMargins() && of.Frame == hasFrame();
    };
    if (!FTextArea || !sameAs(*FTextArea)) {
        QStyleOptionFrame panel;
        initStyleOption(&panel);
        FTextArea = TTextAreaOf{size(), style(), textMargins(), hasFrame(),
                                style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins())};
    }
    return FTextArea->Area;
}

void TEditWidget::paintEvent(QPaintEvent* event)
{
    FDrawnArea.reset();
    if (!PaintsItself(palette())) return PaintAsLineEdit(event);
    const TEditFace face{ShownText(), TextArea(), alignment() & Qt::AlignVertical_Mask};
    TWindowPixels window;
    window.Device = redirected(&window.Offset);
    if (!DrawEditFace(*this, window, *event, face, [this](QStyleOptionFrame& panel) { initStyleOption(&panel); }))
        return PaintAsLineEdit(event);
    FDrawnArea = face.TextArea;
}

void TEditWidget::PaintAsLineEdit(QPaintEvent* event)
{
    Settle();
    QLineEdit::paintEvent(event);
}
