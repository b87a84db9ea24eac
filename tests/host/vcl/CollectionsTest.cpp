/*
 * Checks the planner's item collections and object links: indices that follow a deletion, copying
 * by Assign, and references dropped when their target is destroyed.
 */
#include "host/runtime/KOBWebPlanner.h"

#include <gtest/gtest.h>

namespace {

TEST(TCollection, AddsDeletesAndIndexesItsItems)
{
    TPlannerItems items(nullptr);
    TPlannerItem* a = items.Add();
    TPlannerItem* b = items.Add();
    EXPECT_EQ(a->Collection(), &items);
    EXPECT_EQ(b->Index(), 1);
    items.Delete(0);
    EXPECT_EQ(items.Count(), 1);
    EXPECT_EQ(b->Index(), 0);
    // One item is left, so 1 is just past the end; the refused calls leave the count alone.
    EXPECT_THROW(items.Delete(1), EListError);
    EXPECT_THROW(items.Items(-1), EListError);
    EXPECT_EQ(items.Count(), 1);
}

TEST(TCollection, AssignCopiesThePublishedValuesOfEveryItem)
{
    TPlannerItems source(nullptr), copy(nullptr);
    source.Add()->Caption = "Standup";
    source.Items(0)->Color = RGB(1, 2, 3);
    source.Add()->StartTime = 7;
    // An item already in the target does not survive as an extra: the count after Assign is 2, not
    // 3.
    copy.Add();
    copy.Assign(&source);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.Items(0)->Caption, "Standup");
    EXPECT_EQ(copy.Items(0)->Color, RGB(1, 2, 3));
    EXPECT_EQ(copy.Items(1)->StartTime, 7);
    EXPECT_EQ(copy.Items(1)->Collection(), &copy);
    EXPECT_EQ(copy.Items(0)->GetDisplayName(), "Standup");
    // This item was given no caption, so its class name is shown instead.
    EXPECT_EQ(copy.Items(1)->GetDisplayName(), "TPlannerItem");

    TBands notACollection;
    EXPECT_THROW(copy.Assign(&notACollection), EConvertError);
    EXPECT_EQ(copy.Count(), 2);
}

TEST(FreeNotification, AReferenceIsForgottenWhenItsTargetGoesFirst)
{
    auto planner = std::make_unique<TKOBWebPlanner>(nullptr);
    auto source = std::make_unique<TKOBDBItemSource>(nullptr);
    planner->SetItemSource(source.get());
    source.reset();
    EXPECT_EQ(planner->ItemSource(), nullptr);

    // And the link goes away with the referring side, too.
    source = std::make_unique<TKOBDBItemSource>(nullptr);
    planner->SetItemSource(source.get());
    // Nothing is asserted from here on: destroying the source must simply not reach back into the
    // destroyed planner.
    planner.reset();
    source.reset();
}

} // namespace
