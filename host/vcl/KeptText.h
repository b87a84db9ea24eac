#pragma once
// Texts laid out and shaped once per font and text, not on every paint: the
// captions of labels, buttons and tabs, an edit's number, a planner's times.

class QFont;
class QPainter;
class QRect;
class QStaticText;
class QString;

// A plain text laid out and shaped once per font: what painters draw again
// and again (captions, numbers, a planner's times).
const QStaticText& KeptStaticText(const QFont& font, const QString& text);

// Draws as painter.drawText(rect, flags, text) would; for what it does not
// keep (several lines, wrapping, tabs, non-ASCII text, underlined fonts,
// plain texts in fonts with leading, a right-to-left, rotated or scaled
// painter) it calls just that.
void DrawTextLine(QPainter& painter, const QRect& rect, int flags, const QString& text);
