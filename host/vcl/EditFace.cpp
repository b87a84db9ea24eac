#include "host/vcl/EditFace.h"

#include "host/vcl/BoundedCache.h"
#include "host/vcl/ClassicStyle.h"
#include "host/vcl/KeptText.h"
#include "host/vcl/SolidColours.h"
#include "host/vcl/WindowPixels.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStaticText>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

#include <cmath>
#include <optional>

namespace {

// The line edit's own spacing around its text.
constexpr int HorizontalMargin = 2, VerticalMargin = 1;

// A text laid out, with what places it in an edit.
struct TShownText {
    QStaticText Text;
    int Advance = 0;
    int LineHeight = 0;
};

const TShownText& LaidOutText(const QFont& font, const QString& text)
{
    static TBoundedCache<std::pair<QFont, QString>, TShownText> shown(2048);
    return shown.Get({font, text}, [&] {
        const QFontMetrics metrics(font);
        return TShownText{KeptStaticText(font, text), metrics.horizontalAdvance(text),
                          std::max(metrics.boundingRect(text).height(), metrics.height())};
    });
}

// Where the line edit puts the text's top left in a text area, or nothing
// when the text does not fit (it scrolls in the line edit, which paints that).
std::optional<QPoint> TextPlace(const TShownText& shown, const QSize& area, Qt::Alignment vertical)
{
    if (shown.Advance + 1 > area.width() - 2 * HorizontalMargin) return std::nullopt;
    const int top = vertical == Qt::AlignTop      ? VerticalMargin
                    : vertical == Qt::AlignBottom ? area.height() - shown.LineHeight - VerticalMargin
                                                  : (area.height() - shown.LineHeight + 1) / 2;
    return QPoint(HorizontalMargin, top);
}

// A text area as it shows: its size, the text and its vertical alignment,
// its colours, at a device pixel ratio.
struct TTextArea {
    QFont Font;
    QString Text;
    QSize Size;
    int Vertical = 0;
    QRgb Ink = 0, Base = 0;
    qreal Scale = 1;

    bool operator==(const TTextArea&) const = default;
};

size_t qHash(const TTextArea& area, size_t seed = 0)
{
    return qHashMulti(seed, area.Font, area.Text, area.Size.width(), area.Size.height(), area.Vertical, area.Ink,
                      area.Base, area.Scale);
}

// The base, then the text, clipped to the area (glyphs may reach into the
// margins, never past the text area).
void DrawTextArea(QPainter& p, const QRect& area, const QPoint& at, const QStaticText& text, const QColor& ink,
                  const QColor& base)
{
    p.fillRect(area, base);
    p.save();
    p.setClipRect(area);
    p.setPen(ink);
    p.drawStaticText(at, text);
    p.restore();
}

// A channel's few hundred numbers at a few kilobytes each.
TBoundedCache<TTextArea, QImage>& TextAreaPictures()
{
    static TBoundedCache<TTextArea, QImage> pictures(1024);
    return pictures;
}

// A text area's picture, kept from its second drawing on (many a number
// shows once); null when it is not kept yet, or the text does not fit.
const QImage* TextAreaPicture(const TTextArea& area)
{
    static TMetBefore<TTextArea> drawn(1024);
    if (const QImage* kept = TextAreaPictures().Find(area)) return kept;
    if (!drawn.Again(area)) return nullptr;
    return &TextAreaPictures().Get(area, [&] {
        const TShownText& shown = LaidOutText(area.Font, area.Text);
        const std::optional<QPoint> at = TextPlace(shown, area.Size, Qt::Alignment(area.Vertical));
        if (!at) return QImage();
        QImage picture((QSizeF(area.Size) * area.Scale).toSize(), QImage::Format_RGB32);
        picture.setDevicePixelRatio(area.Scale);
        QPainter p(&picture);
        // A static text drawn in another font than the painter's is laid out
        // again in the painter's: a picture's painter has the application's.
        p.setFont(area.Font);
        DrawTextArea(p, QRect(QPoint(), area.Size), *at, shown.Text, QColor(area.Ink), QColor(area.Base));
        return picture;
    });
}

// What decides how an edit that draws its text itself looks whole: its
// text area, where that lies, its panel and its colours.
struct TEditLook {
    TTextArea Area;
    QRect TextRect;
    QSize Size;
    unsigned State = 0;
    int LineWidth = 0, MidLineWidth = 0;
    unsigned Features = 0;
    TSolidColours Colours;

