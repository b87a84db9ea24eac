#pragma once
// A planner on the design surface, drawn from the same layout as its web
// page, so the surface shows what the browser will.

#include "host/runtime/KOBWebPlanner.h"

#include <QPainter>

// The planner with its corner at the rectangle's; nothing outside it.
void PaintPlanner(QPainter& painter, const TKOBCustomWebPlanner& planner, const QRect& at);
