#include "host/vcl/ComCtrls.h"

#include "host/vcl/Application.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>

namespace {

void PublishTrackBar(TMetaClass& meta)
{
    using C = TTrackBar;
    meta.Publish(PublishedOrd("Frequency", TypeInfoInteger(), &C::Frequency, &C::SetFrequency));
    meta.Publish(PublishedOrd("Max", TypeInfoInteger(), &C::Max, &C::SetMax));
    meta.Publish(PublishedOrd("Min", TypeInfoInteger(), &C::Min, &C::SetMin));
    meta.Publish(PublishedOrd("Orientation", TypeInfoTTrackBarOrientation(), &C::Orientation, &C::SetOrientation));
    meta.Publish(PublishedOrd("Position", TypeInfoInteger(), &C::Position, &C::SetPosition));
    meta.Publish(PublishedEvent("OnChange", &C::OnChange));
}

void PublishTabSheet(TMetaClass& meta)
{
    meta.Publish(PublishedStr("Caption", &TTabSheet::Caption, &TTabSheet::SetCaption));
}

void PublishPageControl(TMetaClass& meta)
{
    using C = TPageControl;
    meta.Publish(PublishedRef("ActivePage", &C::ActivePage, &C::SetActivePage));
}

void PublishStatusBar(TMetaClass& meta)
{
    using C = TStatusBar;
    meta.Publish(PublishedOrd("SimplePanel", TypeInfoBoolean(), &C::SimplePanel));
    meta.Publish(PublishedStr("SimpleText", &C::SimpleText, &C::SetSimpleText));
}

} // namespace

PTypeInfo TypeInfoTTrackBarOrientation()
{
    static const TTypeInfo info{QStringLiteral("TTrackBarOrientation"), TTypeKind::tkEnumeration, nullptr,
                                {QStringLiteral("trHorizontal"), QStringLiteral("trVertical")}};
    return &info;
}

ZYRPLAN_IMPLEMENT_CLASS(TTrackBar, TWinControl, &PublishTrackBar)
ZYRPLAN_IMPLEMENT_CLASS(TTabSheet, TWinControl, &PublishTabSheet)
ZYRPLAN_IMPLEMENT_CLASS(TPageControl, TWinControl, &PublishPageControl)
ZYRPLAN_IMPLEMENT_CLASS(TStatusBar, TWinControl, &PublishStatusBar)

TTrackBar::TTrackBar(TComponent* owner) : TWinControl(owner, new QSlider), FSlider(static_cast<QSlider*>(Handle()))
{
    FSlider->setOrientation(Qt::Horizontal);
    FSlider->setTickPosition(QSlider::TicksBothSides);
    FSlider->setRange(FMin, FMax);
    FSlider->setTickInterval(FFrequency);
    // The user's moves; positions set by code raise OnChange in SetPosition.
    QObject::connect(FSlider, &QSlider::valueChanged, FSlider,
                     [this](int value) { Dispatch([this, value] { Changed(value); }); });
}

void TTrackBar::SetOrientation(TTrackBarOrientation orientation)
{
    FOrientation = orientation;
    const bool vertical = orientation == TTrackBarOrientation::trVertical;
    FSlider->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
    FSlider->setInvertedAppearance(vertical);
    FSlider->setInvertedControls(vertical);
}

void TTrackBar::SetMin(int32_t value) { SetRange(value, std::max(FMax, value)); }

void TTrackBar::SetMax(int32_t value) { SetRange(std::min(FMin, value), value); }

void TTrackBar::SetRange(int32_t min, int32_t max)
{
    FMin = min;
    FMax = max;
    {
        const QSignalBlocker quiet(FSlider);
        FSlider->setRange(FMin, FMax);
    }
    // A position outside the new range moves into it, with OnChange.
    SetPosition(FPosition);
}

void TTrackBar::SetFrequency(int32_t value)
{
    FFrequency = value;
    FSlider->setTickInterval(value);
}

void TTrackBar::SetPosition(int32_t value)
{
    const int32_t clamped = std::clamp(value, FMin, FMax);
    {
        const QSignalBlocker quiet(FSlider);
        FSlider->setValue(clamped);
    }
    Changed(clamped);
}

void TTrackBar::Changed(int32_t position)
{
    if (position == FPosition) return;
    FPosition = position;
    if (OnChange) OnChange(this);
}

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner, new TClientWidget(this)) { ConsumeMouse(); }

TPageControl* TTabSheet::PageControl() const { return dynamic_cast<TPageControl*>(Parent()); }

int TTabSheet::PageIndex() const
{
    const TPageControl* pages = PageControl();
    return pages ? pages->Tabs()->indexOf(Handle()) : -1;
}

void TTabSheet::SetCaption(const String& caption)
{
    TControl::SetCaption(caption);
    if (PageControl() && PageIndex() >= 0) PageControl()->Tabs()->setTabText(PageIndex(), caption);
}

int32_t TTabSheet::ClientWidth() const { return Handle() ? Handle()->width() : Width(); }
int32_t TTabSheet::ClientHeight() const { return Handle() ? Handle()->height() : Height(); }

TPageControl::TPageControl(TComponent* owner)
    : TWinControl(owner, new QTabWidget), FTabs(static_cast<QTabWidget*>(Handle()))
{
}

void TPageControl::AdoptChild(TControl* child)
{
    auto* sheet = dynamic_cast<TTabSheet*>(child);
    if (!sheet || !sheet->Handle()) {
        TWinControl::AdoptChild(child);
        return;
    }
    const QSignalBlocker quiet(FTabs);
    const int current = FTabs->currentIndex();
    FTabs->addTab(sheet->Handle(), sheet->Caption());
    // Adding pages does not change which page shows.
    if (current >= 0) FTabs->setCurrentIndex(current);
}

void TPageControl::ReleaseChild(TControl* child)
{
    const int index = child->Handle() ? FTabs->indexOf(child->Handle()) : -1;
    if (index >= 0) FTabs->removeTab(index);
}

int TPageControl::PageCount() const { return FTabs->count(); }

TTabSheet* TPageControl::Pages(int index) const
{
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* sheet = dynamic_cast<TTabSheet*>(Controls(i)); sheet && sheet->PageIndex() == index) return sheet;
    return nullptr;
}

TTabSheet* TPageControl::ActivePage() const { return Pages(FTabs->currentIndex()); }

void TPageControl::SetActivePage(TTabSheet* page)
{
    if (page && page->PageControl() == this) FTabs->setCurrentIndex(page->PageIndex());
}

int32_t TPageControl::ActivePageIndex() const { return FTabs->currentIndex(); }

void TPageControl::SetActivePageIndex(int32_t index)
{
    if (index >= 0 && index < FTabs->count()) FTabs->setCurrentIndex(index);
}

TStatusBar::TStatusBar(TComponent* owner) : TWinControl(owner, new QLabel), FText(static_cast<QLabel*>(Handle()))
{
    FText->setFrameShape(QFrame::StyledPanel);
    FText->setFrameShadow(QFrame::Sunken);
    FText->setIndent(2);
    SetAlign(TAlign::alBottom);
    ConsumeMouse();
}

String TStatusBar::SimpleText() const { return FText->text(); }

void TStatusBar::SetSimpleText(const String& text) { FText->setText(text); }
