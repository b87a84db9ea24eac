#pragma once
// A palette's colours in its current group, for keeping a widget's look by
// them: a form's palette is made anew on each open, so its identity would
// find nothing kept. Nothing when a brush has a pattern, which colours do
// not describe, or a surface's or bevel's colour lets what lies beneath
// show through (a see-through text colour shows only what the widget drew).

#include <QPalette>

#include <array>
#include <optional>

struct TSolidColours {
    std::array<QRgb, QPalette::NColorRoles> Of{};

    bool operator==(const TSolidColours&) const = default;
};

inline std::optional<TSolidColours> SolidColours(const QPalette& palette)
{
    TSolidColours colours;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        if (role == QPalette::NoRole) continue;
        const QBrush& brush = palette.brush(QPalette::ColorRole(role));
        if (brush.style() != Qt::SolidPattern) return std::nullopt;
        switch (role) {
        case QPalette::Window:
        case QPalette::Base:
        case QPalette::Button:
        case QPalette::Light:
        case QPalette::Midlight:
        case QPalette::Mid:
        case QPalette::Dark:
        case QPalette::Shadow:
            if (!brush.isOpaque()) return std::nullopt;
            break;
        default: break;
        }
        colours.Of[size_t(role)] = brush.color().rgba();
    }
    return colours;
}

inline size_t qHash(const TSolidColours& colours, size_t seed = 0)
{
    for (const QRgb colour : colours.Of) seed = qHashMulti(seed, colour);
    return seed;
}
