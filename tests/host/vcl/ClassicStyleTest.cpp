// The classic style draws some of the Windows style's elements its own,
// quicker way: they must come out as the Windows style draws them.

#include "host/vcl/ClassicStyle.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Draws one PE_Frame primitive through the given style and returns the picture. The image is 4
// pixels larger each way and the frame starts at (2, 2), so a magenta margin of 2 pixels surrounds
// it and anything painted outside the frame shows in the comparison.
QImage FrameDrawnBy(const QStyle& style, QSize size, QStyle::State state, const QPalette& palette)
{
    QImage drawn(size + QSize(4, 4), QImage::Format_RGB32);
    drawn.fill(Qt::magenta);
    QPainter p(&drawn);
    QStyleOptionFrame frame;
    frame.rect = QRect(QPoint(2, 2), size);
    frame.state = state;
    frame.palette = palette;
    frame.lineWidth = 1;
    frame.frameShape = QFrame::StyledPanel;
    style.drawPrimitive(QStyle::PE_Frame, &frame, &p);
    return drawn;
}

TEST(ClassicStyle, DrawsAFrameAsTheWindowsStyleDoes)
{
    QWidget widget;
    UseClassicStyle(&widget);
    const std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
    // Every colour its own, so that one drawn in another's place shows.
    QPalette distinct;
    // The shades run from 10 to 213 in steps of 29, so the eight reds differ and stay within 0 to
    // 255. The second role, Light, gets 39, 216 and 273 % 256 = 17.
    int shade = 10;
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Light, QPalette::Midlight, QPalette::Dark,
                                           QPalette::Mid, QPalette::Shadow, QPalette::Button, QPalette::Base}) {
        distinct.setColor(role, QColor(shade, 255 - shade, shade * 7 % 256));
        shade += 29;
    }
    // The small sizes try frames with little or no room inside their lines, down to a single
    // pixel.
    for (const QPalette& palette : {QPalette(), distinct})
        for (const QSize size :
             {QSize(385, 19), QSize(5, 5), QSize(6, 9), QSize(4, 4), QSize(4, 12), QSize(12, 4), QSize(1, 1)})
            for (const QStyle::State state : {QStyle::State(QStyle::State_Sunken), QStyle::State(QStyle::State_Raised),
                                              QStyle::State(QStyle::State_None)})
                EXPECT_EQ(FrameDrawnBy(*widget.style(), size, state, palette),
                          FrameDrawnBy(*windows, size, state, palette))
                    << size.width() << "x" << size.height() << " state " << int(state);
}

} // namespace
