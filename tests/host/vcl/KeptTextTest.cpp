// Captions drawn from kept layouts must look exactly as the painter would
// have drawn them, wherever they sit in their rectangles and whatever is cut.

#include "host/vcl/ClassicStyle.h"
#include "host/vcl/KeptText.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

QFont FormFont(const char* family, int pixels, bool bold = false)
{
    QFont font{QString::fromLatin1(family)};
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QImage Drawn(const QFont& font, const std::function<void(QPainter&)>& draw)
{
    QImage image(80, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    draw(p);
    return image;
}

struct LineCase {
    const char* Text;
    QRect Rect;
    int Flags;
};

// Rectangles that fit, that are narrower or lower than the text (cut, or let
// spill), of odd and even sizes, at every alignment; texts the kept layouts
// take, and some they leave to the painter.
const LineCase LineCases[] = {
    {"OK", QRect(0, 0, 75, 25), Qt::AlignCenter},
    {"Cancel", QRect(3, 2, 70, 24), Qt::AlignCenter | Qt::TextShowMnemonic},
    {"Hue:", QRect(5, 5, 23, 13), Qt::AlignLeft | Qt::AlignVCenter},
    {"Web Colors", QRect(1, 3, 59, 17), Qt::AlignCenter},
    {"Web Colors", QRect(1, 3, 30, 17), Qt::AlignCenter},
    {"Web Colors", QRect(1, 3, 30, 17), Qt::AlignCenter | Qt::TextDontClip},
    {"Picked Color:", QRect(0, 10, 80, 8), Qt::AlignLeft | Qt::AlignVCenter},
    {"255", QRect(10, 4, 41, 21), Qt::AlignRight | Qt::AlignBottom},
    {"x", QRect(7, 7, 20, 20), Qt::AlignHCenter | Qt::AlignTop},
    {"Sat:", QRect(2, 2, 33, 14), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine},
    {"&Add", QRect(0, 0, 60, 20), Qt::AlignCenter | Qt::TextShowMnemonic},
    {"&OK", QRect(0, 0, 75, 25), Qt::AlignCenter | Qt::TextShowMnemonic},
    {"Save &As", QRect(2, 1, 61, 22), Qt::AlignCenter | Qt::TextShowMnemonic},
    {"Save &As", QRect(2, 1, 30, 22), Qt::AlignCenter | Qt::TextShowMnemonic},
    {"&Cancel", QRect(0, 0, 75, 25), Qt::AlignCenter | Qt::TextHideMnemonic | Qt::TextShowMnemonic},
    {"a&&b&", QRect(0, 0, 60, 20), Qt::AlignRight | Qt::AlignVCenter | Qt::TextShowMnemonic},
    {"R&&D", QRect(0, 0, 60, 20), Qt::AlignLeft | Qt::AlignVCenter},
    {"a b ", QRect(0, 0, 60, 20), Qt::AlignRight | Qt::AlignVCenter},
    {"two\nlines", QRect(0, 0, 60, 30), Qt::AlignCenter},
    {"wrapped words", QRect(0, 0, 40, 30), Qt::AlignLeft | Qt::TextWordWrap},
    {"\xC3\x84pfel", QRect(0, 0, 60, 20), Qt::AlignCenter},
};

TEST(KeptText, DrawsEachLineAsThePainterWould)
{
    for (const QFont& font : {FormFont("MS Sans Serif", 11), FormFont("DejaVu Sans", 11, true), FormFont("DejaVu Serif", 15)})
        for (const LineCase& c : LineCases) {
            const QString text = QString::fromUtf8(c.Text);
            const QImage ours = Drawn(font, [&](QPainter& p) { DrawTextLine(p, c.Rect, c.Flags, text); });
            const QImage painters = Drawn(font, [&](QPainter& p) { p.drawText(c.Rect, c.Flags, text); });
            EXPECT_EQ(ours, painters) << c.Text << " in " << c.Rect.width() << "x" << c.Rect.height() << " with "
                                      << font.family().toStdString() << " " << font.pixelSize();
        }
}

// The platform's look draws a control's caption, enabled and not, as the
// desktop style it stands on does.
TEST(KeptText, TheClassicLookDrawsItemTextsAsItsDesktopStyle)
{
    QWidget widget;
    UseClassicStyle(&widget);
    const std::unique_ptr<QStyle> desktop(QStyleFactory::create(QStringLiteral("Windows")));
    const QPalette palette = widget.palette();
    for (const bool enabled : {true, false})
        for (const LineCase& c : LineCases) {
            const QString text = QString::fromUtf8(c.Text);
            const auto with = [&](const QStyle& style) {
                return Drawn(FormFont("MS Sans Serif", 11), [&](QPainter& p) {
                    style.drawItemText(&p, c.Rect, c.Flags, palette, enabled, text, QPalette::WindowText);
                });
            };
            EXPECT_EQ(with(*widget.style()), with(*desktop)) << c.Text << (enabled ? "" : " disabled");
        }
}

} // namespace
