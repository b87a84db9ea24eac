#pragma once
// Track bars, page controls with their tab sheets, and status bars.

#include "host/vcl/Controls.h"

class QLabel;
class QSlider;
class QTabWidget;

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

class TTabSheet : public TWinControl {
    ZYRPLAN_DECLARE_CLASS(TTabSheet)

public:
    explicit TTabSheet(TComponent* owner);
    void SetCaption(const String& caption) override;
    TPageControl* PageControl() const;
    int PageIndex() const;
    int32_t ClientWidth() const override;
    int32_t ClientHeight() const override;
};

class TPageControl : public TWinControl {
    ZYRPLAN_DECLARE_CLASS(TPageControl)

public:
    explicit TPageControl(TComponent* owner);
    int PageCount() const;
    TTabSheet* Pages(int index) const;
    TTabSheet* ActivePage() const;
    void SetActivePage(TTabSheet* page);
    int32_t ActivePageIndex() const;
    void SetActivePageIndex(int32_t index);
    QTabWidget* Tabs() const { return FTabs; }

protected:
    void AdoptChild(TControl* child) override;
    void ReleaseChild(TControl* child) override;

private:
    QTabWidget* FTabs;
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
    QLabel* FText;
};
