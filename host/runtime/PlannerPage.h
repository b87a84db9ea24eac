#pragma once
// The planners of a form as the browser shows them: one self-contained page
// of HTML and CSS, every part of every planner an absolutely placed block
// from the planner's layout, its picture as a data: URI. No script, no
// address outside the page.

#include "host/vcl/Components.h"

#include <QByteArray>
#include <QSize>

// The page of the form's planners, in the form's order, on an area of the
// form's size; the title is the page's.
QByteArray WritePlannerPage(const TComponent& form, const String& title, QSize size);

// Text as HTML shows it literally, quotes included.
String HtmlEscaped(const String& text);
