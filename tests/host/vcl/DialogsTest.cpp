/*
 * Checks that a filter string becomes Qt name filters, and that a dialog hands those filters on
 * and reports the chosen file.
 */
#include "host/vcl/Dialogs.h"

#include "tests/support/ScriptedFileDialog.h"

#include <gtest/gtest.h>

namespace {

TEST(FilterToNameFilters, TurnsDescriptionPatternPairsIntoQtFilters)
{
    // The description already shows its patterns, so they appear once, with spaces for semicolons;
    // the closing bar adds no third filter.
    EXPECT_EQ(FilterToNameFilters("All (*.jpg;*.gif)|*.jpg;*.gif|Bitmap files (*.bmp)|*.bmp|"),
              QStringList({"All (*.jpg *.gif)", "Bitmap files (*.bmp)"}));
    EXPECT_EQ(FilterToNameFilters("Text|*.txt"), QStringList({"Text (*.txt)"}));
    EXPECT_EQ(FilterToNameFilters(""), QStringList());
    // A description without its pattern is dropped rather than guessed.
    EXPECT_EQ(FilterToNameFilters("Text|*.txt|Orphan"), QStringList({"Text (*.txt)"}));
}

TEST(TOpenDialog, ExecuteAnswersWhatTheUserChose)
{
    TOpenPictureDialog dialog(nullptr);
    dialog.Filter = "Bitmap files (*.bmp)|*.bmp";
    {
        // No choice makes Execute false. The block destroys this scripted answer before the next
        // is constructed.
        ScriptedFileDialog user(std::nullopt);
        EXPECT_FALSE(dialog.Execute());
        EXPECT_EQ(dialog.GetFileName(), "");
        ASSERT_EQ(user.Requests.size(), 1u);
        EXPECT_EQ(user.Requests[0].NameFilters, QStringList({"Bitmap files (*.bmp)"}));
    }
    ScriptedFileDialog user(QString("/pictures/a.bmp"));
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.GetFileName(), "/pictures/a.bmp");
}

} // namespace
