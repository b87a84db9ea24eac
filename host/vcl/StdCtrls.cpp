#include "host/vcl/StdCtrls.h"

#include "host/vcl/Accessibility.h"
#include "host/vcl/Application.h"
#include "host/vcl/BoundedCache.h"
#include "host/vcl/ButtonWidget.h"
#include "host/vcl/EditHolder.h"
#include "host/vcl/EditWidget.h"
#include "host/vcl/Forms.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

namespace {

void PublishLabel(TMetaClass& meta)
{
    meta.Publish(PublishedOrd("AutoSize", TypeInfoBoolean(), &TLabel::AutoSize, &TLabel::SetAutoSize));
    meta.Publish(PublishedStr("Caption", &TLabel::Caption, &TLabel::SetCaption));
}

void PublishButton(TMetaClass& meta)
{
    meta.Publish(PublishedOrd("Cancel", TypeInfoBoolean(), &TButton::Cancel));
    meta.Publish(PublishedStr("Caption", &TButton::Caption, &TButton::SetCaption));
    meta.Publish(PublishedOrd("Default", TypeInfoBoolean(), &TButton::Default, &TButton::SetDefault));
    meta.Publish(PublishedOrd("ModalResult", TypeInfoInteger(), &TButton::ModalResult));
    meta.Publish(PublishedEvent("OnClick", &TButton::OnClick));
}

void PublishEdit(TMetaClass& meta)
{
    meta.Publish(PublishedStr("Text", &TEdit::Text, &TEdit::SetText));
    meta.Publish(PublishedEvent("OnChange", &TEdit::OnChange));
}

// The width of a text in a font: a form's labels are measured again each time
// a form of the class is made, with the same texts.
int TextWidth(const QFont& font, const String& text)
{
    static TBoundedCache<std::pair<QFont, String>, int> widths(1024);
    return widths.Get({font, text}, [&] {
        const QFontMetrics metrics(font);
        return text.contains(QLatin1Char('\n')) ? metrics.boundingRect(QRect(), 0, text).width()
                                                : metrics.horizontalAdvance(text);
    });
}

} // namespace

ZYRPLAN_IMPLEMENT_CLASS(TLabel, TGraphicControl, &PublishLabel)
ZYRPLAN_IMPLEMENT_CLASS(TButton, TWinControl, &PublishButton)
ZYRPLAN_IMPLEMENT_CLASS(TEdit, TWinControl, &PublishEdit)

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {}

void TLabel::SetCaption(const String& caption)
{
    TControl::SetCaption(caption);
    FitText();
    InvalidateInParent();
    NotifyNameChanged(*this);
}

void TLabel::SetAutoSize(bool value)
{
    FAutoSize = value;
    FitText();
}

// The stored width is the one the text had in the form's own font; the
// label's real font decides.
void TLabel::Loaded() { FitText(); }

void TLabel::FitText()
{
    if (!FAutoSize || Loading()) return;
    const QWidget* client = Parent() ? Parent()->ClientWidget() : nullptr;
    SetBounds(Left(), Top(), TextWidth(client ? client->font() : QApplication::font(), Caption()), Height());
}

namespace {
constexpr int LabelFlags = Qt::AlignLeft | Qt::AlignVCenter;
} // namespace

void TLabel::Paint(QPainter& painter, const QWidget& client) const
{
    client.style()->drawItemText(&painter, QRect(0, 0, Width(), Height()), LabelFlags, client.palette(), Enabled(),
                                 Caption(), QPalette::WindowText);
}

// The text in the client's font, colours, style and direction: nothing else.
std::optional<TGraphicControl::TLook> TLabel::Look(const QWidget& client) const
{
    const std::optional<TSolidColours> colours = SolidColours(client.palette());
    if (!colours) return std::nullopt;
    return TLook{Caption(), client.font(), LabelFlags, Enabled(), int(client.layoutDirection()), client.style(),
                 *colours};
}

TButton::TButton(TComponent* owner)
    : TWinControl(owner, new TButtonWidget), FButton(static_cast<QPushButton*>(Handle()))
{
    FButton->setAutoDefault(false);
    QObject::connect(FButton, &QPushButton::clicked, FButton, [this] { Dispatch([this] { Click(); }); });
}

void TButton::SetCaption(const String& caption)
{
    TControl::SetCaption(caption);
    FButton->setText(caption);
}

void TButton::SetDefault(bool value)
{
    FDefault = value;
    FButton->setDefault(value);
}

void TButton::Click()
{
    if (OnClick) OnClick(this);
    if (ModalResult == 0) return;
    if (TForm* form = GetParentForm(this)) form->SetModalResult(ModalResult);
}

TEdit::TEdit(TComponent* owner) : TWinControl(owner, new TEditHolder), FEdit(static_cast<TEditHolder*>(Handle()))
{
    // Its face covers it whole: nothing behind it needs painting first.
    FEdit->setAttribute(Qt::WA_OpaquePaintEvent);
    // A user's change arrives here; a change by code raises OnChange in SetText.
    FEdit->OnEdited = [this] {
        if (OnChange) Dispatch([this] { OnChange(this); });
    };
    // A screen reader follows the line edit's text and caret: made once the
    // edit is a control, so that its accessible interface reads as the edit.
    if (QAccessible::isActive()) FEdit->LineEdit();
}

QLineEdit* TEdit::LineEdit() const { return FEdit->LineEdit(); }

String TEdit::Text() const { return FEdit->ShownText(); }

void TEdit::SetText(const String& text)
{
    if (text == Text()) return;
    FEdit->ShowText(text);
    if (OnChange) OnChange(this);
}
