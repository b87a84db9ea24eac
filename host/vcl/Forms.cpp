/*
 * Gives forms their windows and runs them, modally or not. A TForm keeps the state that code and
 * layouts set, while the QDialog it creates shows it and sends keys, painting and closing back.
 * InitInheritedComponent finds the stored layout named after the class and has it read into the
 * form, and Loaded then brings font and colour to the window. ShowModal runs the dialog's loop and
 * returns the code the dialog was ended with. A queue shared by the whole process can hold
 * scripts, and each ShowModal takes at most one from its front.
 */
#include "host/vcl/Forms.h"

#include "host/vcl/Application.h"
#include "host/vcl/FormReader.h"
#include "host/vcl/StdCtrls.h"

#include <QCloseEvent>
#include <QDirIterator>
#include <QHash>
#include <QResource>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <deque>

namespace {

// A local static is built on first use, so a push made during another file's static initialisation
// already finds a working queue.
std::deque<TModalScript>& Scripts()
{
    static std::deque<TModalScript> scripts;
    return scripts;
}

// ClientHeight and ClientWidth go through setters that each keep the other dimension, so a layout
// may give them in either order.
void PublishForm(TMetaClass& meta)
{
    using C = TForm;
    meta.Publish(PublishedStr("Caption", &C::Caption, &C::SetCaption));
    meta.Publish(PublishedOrd("BorderStyle", TypeInfoTFormBorderStyle(), &C::BorderStyle, &C::SetBorderStyle));
    meta.Publish(PublishedOrd("ClientHeight", TypeInfoInteger(), &C::ClientHeight, &C::SetClientHeight));
    meta.Publish(PublishedOrd("ClientWidth", TypeInfoInteger(), &C::ClientWidth, &C::SetClientWidth));
    meta.Publish(PublishedOrd("Color", TypeInfoTColor(), &C::Color, &C::SetColor));
    meta.Publish(PublishedObj("Font", &C::Font));
    meta.Publish(PublishedOrd("OldCreateOrder", TypeInfoBoolean(), &C::OldCreateOrder));
    meta.Publish(PublishedOrd("PixelsPerInch", TypeInfoInteger(), &C::PixelsPerInch));
    meta.Publish(PublishedOrd("Position", TypeInfoTPosition(), &C::Position));
    meta.Publish(PublishedOrd("TextHeight", TypeInfoInteger(), &C::TextHeight));
    meta.Publish(PublishedEvent("OnCreate", &C::OnCreate));
    meta.Publish(PublishedEvent("OnDestroy", &C::OnDestroy));
}

// The cancel button among the form's components, if any.
TButton* CancelButton(TForm& form)
{
    // Goes through the components the form lists, not the focus chain. A disabled cancel button is
    // passed over, and with several enabled ones the first wins.
    for (int i = 0; i < form.ComponentCount(); ++i)
        if (auto* b = dynamic_cast<TButton*>(form.Components(i)); b && b->Cancel && b->Enabled()) return b;
    return nullptr;
}

} // namespace

// The names stand in the order of the enum, since a name's place is its value: bsDialog is 3, the
// fourth name. The static keeps the returned pointer valid for callers that store it.
PTypeInfo TypeInfoTFormBorderStyle()
{
    static const TTypeInfo info{QStringLiteral("TFormBorderStyle"), TTypeKind::tkEnumeration, nullptr,
                                {QStringLiteral("bsNone"), QStringLiteral("bsSingle"), QStringLiteral("bsSizeable"),
                                 QStringLiteral("bsDialog"), QStringLiteral("bsToolWindow"),
                                 QStringLiteral("bsSizeToolWin")}};
    return &info;
}

// Names in enum order here too: poScreenCenter is 4, the fifth name.
PTypeInfo TypeInfoTPosition()
{
    static const TTypeInfo info{
        QStringLiteral("TPosition"),
        TTypeKind::tkEnumeration,
        nullptr,
        {QStringLiteral("poDesigned"), QStringLiteral("poDefault"), QStringLiteral("poDefaultPosOnly"),
         QStringLiteral("poDefaultSizeOnly"), QStringLiteral("poScreenCenter"), QStringLiteral("poDesktopCenter"),
         QStringLiteral("poMainFormCenter"), QStringLiteral("poOwnerFormCenter")}};
    return &info;
}

