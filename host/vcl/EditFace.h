#pragma once
// The face of an edit without the focus, drawn exactly as a line edit would
// draw it: its panel and a short plain text. The text area is copied from a
// picture kept per font, text and colours, so that a number that follows the
// mouse is neither laid out nor drawn again; painted whole again in a look
// it drew whole before (a form's next open), the edit copies that look from
// the window's pixels it was taken from. Drawn by the line edit itself while
// it has no focus, and by the edit's place before it has a line edit at all.

#include "host/vcl/WindowPixels.h"

#include <QRect>
#include <QString>

#include <functional>

class QFont;
class QPaintEvent;
class QStyleOptionFrame;
class QWidget;

// Whether a face can show the text: a short plain text, as ASCII printables.
bool IsDrawnHere(const QString& text);

// What the face shows, and where: the text area is inside the frame and the
// text margins, the text aligned in it vertically as given.
struct TEditFace {
    QString Text;
    QRect TextArea;
    Qt::Alignment Vertical = Qt::AlignVCenter;
};

// Whether the text fits the face's text area in the font: a longer one
// scrolls in the line edit, which must paint it.
bool FitsEditFace(const QFont& font, const TEditFace& face);

// Draws the face of the widget for the paint event, in the widget's font and
// colours; `panel` makes the line edit's panel option, only when the panel
// is painted too. False, with nothing drawn, when the text does not fit.
bool DrawEditFace(QWidget& widget, const TWindowPixels& window, const QPaintEvent& event, const TEditFace& face,
                  const std::function<void(QStyleOptionFrame&)>& panel);
