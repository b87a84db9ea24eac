/*
 * Paints a small picture for a class name and keeps each finished image for the life of the
 * process. ClassIcon looks in its cache first and calls DrawClassIcon on a miss, which chooses the
 * drawing by class name and builds it from the planner, cylinder and arrow helpers or draws a
 * plain table. The helpers measure in fractions of the rectangle they get, so a picture scales
 * with its size. The cache is shared without a lock, so calls belong on one thread.
 */
#include "designer/ComponentIcons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace {

// A week's grid under a coloured header.
void DrawPlanner(QPainter& p, const QRectF& r)
{
    p.fillRect(r, QColor(255, 255, 255));
    p.fillRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.25), QColor(70, 130, 180));
    p.setPen(QPen(QColor(150, 150, 150), r.width() / 24));
    // Lines at the quarters give four columns: with r 20 wide they stand 5, 10 and 15 from the
    // left.
    for (int i = 1; i < 4; ++i) {
        const qreal x = r.left() + r.width() * i / 4;
        p.drawLine(QPointF(x, r.top() + r.height() * 0.25), QPointF(x, r.bottom()));
    }
    p.fillRect(QRectF(r.left() + r.width() * 0.3, r.top() + r.height() * 0.45, r.width() * 0.4, r.height() * 0.2),
               QColor(144, 238, 144));
}

// A database: a cylinder.
void DrawCylinder(QPainter& p, const QRectF& r, const QColor& colour)
{
    const qreal lid = r.height() * 0.25;
    QPainterPath body;
    body.moveTo(r.left(), r.top() + lid / 2);
    body.lineTo(r.left(), r.bottom() - lid / 2);
    // The arc starts at 180 degrees, the left end where the line before stopped, and runs
    // counter-clockwise through the bottom to the right end: the lower half of the ellipse.
    body.arcTo(QRectF(r.left(), r.bottom() - lid, r.width(), lid), 180, 180);
    body.lineTo(r.right(), r.top() + lid / 2);
    p.setBrush(colour);
    p.drawPath(body);
    // Drawn after the body, whose top edge is open and straight: the full ellipse covers it and
    // gives the lid its outline.
    p.drawEllipse(QRectF(r.left(), r.top(), r.width(), lid));
}

// Both strokes of the head start at the tip on the right and go back a third of the width, so the
// rectangle's height is the height of the head.
void DrawArrow(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(40, 40, 40), r.width() / 10, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    p.drawLine(QPointF(r.right(), r.center().y()), QPointF(r.right() - r.width() / 3, r.top()));
    p.drawLine(QPointF(r.right(), r.center().y()), QPointF(r.right() - r.width() / 3, r.bottom()));
}

QImage DrawClassIcon(const String& className, int size, qreal devicePixelRatio)
{
    // The image is sized in device pixels but painted in logical ones: size 24 at ratio 2 gives 48
    // by 48 pixels, still addressed as 24 by 24. The ratio must be set before the painter is made.
    QImage icon(QSize(size, size) * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    icon.setDevicePixelRatio(devicePixelRatio);
    // A new QImage holds undefined pixels, so the background has to be cleared first.
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    // A margin of a tenth leaves room for the outline, half of which falls outside r: at size 24
    // the margin is 2.4 and the pen 1 wide.
    const QRectF r(size * 0.1, size * 0.1, size * 0.8, size * 0.8);
    p.setPen(QPen(QColor(60, 60, 60), size / 24.0));
    if (className == QLatin1String("TKOBWebPlanner")) {
        DrawPlanner(p, r);
        p.setBrush(Qt::NoBrush);
        // DrawPlanner leaves its grey pen set. The frame comes last so that the fills do not cover
        // its inner half.
        p.setPen(QPen(QColor(60, 60, 60), size / 24.0));
        p.drawRect(r);
    } else if (className == QLatin1String("TKOBDBItemSource")) {
        DrawCylinder(p, QRectF(r.left(), r.top(), r.width() * 0.5, r.height()), QColor(255, 215, 0));
        DrawArrow(p,
                  QRectF(r.left() + r.width() * 0.55, r.top() + r.height() * 0.35, r.width() * 0.45, r.height() * 0.3));
    } else if (className == QLatin1String("TDataSource")) {
        DrawCylinder(p, QRectF(r.left(), r.top(), r.width() * 0.5, r.height()), QColor(173, 216, 230));
        p.setBrush(QColor(60, 60, 60));
        p.drawRect(QRectF(r.left() + r.width() * 0.6, r.top() + r.height() * 0.4, r.width() * 0.4, r.height() * 0.2));
    } else {
        // A data set: a table of rows.
        p.fillRect(r, QColor(255, 255, 255));
        p.fillRect(QRectF(r.left(), r.top(), r.width(), r.height() / 4), QColor(200, 200, 200));
        p.drawRect(r);
        for (int i = 1; i < 4; ++i) {
            const qreal y = r.top() + r.height() * i / 4;
            p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        }
        p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    }
    return icon;
}

} // namespace

QImage ClassIcon(const String& className, int size, qreal devicePixelRatio)
{
    // Drawn once for each class, size and ratio: a form shows many of them.
    static QHash<QString, QImage> drawn;
    // The ratio is part of the key, so a screen with another ratio gets its own picture instead of
    // a scaled one.
    const QString key = QStringLiteral("%1/%2/%3").arg(className).arg(size).arg(devicePixelRatio);
    auto it = drawn.find(key);
    if (it == drawn.end()) it = drawn.insert(key, DrawClassIcon(className, size, devicePixelRatio));
    return *it;
}
