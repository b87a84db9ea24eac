// The colour property editor's dialog action, driven through real modal loops.

#include "colour/IWZYRPLANDsnColor.h"
#include "colour/IWZYRPLANDsnColorDialog.h"
#include "host/iwcolor/IWColor.h"
#include "host/vcl/Application.h"
#include "tests/support/TestComponents.h"

#include <QTest>
#include <gtest/gtest.h>

using IWZYRPLANDsnColor::TIWZYRPLANColorEditor;
using IWZYRPLANDsnColorDialog::TIWZYRPLANColorForm;

namespace {

// Its exception is raised after the modal loop has ended with OK, which is the moment the test
// about freeing the dialog needs.
class FailingDesigner : public CountingDesigner {
public:
    void Modified() override { throw EInvalidOperation("the form is read-only"); }
};

// Dialogs are counted among the components of Application, so 0 after an edit shows that its
// dialog is gone and not just hidden.
int OpenColorDialogs()
{
    int open = 0;
    for (int i = 0; i < Application->ComponentCount(); ++i)
        if (dynamic_cast<TIWZYRPLANColorForm*>(Application->Components(i))) ++open;
    return open;
}

void Press(TForm& form, Qt::Key key) { QTest::keyClick(form.Handle(), key); }

// Initialization and Finalization frame each test, while several edits inside one test share the
// same custom colour list.
struct ColorEditorEdit : ::testing::Test {
    ColorEditorEdit() { IWZYRPLANDsnColor::Initialization(); }
    ~ColorEditorEdit() override
    {
        IWZYRPLANDsnColor::Finalization();
        ClearModalScripts();
    }
    // The script must be queued first, because Edit runs the modal loop and returns only once the
    // script has ended the dialog.
    void EditWith(IDesigner* designer, TModalScript script)
    {
        PushModalScript(std::move(script));
        BindEditor<TIWZYRPLANColorEditor>(designer, {&Component}, "Color")->Edit();
    }
    TTestColorComponent Component{nullptr};
    CountingDesigner Designer;
};

TEST_F(ColorEditorEdit, OkWithoutChoosingWritesTheCurrentTextBack)
{
    Component.Color = RGB(255, 0, 0);
    String seeded;
    EditWith(&Designer, [&seeded](TForm& f) {
        seeded = static_cast<TIWZYRPLANColorForm&>(f).SelectedIdentifier();
        Press(f, Qt::Key_Return);
    });
    EXPECT_EQ(seeded, IWColorToString(RGB(255, 0, 0)));
    EXPECT_EQ(Component.Color, RGB(255, 0, 0));
    EXPECT_EQ(Designer.ModifiedCount, 1);
    EXPECT_EQ(OpenColorDialogs(), 0);
}

TEST_F(ColorEditorEdit, CancelEscapeAndClosingWriteNothing)
{
    Component.Color = RGB(1, 2, 3);
    const TModalScript endings[] = {
        [](TForm& f) { static_cast<TIWZYRPLANColorForm&>(f).Button2->Click(); },
        [](TForm& f) { Press(f, Qt::Key_Escape); },
        [](TForm& f) { f.Handle()->close(); },
    };
    // Before each ending a different colour is selected, so that a wrong write would change the
    // component.
    for (const TModalScript& end : endings) {
        EditWith(&Designer, [&end](TForm& f) {
            static_cast<TIWZYRPLANColorForm&>(f).SetSelectedIdentifier("clWebGold");
            end(f);
        });
    }
    EXPECT_EQ(Component.Color, RGB(1, 2, 3));
    EXPECT_EQ(Designer.ModifiedCount, 0);
}

TEST_F(ColorEditorEdit, AChosenWebColourIsWrittenOnOk)
{
    EditWith(&Designer, [](TForm& f) {
        auto& dialog = static_cast<TIWZYRPLANColorForm&>(f);
        dialog.PageControl1->SetActivePageIndex(0);
        bool may = true;
        // Calls the grid's handler directly with column 1, row 0, which is entry 1 of the colour
        // table.
        dialog.WebColorsGridSelectCell(dialog.WebColorsGrid, 1, 0, may);
        Press(f, Qt::Key_Return);
    });
    EXPECT_EQ(Component.Color, IWColors[1].Value);
}

TEST_F(ColorEditorEdit, AnErrorAfterOkStillFreesTheDialog)
{
    FailingDesigner failing;
    // The exception must pass through Edit to the caller, and the dialog must be gone by then.
    EXPECT_THROW(EditWith(&failing, [](TForm& f) { Press(f, Qt::Key_Return); }), EInvalidOperation);
    EXPECT_EQ(OpenColorDialogs(), 0);
}

TEST_F(ColorEditorEdit, ACustomColourAddedInACancelledDialogIsOfferedByTheNext)
{
    EditWith(&Designer, [](TForm& f) {
        auto& dialog = static_cast<TIWZYRPLANColorForm&>(f);
        dialog.editRed->SetText("10");
        // Column 3 of row 1 is entry 17, as the 28 entries lie in rows of 14. Red 10 is 0A and
        // green and blue stay at 191, BF, which gives $00BFBF0A. Escape then discards the
        // selection but not the added entry.
        dialog.GridCustomColors->SelectCell(3, 1);
        dialog.ButtonAdd->Click();
        Press(f, Qt::Key_Escape);
    });
    ASSERT_EQ(IWZYRPLANDsnColor::SharedCustomColors->Count(), 28);
    EXPECT_EQ(IWZYRPLANDsnColor::SharedCustomColors->Strings(17), "$00BFBF0A");
    EditWith(&Designer, [](TForm& f) {
        auto& dialog = static_cast<TIWZYRPLANColorForm&>(f);
        dialog.GridCustomColors->SelectCell(3, 1);
        Press(f, Qt::Key_Return);
    });
    // The custom colour text resolves as an integer literal.
    EXPECT_EQ(Component.Color, 0x00BFBF0A);
}

} // namespace
