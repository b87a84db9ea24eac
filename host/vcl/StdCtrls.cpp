#include "host/vcl/StdCtrls.h"

#include "host/vcl/Application.h"
#include "host/vcl/Forms.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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

} // namespace

ZYRPLAN_IMPLEMENT_CLASS(TLabel, TControl, &PublishLabel)
ZYRPLAN_IMPLEMENT_CLASS(TButton, TWinControl, &PublishButton)
ZYRPLAN_IMPLEMENT_CLASS(TEdit, TWinControl, &PublishEdit)

TLabel::TLabel(TComponent* owner) : TControl(owner, new QLabel), FLabel(static_cast<QLabel*>(Handle()))
{
    ConsumeMouse();
}

void TLabel::SetCaption(const String& caption)
{
    TControl::SetCaption(caption);
    FLabel->setText(caption);
    FitText();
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
    if (FAutoSize && !Loading()) SetBounds(Left(), Top(), FLabel->sizeHint().width(), Height());
}

TButton::TButton(TComponent* owner)
    : TWinControl(owner, new QPushButton), FButton(static_cast<QPushButton*>(Handle()))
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

TEdit::TEdit(TComponent* owner) : TWinControl(owner, new QLineEdit), FEdit(static_cast<QLineEdit*>(Handle()))
{
    // A user's change arrives here; a change by code raises OnChange in SetText.
    QObject::connect(FEdit, &QLineEdit::textEdited, FEdit, [this] {
        if (OnChange) Dispatch([this] { OnChange(this); });
    });
}

String TEdit::Text() const { return FEdit->text(); }

void TEdit::SetText(const String& text)
{
    if (text == FEdit->text()) return;
    FEdit->setText(text);
    if (OnChange) OnChange(this);
}
