// Where a planner's parts lie: time slots from the first active one down,
// bands of Interval slots, items by their slots side by side where they
// overlap, and nothing outside the planner.

#include "host/runtime/PlannerLayout.h"
#include "host/runtime/PlannerPage.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using TPart = TPlannerBlock::TPart;

const TIWColor Orchid = StringToIWColor("clWebOrchid");

// Cuts a block down to its place and colour, so that whole lists can be compared with one
// expectation.
struct TShown {
    QRect Rect;
    TColor Color;
    bool operator==(const TShown&) const = default;
};

// Lets a failed comparison print readable blocks. The stream returns to decimal after the colour,
// or the next block's coordinates would come out in hexadecimal.
std::ostream& operator<<(std::ostream& out, const TShown& s)
{
    return out << "(" << s.Rect.x() << "," << s.Rect.y() << " " << s.Rect.width() << "x" << s.Rect.height() << " #"
               << std::hex << s.Color << std::dec << ")";
}

// Keeps the order of the layout, so the expectations below fix the order of the blocks as well as
// their places.
std::vector<TShown> Parts(const TPlannerLayout& layout, TPart part)
{
    std::vector<TShown> shown;
    for (const TPlannerBlock& b : layout.Blocks)
        if (b.Part == part) shown.push_back({b.Rect, b.Color});
    return shown;
}

struct PlannerLayout : ::testing::Test {
    PlannerLayout() { Planner.SetName("WebPlanner1"); }
    // Times are slot numbers, not minutes: with slots of 30 minutes, slot 16 is 16 * 30 = 480
    // minutes, or 8:00.
    TPlannerItem* AddItem(int start, int end, TIWColor color = RGB(255, 255, 255))
    {
        auto* item = Planner.Items()->Add();
        item->StartTime = start;
        item->EndTime = end;
        item->Color = color;
        return item;
    }
    TKOBWebPlanner Planner{nullptr};
    // Must stay below Planner, as members are initialised in the order they are declared.
    TBands& Bands = *Planner.Bands();
};

TEST_F(PlannerLayout, TheDefaultPlannerShowsItsActiveSlotsFromTheTopInBandsOfTwo)
{
    const TPlannerLayout layout = LayOutPlanner(Planner);
    EXPECT_EQ(layout.Size, QSize(480, 320));
    EXPECT_EQ(Parts(layout, TPart::Header), (std::vector<TShown>{{{0, 0, 480, 24}, RGB(70, 130, 180)}}));
    EXPECT_EQ(Parts(layout, TPart::SideBar), (std::vector<TShown>{{{0, 24, 60, 296}, RGB(230, 230, 250)}}));
    // 296 pixels hold 15 rows of 20 (the last cut to 16): slots 16 to 30, 8:00 to 15:00.
    std::vector<String> times;
    for (const TPlannerBlock& b : layout.Blocks)
        if (b.Part == TPart::Time) times.push_back(b.Text);
    // The row that is cut still gets its time: the last slot is 16 + 14 = 30, and 30 * 30 minutes
    // is 15:00.
    ASSERT_EQ(times.size(), 15u);
    EXPECT_EQ(times.front(), "8:00");
    EXPECT_EQ(times[1], "8:30");
    EXPECT_EQ(times.back(), "15:00");
    std::vector<TShown> bands;
    // A band covers two slots of 20 pixels, so the seven whole bands start at y 24, 64 and so on
    // to 264, and end at 304.
    for (int pair = 0; pair < 7; ++pair)
        bands.push_back({{60, 24 + 40 * pair, 420, 40}, pair % 2 ? Bands.ActiveSecondary : Bands.ActivePrimary});
    // The eighth band has an odd index, hence the secondary colour, and only 16 of its 40 pixels
    // fit above the lower edge at 320.
    bands.push_back({{60, 304, 420, 16}, Bands.ActiveSecondary});
    EXPECT_EQ(Parts(layout, TPart::Band), bands);
    // The header is a gradient from Color to ColorTo, with its caption centred.
    const TPlannerBlock& header = *std::find_if(layout.Blocks.begin(), layout.Blocks.end(),
                                                [](const TPlannerBlock& b) { return b.Part == TPart::Header; });
    EXPECT_EQ(header.Fill, TPlannerBlock::TFill::Gradient);
    EXPECT_EQ(header.ColorTo, RGB(176, 196, 222));
    EXPECT_TRUE(header.TextCentred);
}

