/*
 * Checks that a string list keeps its order and its duplicates, and that an index outside it
 * raises.
 */
#include "host/rtl/Classes.h"

#include <gtest/gtest.h>

TEST(TStringList, KeepsOrderAndReplacesByIndex)
{
    TStringList list;
    EXPECT_EQ(list.Add("b"), 0);
    EXPECT_EQ(list.Add("a"), 1);
    list.Add("b");
    // Replaces in place, so the count stays 3.
    list.Put(1, "c");
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Strings(0), "b");
    EXPECT_EQ(list.Strings(1), "c");
    EXPECT_EQ(list.Strings(2), "b");
}

TEST(TStringList, IndexOutsideTheListRaises)
{
    TStringList list;
    list.Add("x");
    EXPECT_THROW(list.Strings(1), EStringListError);
    EXPECT_THROW(list.Strings(-1), EStringListError);
    // Put cannot append: the index equal to the count is already outside.
    EXPECT_THROW(list.Put(1, "y"), EStringListError);
    EXPECT_EQ(list.Strings(0), "x");
}
