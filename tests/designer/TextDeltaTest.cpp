// Undo steps keep only the lines a change touched, and give back both texts
// exactly.

#include "designer/TextDelta.h"
#include "host/rtl/Classes.h"

#include <gtest/gtest.h>

namespace {

QByteArray Blocks(int count)
{
    QByteArray text = "object IWForm1: TIWAppForm\n";
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i);
        text += "  object Planner" + n + ": TKOBWebPlanner\n    Left = " + n + "\n    Top = 8\n  end\n";
    }
    return text + "end\n";
}

// This must give byte for byte what Blocks writes for the same number, because the tests search
// for it there. A number past the form's count gives a block the form does not have yet.
QByteArray Block(int i)
{
    const QByteArray n = QByteArray::number(i);
    return "  object Planner" + n + ": TKOBWebPlanner\n    Left = " + n + "\n    Top = 8\n  end\n";
}

// Only the first match is replaced. The searched texts end with the line break so that "Left =
// 7\n" does not match the start of "Left = 70\n".
QByteArray Replaced(QByteArray text, const QByteArray& from, const QByteArray& to)
{
    const qsizetype at = text.indexOf(from);
    EXPECT_GE(at, 0) << from.toStdString();
    return text.replace(at, from.size(), to);
}

TEST(TextDelta, GivesBackBothTextsAndKeepsOnlyWhatChanged)
{
    const QByteArray form = Blocks(2000);
    QByteArray reordered = Replaced(form, Block(10), "");
    // Within the form, "end\n" is followed directly by an unindented "end\n" only where the last
    // block meets the form's own end, so block 10 goes in behind all the others.
    reordered = Replaced(reordered, "end\n" + QByteArray("end\n"), "end\n" + Block(10) + "end\n");
    const struct {
        const char* Case;
        QByteArray Before, After;
        // The most bytes the delta may keep, counting removed and added lines together. For "one
        // property" both versions of the line have 16 bytes, 32 in all, which fits in 40. In the
        // last case 6 bytes go and 7 come, exactly 13.
        qsizetype MostKept;
    } cases[] = {
        {"one property", form, Replaced(form, "Left = 1000\n", "Left = 1008\n"), 40},
        {"a line added to a block", form, Replaced(form, "Left = 7\n", "Left = 7\n    Width = 30\n"), 30},
        {"a block inserted", form, Replaced(form, Block(500), Block(500) + Block(5000)), Block(5000).size() + 2},
        {"a block deleted", form, Replaced(form, Block(1500), ""), Block(1500).size() + 2},
        {"a block moved to the end", form, reordered, 2 * Block(10).size() + 2},
        {"positions of blocks far apart", form,
         Replaced(Replaced(form, "Left = 3\n", "Left = 11\n"), "Left = 1999\n", "Left = 2007\n"), 80},
        {"the first line", form, Replaced(form, "IWForm1", "IWForm2"), 60},
        {"the last line without its end", "a\nb\nc", "a\nb\nd", 2},
        {"nothing", form, form, 0},
        {"from nothing", "", form, form.size()},
        {"to nothing", form, "", form.size()},
        {"everything", Blocks(3), "completely\nother\ntext\n", Blocks(3).size() + 24},
        {"a run ending in a shorter common tail", "x = 1\nend\n", "x = 12\nend\n", 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const TTextDelta delta = TTextDelta::Between(c.Before, c.After);
        // Each direction is given the opposite text, since the delta alone does not hold the
        // unchanged lines.
        EXPECT_EQ(delta.After(c.Before), c.After);
        EXPECT_EQ(delta.Before(c.After), c.Before);
        EXPECT_LE(delta.Size(), c.MostKept);
        EXPECT_EQ(delta.IsEmpty(), c.Before == c.After);
    }
}

TEST(TextDelta, ManyScatteredEditsStillGiveBackTheTexts)
{
    // Far more inserted and removed lines than the line search follows.
    const QByteArray form = Blocks(3000);
    QByteArray edited = form;
    // Of the 1000 blocks touched, the 500 with odd numbers are deleted and the 500 with even
    // numbers doubled. At four lines a block that is 2000 lines removed and 2000 added. Only
    // exactness is checked here, not the size kept.
    for (int i = 0; i < 3000; i += 3) edited = Replaced(edited, Block(i), i % 2 ? QByteArray() : Block(i) + Block(i));
    const TTextDelta delta = TTextDelta::Between(form, edited);
    EXPECT_EQ(delta.After(form), edited);
    EXPECT_EQ(delta.Before(edited), form);
}

TEST(TextDelta, ATextTheStepDoesNotFitIsRefused)
{
    const QByteArray form = Blocks(20);
    const QByteArray moved = Replaced(form, "Left = 7\n", "Left = 9\n");
    const TTextDelta delta = TTextDelta::Between(form, moved);
    // Going back needs the text with "Left = 9" in that block, and `form` still has 7 there. The
    // next line is the same mismatch the other way round, and the last a text too short to hold
    // the changed place.
    EXPECT_THROW(delta.Before(form), EInvalidOperation);
    EXPECT_THROW(delta.After(moved), EInvalidOperation);
    EXPECT_THROW(delta.Before("short"), EInvalidOperation);
}

} // namespace
