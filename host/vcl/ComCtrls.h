#pragma once
// Track bars, page controls with their tab sheets, and status bars.

#include "host/vcl/Controls.h"

#include <vector>

class TStatusWidget;
class QSlider;

enum class TTrackBarOrientation { trHorizontal, trVertical };
PTypeInfo TypeInfoTTrackBarOrientation();

class TTrackBar : public TWinControl {
    ZYRPLAN_DECLARE_CLASS(TTrackBar)

public:
    explicit TTrackBar(TComponent* owner);
    TTrackBarOrientation Orientation() const { return FOrientation; }
    // Vertical bars have Min at the top.
    void SetOrientation(TTrackBarOrientation orientation);
    int32_t Min() const { return FMin; }
    void SetMin(int32_t value);
    int32_t Max() const { return FMax; }
    void SetMax(int32_t value);
    int32_t Frequency() const { return FFrequency; }
    void SetFrequency(int32_t value);
    int32_t Position() const { return FPosition; }
    // Clamped to Min..Max; a new position raises OnChange before the write returns.
    void SetPosition(int32_t value);
    TNotifyEvent OnChange;
    QSlider* Slider() const { return FSlider; }

private:
    void SetRange(int32_t min, int32_t max);
    void Changed(int32_t position);
    QSlider* FSlider;
    TTrackBarOrientation FOrientation = TTrackBarOrientation::trHorizontal;
    int32_t FMin = 0, FMax = 10, FFrequency = 1, FPosition = 0;
};

class TPageControl;

// A page of a page control: shown while its tab is the active one.
class TTabSheet : public TWinControl {
    ZYRPLAN_DECLARE_CLASS(TTabSheet)

public:
    explicit TTabSheet(TComponent* owner);
    void SetCaption(const String& caption) override;
    TPageControl* PageControl() const;
    int PageIndex() const;
};

// Pages under a row of tabs, drawn in the platform's look. A click on a tab,
// Left/Right on the focused tabs, and Ctrl+Tab or Ctrl+Shift+Tab anywhere on
// the control move between the pages.
class TPageControl : public TWinControl {
    ZYRPLAN_DECLARE_CLASS(TPageControl)

public:
    explicit TPageControl(TComponent* owner);
    int PageCount() const { return int(FPages.size()); }
    TTabSheet* Pages(int index) const;
    TTabSheet* ActivePage() const { return Pages(FActive); }
    void SetActivePage(TTabSheet* page);
    int32_t ActivePageIndex() const { return FActive; }
    void SetActivePageIndex(int32_t index);
    void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
    // In the control's coordinates: the tab of a page, and the area pages fill.
    QRect TabRect(int index) const;
    QRect DisplayRect() const;
    // The page whose tab is at the point, or -1.
    int TabAt(QPoint at) const;

protected:
    void AdoptChild(TControl* child) override;
    void ReleaseChild(TControl* child) override;

private:
    friend class TTabSheet;
    class TPagesWidget;
    int TabHeight() const;
    // Tab widths follow the captions and the font: measured when next needed.
    void TabsChanged() { FTabWidths.clear(); }
    void LayoutPages();
    std::vector<TTabSheet*> FPages;
    mutable std::vector<int> FTabWidths;
    int32_t FActive = -1;
};

class TStatusBar : public TWinControl {
    ZYRPLAN_DECLARE_CLASS(TStatusBar)

public:
    explicit TStatusBar(TComponent* owner);
    // With a simple panel, SimpleText is the whole text of the bar.
    bool SimplePanel = true;
    String SimpleText() const;
    void SetSimpleText(const String& text);

private:
    TStatusWidget* FText;
};