// The window: Escape presses the cancel button, closing gives mrCancel.
class TForm::TFormWidget : public QDialog {
public:
    explicit TFormWidget(TForm* form) : FForm(form) {}
    // Called from the form's destructor. The window can still get events while the base class is
    // being destroyed, and the null checks on FForm then keep them away from the dying form.
    void DetachForm() { FForm = nullptr; }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Escape ends here even when no cancel button is found; passed on, QDialog would reject
        // the dialog by itself.
        if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
            if (FForm)
                if (TButton* cancel = CancelButton(*FForm)) Dispatch([cancel] { cancel->Click(); });
            return;
        }
        // Enter presses the focused button; elsewhere the default one.
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        if (enter && e->modifiers() == Qt::NoModifier)
            if (auto* focused = qobject_cast<QPushButton*>(focusWidget())) {
                focused->click();
                return;
            }
        QDialog::keyPressEvent(e);
    }
    void paintEvent(QPaintEvent* event) override
    {
        if (!FForm) return;
        QPainter painter(this);
        // redirected names the device this paint really goes to and the window's offset in it,
        // which tells the controls where the window's pixels are.
        TWindowPixels window;
        window.Device = redirected(&window.Offset);
        FForm->PaintGraphicControls(painter, event->rect(), window, event->region());
    }
    // QDialog's own reject ends with 0, which equals mrNone, so ShowModal's caller could not tell
    // a closed window from one without a result.
    void reject() override { done(mrCancel); }
    void closeEvent(QCloseEvent* e) override
    {
        // Matters for a form opened with Show, where no loop stores a result. Under ShowModal the
        // code returned by exec replaces this value.
        if (FForm && FForm->FModalResult == mrNone) FForm->FModalResult = mrCancel;
        QDialog::closeEvent(e);
    }

private:
    TForm* FForm;
};

ZYRPLAN_IMPLEMENT_CLASS(TForm, TWinControl, &PublishForm)

namespace {

// The path of a form class's layout among the loaded packages' resources.
String FindLayout(const String& resource)
{
    // Tries the name in each top-level resource directory: for TMAINFORM and a directory ":/pack"
    // that is ":/pack/TMAINFORM". The first hit wins, and an empty text means none has it.
    QDirIterator packages(QStringLiteral(":/"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (packages.hasNext()) {
        const String path = packages.next() + QLatin1Char('/') + resource;
        if (QResource(path).isValid()) return path;
    }
    return {};
}

} // namespace

TForm::TForm(TComponent* owner) : TWinControl(owner, new TFormWidget(this)), FFont(std::make_unique<TFont>())
{
    Dialog()->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // A form's layout places its controls by left and top, as the platform's
    // forms do without BiDiMode: it stays left-to-right in a right-to-left
    // application, its painted labels and tabs with it.
    Dialog()->setLayoutDirection(Qt::LeftToRight);
    // The field's initial value alone does not reach the window; this puts it into the palette.
    SetColor(FColor);
}

// OnDestroy has to run here at the latest, while the form's own fields still exist. The window is
// detached only afterwards, so the handler still works with a connected form.
TForm::~TForm()
{
    BeforeDestruction();
    if (Dialog()) Dialog()->DetachForm();
}

// The cast holds because the constructor hands the base class a TFormWidget as its widget.
TForm::TFormWidget* TForm::Dialog() const { return static_cast<TFormWidget*>(Handle()); }

// NewForm calls this once the whole object is built, so OnCreate sees the derived form and not a
// half-built one. The flag is set before the handler runs, so a nested or repeated call does
// nothing.
void TForm::AfterConstruction()
{
    if (FCreated) return;
    FCreated = true;
    if (OnCreate) OnCreate(this);
}

// May run ahead of the destructor, which calls it again; the flag, set before the handler, keeps
// OnDestroy to one run.
void TForm::BeforeDestruction()
{
    if (FDestroying) return;
    FDestroying = true;
    if (OnDestroy) Dispatch([this] { OnDestroy(this); });
}

// Font is published without a setter, so reading a layout changes the font object without telling
// the window. This brings the window up to date once the values are in.
void TForm::Loaded()
{
    TWinControl::Loaded();
    ApplyFont();
    SetColor(FColor);
}

// The test is for 1 because the new child is already counted at this point. The font must be set
// before the base class adopts the child.
void TForm::AdoptChild(TControl* child)
{
    if (ControlCount() == 1) ApplyFont();
    TWinControl::AdoptChild(child);
}

void TForm::ApplyFont()
{
    if (!Dialog()) return;
    const QFont font = FFont->ToQFont();
    // Setting a font makes Qt pass it on to the child widgets, so an equal one is skipped.
    if (Dialog()->font() != font) Dialog()->setFont(font);
}

void TForm::SetCaption(const String& caption)
{
    TControl::SetCaption(caption);
    Dialog()->setWindowTitle(caption);
}

// The limits must be lifted before the resize: a bsDialog form fixed at 300x200 would otherwise
// refuse 400x250. SetBorderStyle then fixes the new size again if the style calls for it.
void TForm::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height)
{
    // A fixed frame keeps the size code gives it.
    Dialog()->setMinimumSize(0, 0);
    Dialog()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    TWinControl::SetBounds(left, top, width, height);
    SetBorderStyle(FBorderStyle);
}

void TForm::SetClientWidth(int32_t width) { SetBounds(Left(), Top(), width, Height()); }
void TForm::SetClientHeight(int32_t height) { SetBounds(Left(), Top(), Width(), height); }

// Lifting the limits first lets a form that goes from bsDialog to bsSizeable be resized again. The
// three fixed styles then take the current size as both minimum and maximum.
void TForm::SetBorderStyle(TFormBorderStyle style)
{
    FBorderStyle = style;
    Dialog()->setMinimumSize(0, 0);
    Dialog()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (style == TFormBorderStyle::bsDialog || style == TFormBorderStyle::bsSingle ||
        style == TFormBorderStyle::bsToolWindow)
        Dialog()->setFixedSize(Width(), Height());
}

// FColor keeps the value as given, so a system colour reads back as itself while the palette gets
// its plain RGB.
void TForm::SetColor(TColor color)
{
    FColor = color;
    QPalette palette = Dialog()->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(TCanvas::ToRgb32(color)));
    Dialog()->setPalette(palette);
    Dialog()->setAutoFillBackground(true);
}