TEST_F(PlannerLayout, BandsChangeAtTheActiveEndAndTheDaysEnd)
{
    Planner.Display()->ActiveStart = 20;
    Planner.Display()->ActiveEnd = 22;
    // Slots of an hour make a day of 24, so slot 23 is the last.
    Planner.Display()->DisplayUnit = 60;
    Bands.Interval = 1;
    // Room for six rows below the header, but only the four slots 20 to 23 remain in the day. The
    // other two rows, from y 24 + 4 * 20 = 104, are filled in one piece with the colour for
    // inactive time.
    Planner.Height = 24 + 6 * 20;
    // Slots 20 and 21 are active, 22 and 23 are not, and the day ends there.
    EXPECT_EQ(Parts(LayOutPlanner(Planner), TPart::Band), (std::vector<TShown>{
                                                              {{60, 24, 420, 20}, Bands.ActivePrimary},
                                                              {{60, 44, 420, 20}, Bands.ActiveSecondary},
                                                              {{60, 64, 420, 20}, Bands.NonActivePrimary},
                                                              {{60, 84, 420, 20}, Bands.NonActiveSecondary},
                                                              {{60, 104, 420, 40}, Planner.Display()->ColorNonActive},
                                                          }));
}

TEST_F(PlannerLayout, ItemsTakeTheirSlotsAndShareTheWidthWhereTheyOverlap)
{
    // The end slot is not included: 16 to 20 covers four slots, 80 pixels less the one left free,
    // so 79. The first three items form a chain of overlaps that needs two columns of 210 pixels.
    AddItem(16, 20, Orchid);
    AddItem(18, 22);
    // Begins where the first item ends, so it takes the left column again, though it still shares
    // the width with the second item.
    AddItem(20, 24);
    // Touches the item before it without overlapping, so it has the full width, 420 less 1, at y
    // 24 + 8 * 20 = 184.
    AddItem(24, 25);
    // An item that ends where it starts still takes one slot.
    AddItem(26, 26);
    // Body: x 60 to 480, rows from y 24; a pixel of band shows right of and below each item.
    EXPECT_EQ(Parts(LayOutPlanner(Planner), TPart::Item), (std::vector<TShown>{
                                                              {{60, 24, 209, 79}, WebRGB(Orchid)},
                                                              {{270, 64, 209, 79}, RGB(255, 255, 255)},
                                                              {{60, 104, 209, 79}, RGB(255, 255, 255)},
                                                              {{60, 184, 419, 19}, RGB(255, 255, 255)},
                                                              {{60, 224, 419, 19}, RGB(255, 255, 255)},
                                                          }));
}

TEST_F(PlannerLayout, ItemsOutsideTheShownSlotsAreCutOrLeftOut)
{
    // Slots 16 to 30 are shown, so this item lies wholly above them and gives no block.
    AddItem(10, 12);
    // Only slot 16 of it is shown: it starts at y 24 and is 19 high.
    AddItem(14, 17);
    // Starts at y 24 + 13 * 20 = 284 and runs past the lower edge, so it is cut at 320 without the
    // free pixel below.
    AddItem(29, 40);
    // Covers every shown slot and takes the left column, pushing the two visible items to the
    // right. Extreme times must not overflow when slots are turned into pixels.
    AddItem(INT_MIN, INT_MAX);
    // Starts far below the shown slots, so nothing of it appears.
    AddItem(INT_MAX, INT_MIN);
    EXPECT_EQ(Parts(LayOutPlanner(Planner), TPart::Item), (std::vector<TShown>{
                                                              {{270, 24, 209, 19}, RGB(255, 255, 255)},
                                                              {{270, 284, 209, 36}, RGB(255, 255, 255)},
                                                              {{60, 24, 209, 296}, RGB(255, 255, 255)},
                                                          }));
}

