#pragma once
// The platform's own look for its controls: flat 3-D bevels of one-pixel
// lines, as the platform's forms were drawn, instead of the desktop style's
// rounded and shaded shapes. The bevels are plain rectangle fills, so a
// control that repaints often (an edit whose number follows the mouse)
// costs little to draw.

class QPainter;
class QPalette;
class QRect;
class QRegion;
class QStyle;
class QWidget;
struct TWindowPixels;

// Gives the widget and the widgets inside it the platform's look.
void UseClassicStyle(QWidget* widget);
// Whether the style is the classic style UseClassicStyle gives.
bool IsClassicStyle(const QStyle* style);
// A two-pixel bevel around the rectangle: sunken as an edit's, or raised as
// a button's or a page frame's. The inside is left as it was.
void DrawClassicPanel(QPainter* painter, const QRect& r, const QPalette& palette, bool sunken);
// The same bevel laid straight into the window's pixels a widget paints, only
// where `region` is painted: a painter under a clip of many pieces (a page
// frame around a page's controls) draws each line piece by piece. False, and
// nothing drawn, when the pixels or a see-through colour need a painter.
bool DrawClassicPanel(const TWindowPixels& window, const QRegion& region, const QRect& r, const QPalette& palette,
                      bool sunken);
