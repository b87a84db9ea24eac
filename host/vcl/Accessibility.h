#pragma once
// What assistive technology sees of the controls the platform draws itself:
// labels (static text that names the control beside it), page tabs, draw
// grids (tables of named cells), paint boxes (graphics with a description),
// edits and track bars named by their labels, and the containers that hold
// them. One factory makes the interfaces; events are built only while
// assistive technology listens.

#include "host/rtl/SysUtils.h"

#include <functional>

class QAccessibleEvent;
class QAccessibleInterface;
class TControl;
class TDrawGrid;
class TLabel;
class TPageControl;

// Installs the factory; called when the first control is made.
void InstallControlAccessibility();

// The control a label names: the nearest window control to its right whose
// row meets the label's, among the label's siblings; or null.
TControl* LabelledControl(const TLabel& label);
// The label that names the control, or null.
const TLabel* LabelOf(const TControl& control);
// The control's accessible name: its label's caption without the '&'
// markers, or empty text.
String AccessibleNameOf(const TControl& control);

// Whether assistive technology listens: the platform's bridge is active, or
// a listener of the host's own lives.
bool AssistiveTechnologyListens();

// While one lives, the events built for assistive technology reach it too
// (the host's tools, its tests), also when the platform has no bridge.
class TAccessibilityListener {
public:
    explicit TAccessibilityListener(std::function<void(QAccessibleEvent*)> heard);
    ~TAccessibilityListener();
    TAccessibilityListener(const TAccessibilityListener&) = delete;
    TAccessibilityListener& operator=(const TAccessibilityListener&) = delete;
    void Hear(QAccessibleEvent* event) const { FHeard(event); }
    TAccessibilityListener* Previous() const { return FPrevious; }

private:
    std::function<void(QAccessibleEvent*)> FHeard;
    TAccessibilityListener* FPrevious;
};

// Hands the event to the platform's bridge and the host's listener,
// whichever listens; build it only when AssistiveTechnologyListens().
void TellAssistiveTechnology(QAccessibleEvent& event);

// Tells that the child became the current one of its widget: selected, and
// focused too while the widget has the keyboard.
void TellCurrentChild(QAccessibleInterface* child, bool focused);

// Told to assistive technology, when it listens.
void NotifyCurrentCellChanged(TDrawGrid& grid);
void NotifyActivePageChanged(TPageControl& pages);
void NotifyDescriptionChanged(TControl& control);
void NotifyNameChanged(TControl& control);
