#pragma once
// A line of text drawn in a rectangle exactly as QPainter::drawText(rect,
// flags, text) draws it, from a layout kept per font and text: the captions
// of labels, buttons and tabs are laid out and shaped once, not on every
// paint of every dialog that shows them.

class QPainter;
class QRect;
class QString;

// Draws as painter.drawText(rect, flags, text) would; for what it does not
// keep (several lines, wrapping, tabs, non-ASCII text, underlined fonts,
// plain texts in fonts with leading, a right-to-left, rotated or scaled
// painter) it calls just that.
void DrawTextLine(QPainter& painter, const QRect& rect, int flags, const QString& text);
