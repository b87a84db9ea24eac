// A track bar's slider copies its groove and ticks from a kept picture and
// draws the handle over it: it must look exactly as the slider drawing all
// of itself over the same background.

#include "host/vcl/ClassicStyle.h"
#include "host/vcl/SliderWidget.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The three flags have defaults, so a case lists only what it changes. They are filled by
// position: the upside-down case must spell out Enabled and Focused before it reaches UpsideDown.
struct SliderCase {
    const char* Name;
    Qt::Orientation Orientation;
    QSlider::TickPosition Ticks;
    bool Enabled = true;
    bool Focused = false;
    bool UpsideDown = false;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SliderCase. Failures then show the case's name instead of its raw bytes.
void PrintTo(const SliderCase& c, std::ostream* os) { *os << c.Name; }

class SliderLooks : public ::testing::TestWithParam<SliderCase> {};

TEST_P(SliderLooks, AsTheSliderDrawingItselfWhole)
{
    const SliderCase c = GetParam();
    QWidget window;
    // Both sliders are declared after the window, so they are destroyed first and detach
    // themselves. In the other order the window, their parent, would delete objects that live on
    // the stack.
    TSliderWidget ours;
    QSlider theirs;
    // Away from the mouse: a slider under it draws itself whole.
    int x = 40;
    for (QSlider* slider : {static_cast<QSlider*>(&ours), &theirs}) {
        slider->setParent(&window);
        UseClassicStyle(slider);
        slider->setAutoFillBackground(true);
        slider->setOrientation(c.Orientation);
        slider->setTickPosition(c.Ticks);
        slider->setRange(0, 240);
        slider->setTickInterval(10);
        slider->setInvertedAppearance(c.UpsideDown);
        slider->setEnabled(c.Enabled);
        // Else the window gives the first of them the focus.
        if (!c.Focused) slider->setFocusPolicy(Qt::NoFocus);
        // A horizontal slider is 150 wide and the step is 160, so the first covers 40 to 189 and
        // the second starts at 200.
        slider->setGeometry(x, 40, c.Orientation == Qt::Vertical ? 33 : 150, c.Orientation == Qt::Vertical ? 150 : 33);
        x += 160;
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The same two sliders go through all the values, so a kept picture is reused after small
    // steps (0 to 1) and long jumps (240 back to 37).
    for (const int value : {0, 1, 119, 240, 37}) {
        std::vector<QImage> looks;
        for (QSlider* slider : {static_cast<QSlider*>(&ours), &theirs}) {
            slider->setValue(value);
            // Only one widget can hold the focus, so each slider takes it just before its own
            // picture is grabbed.
            if (c.Focused) {
                window.activateWindow();
                slider->setFocus(Qt::TabFocusReason);
                ASSERT_TRUE(slider->hasFocus());
            }
            ASSERT_FALSE(slider->underMouse());
            looks.push_back(slider->grab().toImage());
        }
        EXPECT_EQ(looks[0], looks[1]) << "at " << value;
    }
}

// The last argument turns each Name into part of a test name, so names must be unique and purely
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Sliders, SliderLooks,
    ::testing::Values(SliderCase{"VerticalTicksBothSides", Qt::Vertical, QSlider::TicksBothSides},
                      SliderCase{"HorizontalTicksBothSides", Qt::Horizontal, QSlider::TicksBothSides},
                      SliderCase{"TicksLeft", Qt::Vertical, QSlider::TicksLeft},
                      SliderCase{"TicksBelow", Qt::Horizontal, QSlider::TicksBelow},
                      SliderCase{"NoTicks", Qt::Vertical, QSlider::NoTicks},
                      SliderCase{"Disabled", Qt::Vertical, QSlider::TicksBothSides, false},
                      SliderCase{"Focused", Qt::Vertical, QSlider::TicksBothSides, true, true},
                      SliderCase{"FocusedHorizontal", Qt::Horizontal, QSlider::TicksAbove, true, true},
                      SliderCase{"UpsideDown", Qt::Vertical, QSlider::TicksBothSides, true, false, true}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