// Positions other than the two centred ones leave the window where it is. With a free area of
// 1920x1040 at the origin the centre is (959, 519), so a 400x300 form moves to (759, 369).
void TForm::PlaceOnScreen()
{
    if (Position != TPosition::poDesktopCenter && Position != TPosition::poScreenCenter) return;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        Dialog()->move(area.center() - QPoint(Width() / 2, Height() / 2));
    }
}

void TForm::Show()
{
    PlaceOnScreen();
    Dialog()->show();
}

// The result is cleared first so that one from an earlier run cannot end up in this one.
int32_t TForm::ShowModal()
{
    FModalResult = mrNone;
    PlaceOnScreen();
    if (!Scripts().empty()) {
        // The script leaves the queue before the loop starts, so a form that it opens modally
        // takes the next script and not this one again.
        TModalScript script = std::move(Scripts().front());
        Scripts().pop_front();
        // A zero timer fires only once exec runs its event loop, when the form is already up. With
        // the dialog as context, the call is dropped if the window is gone by then.
        QTimer::singleShot(0, Dialog(), [this, script] {
            Dispatch([&] { script(*this); });
            if (Dialog()->isVisible()) Dialog()->done(FModalResult);
        });
    }
    const int result = Dialog()->exec();
    FModalResult = result;
    return result;
}

// Setting mrNone, or any result while the window is hidden, only stores the value, and the next
// ShowModal clears it.
void TForm::SetModalResult(int32_t result)
{
    FModalResult = result;
    if (result != mrNone && Dialog()->isVisible()) Dialog()->done(result);
}

void TForm::InitInheritedComponent()
{
    const String resource = ClassName().toUpper();
    // Where the layout was found last time: a package keeps it while loaded.
    static QHash<String, String> foundAt;
    String path = foundAt.value(resource);
    // A remembered path can go stale when its package is unloaded, so it is checked again before
    // use. A failed search is not remembered, so a package loaded later is still found.
    if (path.isEmpty() || !QResource(path).isValid()) {
        path = FindLayout(resource);
        if (path.isEmpty()) throw EResNotFound(QStringLiteral("Resource %1 not found").arg(resource));
        foundAt.insert(resource, path);
    }
    // Must outlive the read below: the stored bytes are used in place without a copy, and the
    // unpacking function holds this object by reference.
    const QResource layout(path);
    // The stored bytes tell the layout apart: it is unpacked only when first read.
    const QByteArray stored = QByteArray::fromRawData(reinterpret_cast<const char*>(layout.data()), layout.size());
    ReadComponentLayout(this, stored, [&layout] { return layout.uncompressedData(); }, resource);
}

TForm* GetParentForm(TControl* control)
{
    while (control && control->Parent()) control = control->Parent();
    // Yields null for a null control, and also when the topmost parent is not a form. A form
    // without a parent yields itself.
    return dynamic_cast<TForm*>(control);
}

void PushModalScript(TModalScript script) { Scripts().push_back(std::move(script)); }

// A script that a ShowModal has already taken is no longer in the queue and still runs.
void ClearModalScripts() { Scripts().clear(); }
