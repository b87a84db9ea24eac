#pragma once
// Where every part of a planner's day view lies and how it is coloured,
// worked out from the planner's published properties alone. The design
// surface and the web page both draw from it, so that the designer shows
// what the browser shows.

#include "host/runtime/KOBWebPlanner.h"

#include <QRect>

#include <vector>

// A colour as the page shows it: plain red, green and blue, 0x00BBGGRR. Web
// colour names and plain values give their own channels; the host's
// colours are looked up in its palette.
TColor WebRGB(TIWColor color);
// "#RRGGBB".
String CssColor(TIWColor color);

struct TPlannerBlock {
    enum class TPart { Planner, Band, Picture, Header, SideBar, Time, Item };
    // Solid: Color throughout. Gradient: rows from Color (the first row) to
    // ColorTo (the last). Picture: the planner's picture, tiled from the
    // block's corner. Text: nothing but the text.
    enum class TFill { Solid, Gradient, Picture, Text };

    TPart Part;
    TFill Fill;
    // In the planner, its corner at (0, 0); never outside it.
    QRect Rect;
    TColor Color = 0;
    TColor ColorTo = 0;
    String Text = String();
    TColor TextColor = 0;
    // The text is one line centred top to bottom (else it starts at the top).
    bool TextCentred = false;
};

struct TPlannerLayout {
    QSize Size;
    // In painting order: each block lies over the ones before it.
    std::vector<TPlannerBlock> Blocks;
};

// The height of one time slot's row, and the space between a text and the
// left and top edges of its block.
constexpr int PlannerSlotHeight = 20;
constexpr int PlannerTextIndent = 4;
constexpr int PlannerTextTop = 3;
// The pixel size of every text of the planner.
constexpr int PlannerFontPixels = 12;

TPlannerLayout LayOutPlanner(const TKOBCustomWebPlanner& planner);

// The colour of row `row` of `rows` of a gradient block, channel by channel.
TColor GradientRow(TColor from, TColor to, int row, int rows);
