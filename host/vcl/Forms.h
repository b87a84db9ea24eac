#pragma once
// Forms: top-level windows built from a stored layout and shown modally.

#include "host/vcl/Canvas.h"
#include "host/vcl/ClassRegistry.h"
#include "host/vcl/Controls.h"

#include <QDialog>

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum class TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};
PTypeInfo TypeInfoTFormBorderStyle();
PTypeInfo TypeInfoTPosition();

constexpr int32_t mrNone = 0, mrOk = 1, mrCancel = 2;

// Asks a form class for an instance without its stored layout, for the form
// reader to fill (a form file names the class and holds the layout itself).
struct TCreateNew {};

class TForm : public TWinControl {
    ZYRPLAN_DECLARE_CLASS(TForm)

public:
    explicit TForm(TComponent* owner);
    TForm(TComponent* owner, TCreateNew) : TForm(owner) {}
    ~TForm() override;

    void SetCaption(const String& caption) override;
    void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
    void SetClientWidth(int32_t width);
    void SetClientHeight(int32_t height);
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle style);
    TPosition Position = TPosition::poDesigned;
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    TFont* Font() const { return FFont.get(); }
    bool OldCreateOrder = false;
    int32_t PixelsPerInch = 96;
    int32_t TextHeight = 13;
    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;

    // Shows the form and runs its modal loop; the result is the modal result
    // of the button that ended it (Enter: the default button, Escape: the
    // cancel button); closing the window gives mrCancel.
    int32_t ShowModal();
    // Shows the form without a modal loop.
    void Show();
    int32_t ModalResult() const { return FModalResult; }
    // A result other than mrNone ends the modal loop.
    void SetModalResult(int32_t result);

    // Runs OnCreate once construction has finished. OldCreateOrder is kept for
    // stored forms; this host always creates in that new order.
    void AfterConstruction();
    void BeforeDestruction() override;
    void Loaded() override;

protected:
    // The form's font reaches its window before the first child does, so that
    // children being read are measured in the font they will show in.
    void AdoptChild(TControl* child) override;
    // Builds the form's controls from the stored layout named after its class
    // ("T" + name, upper case), among the loaded packages' resources.
    void InitInheritedComponent();

private:
    class TFormWidget;
    TFormWidget* Dialog() const;
    void PlaceOnScreen();
    void ApplyFont();

    TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSizeable;
    TColor FColor = clBtnFace;
    std::unique_ptr<TFont> FFont;
    int32_t FModalResult = mrNone;
    bool FCreated = false;
    bool FDestroying = false;
};

// Creates a form and runs what follows its construction (OnCreate).
template <class F, class... Args> TOwned<F> NewForm(Args&&... args)
{
    TOwned<F> form(new F(std::forward<Args>(args)...));
    form->AfterConstruction();
    return form;
}

// Lets the form reader create the form class by name, without its own layout.
template <class F> void RegisterFormClass()
{
    RegisterComponentClass(
        F::StaticClass(), [](TComponent* owner) -> TComponent* { return new F(owner, TCreateNew{}); }, true);
}

// The form a control sits on, or null.
TForm* GetParentForm(TControl* control);

// Scripts for the modal loops to come, run in order: each runs inside the
// loop of the next ShowModal once the form is up, acting on its controls as a
// user would. A loop its script leaves open ends with mrNone.
using TModalScript = std::function<void(TForm& form)>;
void PushModalScript(TModalScript script);
void ClearModalScripts();