TEST_F(PlannerLayout, NothingLiesOutsideAPlannerHoweverSmallOrOddItIs)
{
    const struct {
        const char* Case;
        int Width, Height, HeaderHeight, SideWidth, Unit, Interval, ActiveStart;
    } cases[] = {
        {"narrower than its side bar", 30, 200, 24, 60, 30, 2, 16},
        {"lower than its header", 480, 10, 24, 60, 30, 2, 16},
        {"no size", 0, 0, 24, 60, 30, 2, 16},
        {"negative sizes", -5, -5, -3, -7, -30, -2, -16},
        {"a slot of no minutes", 480, 320, 24, 60, 0, 0, 0},
        {"past the day", 480, 320, 24, 60, 30, 2, 5000},
        {"huge", 40000, 40000, 30000, 50000, 1, INT_MAX, INT_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        Planner.Width = c.Width;
        Planner.Height = c.Height;
        Planner.Header()->Height = c.HeaderHeight;
        Planner.SideBar()->Width = c.SideWidth;
        Planner.Display()->DisplayUnit = c.Unit;
        Planner.Display()->ActiveStart = c.ActiveStart;
        Bands.Interval = c.Interval;
        // One planner serves all the cases, so the item of the case before has to go.
        Planner.Items()->Clear();
        // Added in 64 bits and then limited, since INT_MAX + 3 would overflow an int.
        AddItem(c.ActiveStart, int(std::min<qint64>(INT_MAX, qint64(c.ActiveStart) + 3)));
        const TPlannerLayout layout = LayOutPlanner(Planner);
        const QRect bounds(QPoint(0, 0), layout.Size);
        for (const TPlannerBlock& b : layout.Blocks) {
            // A part with no area must be left out of the layout, not listed with an empty
            // rectangle.
            EXPECT_FALSE(b.Rect.isEmpty());
            EXPECT_TRUE(bounds.contains(b.Rect)) << int(b.Part);
        }
    }
    // Only the sizes are set back; the unit, interval and start of the last case stay in force.
    Planner.Width = 30;
    Planner.Height = 200;
    Planner.Header()->Height = 24;
    Planner.SideBar()->Width = 60;
    // The side bar asks for 60 pixels but is cut to the planner's 30, and it fills the 200 - 24 =
    // 176 pixels below the header.
    EXPECT_EQ(Parts(LayOutPlanner(Planner), TPart::SideBar).at(0).Rect, QRect(0, 24, 30, 176));
    // The side bar takes the whole width, so there is no body left for a band.
    EXPECT_TRUE(Parts(LayOutPlanner(Planner), TPart::Band).empty());
}

TEST(PlannerColours, EachColourShowsItsOwnChannels)
{
    // A null Css marks a colour whose value depends on the palette; it is compared with ColorToRGB
    // alone.
    const struct {
        TIWColor Value;
        const char* Css;
    } cases[] = {
        {Orchid, "#DA70D6"},
        {StringToIWColor("clWebAliceBlue"), "#F0F8FF"},
        {clRed, "#FF0000"},
        {TIWColor(0x00563412), "#123456"},
        {clBtnFace, nullptr},
        {clHighlight, nullptr},
        {clNone, "#FFFFFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        if (c.Css) {
            EXPECT_EQ(CssColor(c.Value), c.Css);
        }
        // A host colour is its palette's value.
        const TColor rgb = ColorToRGB(c.Value) & 0xFFFFFF;
        // Red is in the lowest byte, so the channels are written from the low end up: 0x00563412
        // becomes #123456.
        EXPECT_EQ(CssColor(c.Value), QString::asprintf("#%02X%02X%02X", rgb & 0xFF, (rgb >> 8) & 0xFF, rgb >> 16));
    }
    // Guards against both palette colours ending up as one shared fallback.
    EXPECT_NE(CssColor(clBtnFace), CssColor(clHighlight));
    // Every web colour's text is the hexadecimal the table notes beside its name.
    for (const TIWColorEntry& entry : IWColors) {
        const TColor v = TColor(entry.Value);
        // Built from the table's value directly, without ColorToRGB, so this check does not depend
        // on that function.
        EXPECT_EQ(CssColor(entry.Value),
                  QString::asprintf("#%02X%02X%02X", v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF))
            << entry.Name;
    }
}

TEST(PlannerPage, TextsAreShownAsTextAndNothingLeavesThePage)
{
    TComponent form(nullptr);
    form.SetName("IWForm1");
    auto* planner = new TKOBWebPlanner(&form);
    planner->SetName("WebPlanner1");
    planner->Header()->Caption = "<script>alert('x')</script> & \"quotes\"";
    auto* item = planner->Items()->Add();
    // Within the slots shown by default, so the item's caption has a place on the page.
    item->StartTime = 16;
    item->EndTime = 18;
    item->Caption = "<img src=x onerror=alert(1)>";
    const QByteArray page = WritePlannerPage(form, "A <title>", QSize(640, 480));
    // The captions hold the only tags of these kinds, so finding one would mean that a caption was
    // written as markup.
    EXPECT_FALSE(page.contains("<script")) << page.toStdString();
    EXPECT_FALSE(page.contains("<img"));
    EXPECT_TRUE(page.contains("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;quotes&quot;"));
    EXPECT_TRUE(page.contains("<title>A &lt;title&gt;</title>"));
    // None of the texts set above contains an address, so a match could only come from the page
    // writer itself.
    EXPECT_FALSE(page.contains("http:"));
    EXPECT_FALSE(page.contains("https:"));
}

} // namespace
