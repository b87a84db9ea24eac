#pragma once
// Where a component shows on the form: a control-like component (one that
// publishes Left, Top, Width and Height, as the planner does) as its own
// rectangle, any other as an icon at its design position.

#include "host/vcl/Components.h"

#include <QRect>

constexpr int IconSize = 28;

bool IsVisual(const TComponent* component);
// In the form's coordinates; an icon not placed yet takes the slot of its
// index in a row along the bottom.
QRect DesignBounds(const TComponent* component, int index);
// A visual component takes the whole rectangle, an icon its top left.
void SetDesignBounds(TComponent* component, const QRect& bounds);
