#include "host/vcl/ButtonWidget.h"

#include "host/vcl/BoundedCache.h"
#include "host/vcl/ClassicStyle.h"
#include "host/vcl/SolidColours.h"
#include "host/vcl/WindowPixels.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <optional>

namespace {

// What decides how a button looks.
struct TButtonLook {
    QSize Size;
    QString Text;
    QFont Font;
    unsigned Features = 0, State = 0;
    int Direction = 0;
    bool Underlined = false;
    TSolidColours Colours{};

    bool operator==(const TButtonLook&) const = default;
};

size_t qHash(const TButtonLook& look, size_t seed = 0)
{
    return qHashMulti(seed, look.Size.width(), look.Size.height(), look.Text, look.Font, look.Features, look.State,
                      look.Direction, look.Underlined, look.Colours);
}

// The look of a button that covers its place whole in solid colours, or
// nothing for one that must draw itself.
std::optional<TButtonLook> LookOf(const QStyleOptionButton& option, const QStyle* style, const QWidget* widget,
                                  qreal scale)
{
    constexpr unsigned drawsItself =
        QStyleOptionButton::Flat | QStyleOptionButton::AutoDefaultButton | QStyleOptionButton::HasMenu |
        QStyleOptionButton::CommandLinkButton;
    // The classic style's buttons cover their place whole; the window's
    // pixels are taken as they are only at a scale of 1.
    if (!IsClassicStyle(style) || (option.features & drawsItself) || !option.icon.isNull() || scale != 1)
        return std::nullopt;
    const std::optional<TSolidColours> colours = SolidColours(option.palette);
    if (!colours) return std::nullopt;
    return TButtonLook{option.rect.size(),
                       option.text,
                       widget->font(),
                       unsigned(option.features),
                       unsigned(option.state),
                       int(option.direction),
                       style->styleHint(QStyle::SH_UnderlineShortcut, &option, widget) != 0,
                       *colours};
}

} // namespace

void TButtonWidget::paintEvent(QPaintEvent* event)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const std::optional<TButtonLook> look = LookOf(option, style(), this, WindowScale(*this));
    if (!look) return QPushButton::paintEvent(event);
    // A form's few buttons in their few states; a few kilobytes each.
    static TBoundedCache<TButtonLook, QImage> looks(128);
    QPoint offset;
    QPaintDevice* const window = redirected(&offset);
    if (const QImage* picture = looks.Find(*look)) {
        if (CopyIntoWindowPixels(window, offset, *picture, QPoint(), event->region())) return;
        QPainter p(this);
        p.drawImage(0, 0, *picture);
        return;
    }
    // Drawn as the button draws itself; what that put in the window's
    // pixels is its look, when it drew all of itself there — kept from the
    // second time it is drawn: many a look shows once.
    QPushButton::paintEvent(event);
    static TMetBefore<TButtonLook> drawn(128);
    if (!drawn.Again(*look)) return;
    if (QImage picture = CopyOutOfWindowPixels(window, offset, rect(), event->region()); !picture.isNull())
        looks.Get(*look, [&picture] { return std::move(picture); });
}
