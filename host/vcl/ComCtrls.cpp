/*
 * Presents a Qt slider and a status widget as controls whose properties are published by name. The
 * track bar holds its own range, frequency and position and copies them to the slider, with the
 * slider's signals blocked where its range or value is written after construction. Moves by the
 * user and writes from code meet in Changed, which stores the position and raises OnChange. SetMin
 * and SetMax share SetRange, which ends in SetPosition.
 */
#include "host/vcl/ComCtrls.h"

#include "host/vcl/Accessibility.h"
#include "host/vcl/Application.h"
#include "host/vcl/SliderWidget.h"
#include "host/vcl/StatusWidget.h"

#include <QSignalBlocker>
#include <QSlider>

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
ZYRPLAN_IMPLEMENT_CLASS(TStatusBar, TWinControl, &PublishStatusBar)

TTrackBar::TTrackBar(TComponent* owner)
    : TWinControl(owner, new TSliderWidget), FSlider(static_cast<QSlider*>(Handle()))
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
    // Qt puts the minimum of a vertical slider at the bottom. Inverting the appearance turns that
    // round, and inverting the controls makes Page Up move towards Min as well.
    FSlider->setInvertedAppearance(vertical);
    FSlider->setInvertedControls(vertical);
}

// A minimum above Max takes Max along: on 0..10, SetMin(20) gives 20..20. SetPosition needs this,
// as std::clamp is undefined when its low bound exceeds the high one.
void TTrackBar::SetMin(int32_t value) { SetRange(value, std::max(FMax, value)); }

void TTrackBar::SetMax(int32_t value) { SetRange(std::min(FMin, value), value); }

void TTrackBar::SetRange(int32_t min, int32_t max)
{
    FMin = min;
    FMax = max;
    {
        // setRange may move the slider's value by itself. With 0..10, position 8 and SetMax(5), it
        // goes to 5 silently; SetPosition then clamps the stored 8 to 5 and raises OnChange.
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
    // Stored before the handler runs, so that it reads the new position; a handler writing that
    // same position back stops at the test above.
    FPosition = position;
    if (OnChange) OnChange(this);
}

TStatusBar::TStatusBar(TComponent* owner)
    : TWinControl(owner, new TStatusWidget), FText(static_cast<TStatusWidget*>(Handle()))
{
    SetAlign(TAlign::alBottom);
    ConsumeMouse();
}

String TStatusBar::SimpleText() const { return FText->Text(); }

void TStatusBar::SetSimpleText(const String& text)
{
    if (text == FText->Text()) return;
    FText->SetText(text);
    // Told after the widget has the new text, so that a listener reading SimpleText gets it.
    NotifyNameChanged(*this);
}
