/*
 * Holds the state of a planner as plain fields with defaults, grouped into one small object per
 * visual part, and ties these together in one component. The component creates and owns its parts
 * and hands out pointers to them; callers change the fields directly. Assigning such a field runs
 * no planner code, so a layout computed earlier keeps its old values until LayOutPlanner is called
 * again. Times are counted in slots from midnight, not in minutes, and the length of a slot is
 * itself a setting.
 */
#pragma once
// The runtime planner: the component, its parts and its items. The design-time
// package needs their class identities and published properties; the page
// the browser shows is drawn from PlannerLayout.

#include "host/iwcolor/IWColor.h"
#include "host/runtime/KOBDBItemSource.h"
#include "host/runtime/KOBPicture.h"
#include "host/vcl/Collections.h"

#include <memory>

class TPlannerItem : public TCollectionItem {
    ZYRPLAN_DECLARE_CLASS(TPlannerItem)

public:
    using TCollectionItem::TCollectionItem;
    String GetDisplayName() const override;

    String Caption;
    String Notes;
    // The item covers the slots from StartTime up to but not including EndTime. With 30-minute
    // slots, 18 and 20 mean 9:00 to 10:00. The layout gives an item whose end is not after its
    // start one full slot.
    int32_t StartTime = 0;
    int32_t EndTime = 1;
    TIWColor Color = RGB(255, 255, 255);
    TIWColor SelectColor = RGB(135, 206, 250);
    TIWColor TextColor = RGB(0, 0, 0);
};

class TPlannerItems : public TCollectionOf<TPlannerItem> {
    ZYRPLAN_DECLARE_CLASS(TPlannerItems)

public:
    using TCollectionOf<TPlannerItem>::TCollectionOf;
};

class TBands : public TPersistent {
    ZYRPLAN_DECLARE_CLASS(TBands)

public:
    // How many successive slots share a shade before the primary and secondary colours swap. With
    // 2, slots 16 and 17 are primary, 18 and 19 secondary. The layout treats values below 1 as 1.
    int32_t Interval = 2;
    TIWColor ActivePrimary = RGB(240, 248, 255);
    TIWColor ActiveSecondary = RGB(255, 255, 255);
    TIWColor NonActivePrimary = RGB(220, 220, 220);
    TIWColor NonActiveSecondary = RGB(245, 245, 245);
};

class TPlannerHeader : public TPersistent {
    ZYRPLAN_DECLARE_CLASS(TPlannerHeader)

public:
    String Caption;
    int32_t Height = 24;
    TIWColor Color = RGB(70, 130, 180);
    TIWColor ColorTo = RGB(176, 196, 222);
    TIWColor TextColor = RGB(255, 255, 255);
};

class TPlannerDisplay : public TPersistent {
    ZYRPLAN_DECLARE_CLASS(TPlannerDisplay)

public:
    // Slot numbers, the end excluded: at 30 minutes a slot, 16 to 36 is 8:00 to 18:00. ActiveStart
    // is also the first row shown. Changing DisplayUnit alone therefore moves the active hours.
    int32_t ActiveStart = 16;
    int32_t ActiveEnd = 36;
    int32_t DisplayUnit = 30;
    TIWColor ColorActive = RGB(255, 255, 255);
    // Also fills the space below the day's last slot when the rows do not reach the planner's
    // bottom.
    TIWColor ColorNonActive = RGB(211, 211, 211);
    TIWColor ColorCurrent = RGB(255, 250, 205);
};

class TPlannerSideBar : public TPersistent {
    ZYRPLAN_DECLARE_CLASS(TPlannerSideBar)

public:
    // Taken from the planner's width before the items get theirs; zero or less leaves out the bar
    // and its time texts.
    int32_t Width = 60;
    TIWColor Color = RGB(230, 230, 250);
    TIWColor ColorTo = RGB(248, 248, 255);
    TIWColor TextColor = RGB(0, 0, 128);
};

class TPopupEdit : public TPersistent {
    ZYRPLAN_DECLARE_CLASS(TPopupEdit)

public:
    int32_t Width = 240;
    int32_t Height = 160;
    TIWColor Color = RGB(255, 255, 255);
    TIWColor BorderColor = RGB(128, 128, 128);
    TIWColor TextColor = RGB(0, 0, 0);
};

class TPositionProp : public TPersistent {
    ZYRPLAN_DECLARE_CLASS(TPositionProp)

public:
    int32_t Width = 120;
    TIWColor Color = RGB(255, 255, 255);
    TIWColor ActiveColor = RGB(255, 228, 181);
};

class TKOBCustomWebPlanner : public TComponent {
    ZYRPLAN_DECLARE_CLASS(TKOBCustomWebPlanner)

public:
    explicit TKOBCustomWebPlanner(TComponent* owner);
    ~TKOBCustomWebPlanner() override;

    int32_t Left = 0;
    int32_t Top = 0;
    // A width or height of zero or less gives a layout without blocks.
    int32_t Width = 480;
    int32_t Height = 320;
    // Its place in the page's Tab order among the form's controls.
    int32_t TabOrder = 0;

    // These pointers are never null and stay valid as long as the planner lives. They are not
    // const even on a const planner, so constness does not protect the parts.
    TPlannerItems* Items() const { return FItems.get(); }
    TBands* Bands() const { return FBands.get(); }
    TPlannerHeader* Header() const { return FHeader.get(); }
    TPlannerDisplay* Display() const { return FDisplay.get(); }
    TPlannerSideBar* SideBar() const { return FSideBar.get(); }
    TPopupEdit* PopupEdit() const { return FPopupEdit.get(); }
    TPositionProp* Positions() const { return FPositions.get(); }
    TIPicture* Background() const { return FBackground.get(); }
    // Null while no source is set.
    TKOBDBItemSource* ItemSource() const { return FItemSource; }
    void SetItemSource(TKOBDBItemSource* source);

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    std::unique_ptr<TPlannerItems> FItems;
    std::unique_ptr<TBands> FBands;
    std::unique_ptr<TPlannerHeader> FHeader;
    std::unique_ptr<TPlannerDisplay> FDisplay;
    std::unique_ptr<TPlannerSideBar> FSideBar;
    std::unique_ptr<TPopupEdit> FPopupEdit;
    std::unique_ptr<TPositionProp> FPositions;
    std::unique_ptr<TIPicture> FBackground;
    // Not owned, unlike the parts above, and so never deleted here.
    TKOBDBItemSource* FItemSource = nullptr;
};

class TKOBWebPlanner : public TKOBCustomWebPlanner {
    ZYRPLAN_DECLARE_CLASS(TKOBWebPlanner)

public:
    using TKOBCustomWebPlanner::TKOBCustomWebPlanner;
};
