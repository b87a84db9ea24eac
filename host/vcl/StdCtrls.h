#pragma once
// Labels, buttons and one-line edits.

#include "host/vcl/Controls.h"

class QLineEdit;
class QPushButton;
class TEditHolder;

// Text its parent draws: a label has no widget of its own.
class TLabel : public TGraphicControl {
    ZYRPLAN_DECLARE_CLASS(TLabel)

public:
    explicit TLabel(TComponent* owner);
    // With AutoSize (the default) the label grows or shrinks to its text.
    void SetCaption(const String& caption) override;
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    void Loaded() override;
    // Left-aligned and centred vertically, in the parent's font.
    void Paint(QPainter& painter, const QWidget& client) const override;
    std::optional<TLook> Look(const QWidget& client) const override;

private:
    void FitText();
    bool FAutoSize = true;
};

class TButton : public TWinControl {
    ZYRPLAN_DECLARE_CLASS(TButton)

public:
    explicit TButton(TComponent* owner);
    void SetCaption(const String& caption) override;
    int32_t ModalResult = 0;
    bool Default() const { return FDefault; }
    void SetDefault(bool value);
    // Escape presses the cancel button of a form.
    bool Cancel = false;
    TNotifyEvent OnClick;
    // As a user's click: OnClick, then the modal result ends the form's modal loop.
    void Click();

private:
    QPushButton* FButton;
    bool FDefault = false;
};

class TEdit : public TWinControl {
    ZYRPLAN_DECLARE_CLASS(TEdit)

public:
    explicit TEdit(TComponent* owner);
    String Text() const;
    // A new text raises OnChange before the write returns; the same text does nothing.
    void SetText(const String& text);
    TNotifyEvent OnChange;
    // The line edit over the edit's place, made when first asked for.
    QLineEdit* LineEdit() const;

private:
    TEditHolder* FEdit;
};