    bool operator==(const TEditLook&) const = default;
};

size_t qHash(const TEditLook& look, size_t seed = 0)
{
    return qHashMulti(seed, look.Area, look.TextRect.x(), look.TextRect.y(), look.Size.width(), look.Size.height(),
                      look.State, look.LineWidth, look.MidLineWidth, look.Features, look.Colours);
}

// A form's few edits with the numbers they open with; a few kilobytes each.
TBoundedCache<TEditLook, QImage>& EditLooks()
{
    static TBoundedCache<TEditLook, QImage> looks(256);
    return looks;
}

// The whole look of an edit drawing its text area, or nothing when the
// window's pixels cannot keep it: only the classic style's panel covers its
// place whole, and they are taken as they are only at a scale of 1.
std::optional<TEditLook> LookOf(const TTextArea& area, const QRect& textRect, const QStyleOptionFrame& panel,
                                const QStyle* style)
{
    if (!IsClassicStyle(style) || area.Scale != 1) return std::nullopt;
    const std::optional<TSolidColours> colours = SolidColours(panel.palette);
    if (!colours) return std::nullopt;
    return TEditLook{area,
                     textRect,
                     panel.rect.size(),
                     unsigned(panel.state),
                     panel.lineWidth,
                     panel.midLineWidth,
                     unsigned(panel.features),
                     *colours};
}

} // namespace

bool IsDrawnHere(const QString& text)
{
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
    return true;
}

bool FitsEditFace(const QFont& font, const TEditFace& face)
{
    return TextPlace(LaidOutText(font, face.Text), face.TextArea.size(), face.Vertical).has_value();
}

bool DrawEditFace(QWidget& widget, const TWindowPixels& window, const QPaintEvent& event, const TEditFace& face,
                  const std::function<void(QStyleOptionFrame&)>& panelOption)
{
    // Looked up once: the widget works its colour group out on every call.
    const QPalette& colours = widget.palette();
    const QRect& r = face.TextArea;
    const TTextArea area{widget.font(),
                         face.Text,
                         r.size(),
                         int(face.Vertical),
                         colours.text().color().rgba(),
                         colours.base().color().rgba(),
                         WindowScale(widget)};
    // The panel around the text area, unless only the text area is painted
    // (a new text: a style option is costly to make for each of those).
    const bool textAreaAlone = r.contains(event.rect());
    std::optional<QStyleOptionFrame> panel;
    if (!textAreaAlone) panelOption(panel.emplace());
    const auto panelFor = [&widget, &panel](QPainter& p) {
        if (panel) widget.style()->drawPrimitive(QStyle::PE_PanelLineEdit, &*panel, &p, &widget);
    };
    // A picture copied to a place between device pixels would be resampled.
    const QImage* picture = area.Scale == std::round(area.Scale) ? TextAreaPicture(area) : nullptr;
    if (picture) {
        if (picture->isNull()) return false;
        // A paint of the text area alone (a new text) copies it, no painter;
        // a whole edit shown again copies its whole look.
        const std::optional<TEditLook> look = panel ? LookOf(area, r, *panel, widget.style()) : std::nullopt;
        const QImage* whole = look ? EditLooks().Find(*look) : nullptr;
        if (textAreaAlone ? CopyIntoWindowPixels(window.Device, window.Offset, *picture, r.topLeft(), event.region())
                          : whole && CopyIntoWindowPixels(window.Device, window.Offset, *whole, QPoint(), event.region()))
            return true;
        {
            QPainter p(&widget);
            panelFor(p);
            p.drawImage(r.topLeft(), *picture);
        }
        // What that put in the window's pixels is the edit's look, when it
        // drew all of itself there, from the second time on.
        static TMetBefore<TEditLook> drawn(256);
        if (look && !whole && drawn.Again(*look))
            if (QImage seen = CopyOutOfWindowPixels(window.Device, window.Offset, widget.rect(), event.region());
                !seen.isNull())
                EditLooks().Get(*look, [&seen] { return std::move(seen); });
        return true;
    }
    const TShownText& shown = LaidOutText(area.Font, area.Text);
    const std::optional<QPoint> at = TextPlace(shown, r.size(), face.Vertical);
    if (!at) return false;
    QPainter p(&widget);
    panelFor(p);
    DrawTextArea(p, r, r.topLeft() + *at, shown.Text, QColor(area.Ink), QColor(area.Base));
    return true;
}
