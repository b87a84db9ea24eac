// Enter and Escape in the colour dialog, wherever the focus is: keys go to
// the focused control as a person's keys do, and end the modal loop the way
// the platform's dialogs do.

#include "colour/IWZYRPLANDsnColorDialog.h"
#include "host/vcl/Application.h"
#include "host/vcl/ComCtrls.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using IWZYRPLANDsnColorDialog::TIWZYRPLANColorForm;

namespace {

struct KeyCase {
    const char* Control;
    int Page; // the page that shows the control, or -1
    Qt::Key Key;
    int Result;     // what ShowModal returns
    bool AddsColour; // Enter on Add adds and leaves the dialog open
};

class ColorDialogKeys : public ::testing::TestWithParam<KeyCase> {
protected:
    ~ColorDialogKeys() override { ClearModalScripts(); }
};

TEST_P(ColorDialogKeys, TheKeyReachesTheFormFromTheFocusedControl)
{
    const KeyCase c = GetParam();
    TStringList custom;
    const TOwned<TIWZYRPLANColorForm> form = NewForm<TIWZYRPLANColorForm>(Application, &custom);
    bool reachedFocus = false;
    bool stillOpen = false;
    PushModalScript([&](TForm& f) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.Handle()));
        if (c.Page >= 0) form->PageControl1->SetActivePageIndex(c.Page);
        auto* control = dynamic_cast<TControl*>(f.FindComponent(c.Control));
        ASSERT_NE(control, nullptr);
        control->Handle()->setFocus(Qt::TabFocusReason);
        reachedFocus = FocusedControl() == control;
        QTest::keyClick(QApplication::focusWidget(), c.Key);
        stillOpen = f.Handle()->isVisible();
        // A dialog the key left open is ended as a person would, with Cancel.
        if (stillOpen) QTest::keyClick(f.Handle(), Qt::Key_Escape);
    });
    EXPECT_EQ(form->ShowModal(), c.Result);
    EXPECT_TRUE(reachedFocus);
    EXPECT_EQ(stillOpen, c.AddsColour);
    EXPECT_EQ(!custom.Strings(0).isEmpty(), c.AddsColour);
}

INSTANTIATE_TEST_SUITE_P(
    FocusedControl, ColorDialogKeys,
    ::testing::Values(KeyCase{"WebColorsGrid", 0, Qt::Key_Return, 1, false},
                      KeyCase{"WebColorsGrid", 0, Qt::Key_Escape, 2, false},
                      KeyCase{"SysColorsGrid", 1, Qt::Key_Return, 1, false},
                      KeyCase{"SysColorsGrid", 1, Qt::Key_Escape, 2, false},
                      KeyCase{"GridCustomColors", 2, Qt::Key_Return, 1, false},
                      KeyCase{"GridCustomColors", 2, Qt::Key_Escape, 2, false},
                      KeyCase{"EditHue", 2, Qt::Key_Return, 1, false},
                      KeyCase{"EditSat", 2, Qt::Key_Escape, 2, false},
                      KeyCase{"EditBright", 2, Qt::Key_Return, 1, false},
                      KeyCase{"editRed", 2, Qt::Key_Escape, 2, false},
                      KeyCase{"editGreen", 2, Qt::Key_Return, 1, false},
                      KeyCase{"editBlue", 2, Qt::Key_Escape, 2, false},
                      KeyCase{"TrackBright", 2, Qt::Key_Return, 1, false},
                      KeyCase{"TrackBright", 2, Qt::Key_Escape, 2, false},
                      KeyCase{"PageControl1", 2, Qt::Key_Return, 1, false},
                      KeyCase{"PageControl1", 2, Qt::Key_Escape, 2, false},
                      KeyCase{"Button1", -1, Qt::Key_Return, 1, false},
                      KeyCase{"Button2", -1, Qt::Key_Return, 2, false},
                      KeyCase{"Button2", -1, Qt::Key_Escape, 2, false},
                      KeyCase{"ButtonAdd", 2, Qt::Key_Return, 2, true},
                      KeyCase{"ButtonAdd", 2, Qt::Key_Escape, 2, false}),
    [](const auto& info) {
        return std::string(info.param.Control) + (info.param.Key == Qt::Key_Return ? "Enter" : "Escape");
    });

} // namespace
