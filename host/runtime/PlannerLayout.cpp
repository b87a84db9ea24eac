/*
 * Turns a planner's properties into a flat list of coloured, clipped rectangles in painting order.
 * LayOutPlanner splits the area into header, side bar and body, picks the slots that fit, then
 * adds background, header, side bar, times and items, so that later blocks cover earlier ones.
 * Items are first turned into time spans, from which ItemColumns works out how overlapping ones
 * share the width. Positions are computed in 64 bits and narrowed to int in Clipped, since item
 * times may lie anywhere. The result depends on the planner and its colours alone, apart from a
 * table of time texts kept between calls.
 */
#include "host/runtime/PlannerLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr int MinutesPerDay = 24 * 60;

// The lowest byte is red, so shifts 0, 8 and 16 give red, green and blue: for RGB(70, 130, 180),
// shift 8 gives 130.
int Channel(TColor color, int shift) { return (color >> shift) & 0xFF; }

// "H:MM" of each minute of the day, made once: every planner on every
// paint names its rows so.
String SlotTime(int slot, int unit)
{
    // A local static is filled on the first call and shared by later ones.
    static const std::vector<String> times = [] {
        std::vector<String> all;
        for (int minute = 0; minute < MinutesPerDay; ++minute)
            all.push_back(QStringLiteral("%1:%2").arg(minute / 60).arg(minute % 60, 2, 10, QLatin1Char('0')));
        return all;
    }();
    // The product must stay below 1440. With 50-minute slots the day has 29 slots, and the last,
    // slot 28, starts at minute 1400, "23:20".
    return times[size_t(slot * unit)];
}

// The rows the view shows: from the first active slot down, while they fit
// the planner and the day lasts.
struct TRows {
    int First;
    int Count;
    // The y of the first row, which is the header's height.
    int Top;
    // The top of a slot's row, far outside the planner for slots far away.
    qint64 TopOf(qint64 slot) const { return Top + (slot - First) * qint64(PlannerSlotHeight); }
};

// Items that overlap in time share the width side by side: each takes the
// first column free at its start, and every item of a run of overlapping
// items gets the run's number of columns.
struct TColumn {
    int Index = 0;
    int Of = 1;
};

// The result is in the order of the spans, not of their starts. For the spans 16-20, 17-18 and
// 18-19, the first takes column 0, the second column 1, and the third reuses column 1, free again
// at 18; all three get a width of one half.
std::vector<TColumn> ItemColumns(const std::vector<std::pair<qint64, qint64>>& spans)
{
    std::vector<int> order(spans.size());
    std::iota(order.begin(), order.end(), 0);
    // A stable sort keeps items with equal starts in their collection order, so the earlier one
    // stands further left.
    std::stable_sort(order.begin(), order.end(), [&spans](int a, int b) { return spans[a].first < spans[b].first; });
    std::vector<TColumn> columns(spans.size());
    std::vector<qint64> columnEnds;
    std::vector<int> run;
    qint64 runEnd = 0;
    // The number of columns is known only once the run has ended, so it is written back to the
    // run's items here.
    const auto closeRun = [&] {
        for (int i : run) columns[size_t(i)].Of = int(columnEnds.size());
        run.clear();
        columnEnds.clear();
    };
    for (int i : order) {
        const qint64 start = spans[size_t(i)].first, end = spans[size_t(i)].second;
        // Touching is not overlapping: an item starting at 18 after a run that ends at 18 begins a
        // new run at full width. The old run must be closed before a column is sought, as closing
        // empties the columns.
        if (!run.empty() && start >= runEnd) closeRun();
        auto free = std::find_if(columnEnds.begin(), columnEnds.end(), [start](qint64 e) { return e <= start; });
        if (free == columnEnds.end()) free = columnEnds.insert(columnEnds.end(), end);
        *free = end;
        columns[size_t(i)].Index = int(free - columnEnds.begin());
        // The first item sets the end outright, because times can be negative: taking the maximum
        // with the initial 0 would stretch a run of -5 to -3 up to 0. The test needs the run still
        // empty, so the item is added afterwards.
        runEnd = run.empty() ? end : std::max(runEnd, end);
        run.push_back(i);
    }
    // No later item closes the last run. Without spans this does nothing.
    closeRun();
    return columns;
}

// A rectangle whose edges may lie far outside the planner, kept inside it.
QRect Clipped(qint64 left, qint64 top, qint64 right, qint64 bottom, const QRect& within)
{
    // Clamping comes before the cast, so a far-off edge cannot wrap round in int.
    const auto clamp = [](qint64 v, int lo, int hi) { return int(std::clamp<qint64>(v, lo, hi)); };
    // The right and bottom edges are exclusive, hence the + 1 on QRect's inclusive ones. A
    // rectangle wholly outside collapses to no width or height.
    const int l = clamp(left, within.left(), within.right() + 1), r = clamp(right, within.left(), within.right() + 1);
    const int t = clamp(top, within.top(), within.bottom() + 1), b = clamp(bottom, within.top(), within.bottom() + 1);
    return QRect(l, t, r - l, b - t);
}

} // namespace

TColor WebRGB(TIWColor color) { return ColorToRGB(color) & 0xFFFFFF; }

// RGB(70, 130, 180) gives "#4682B4"; each channel is padded to two digits.
String CssColor(TIWColor color)
{
    const TColor rgb = WebRGB(color);
    return QStringLiteral("#%1%2%3")
        .arg(Channel(rgb, 0), 2, 16, QLatin1Char('0'))
        .arg(Channel(rgb, 8), 2, 16, QLatin1Char('0'))
        .arg(Channel(rgb, 16), 2, 16, QLatin1Char('0'))
        .toUpper();
}

TColor GradientRow(TColor from, TColor to, int row, int rows)
{
    // A single row has no second end to blend towards, and the division below would be by zero.
    if (rows <= 1) return from;
    TColor color = 0;
    for (int shift : {0, 8, 16}) {
        const int a = Channel(from, shift), b = Channel(to, shift);
        // Row 0 yields exactly the first colour and the last row exactly the second. From 0 to 100
        // over 5 rows, a channel goes 0, 25, 50, 75, 100.
        color |= TColor(std::lround(a + (b - a) * double(row) / (rows - 1))) << shift;
    }
    return color;
}

TPlannerLayout LayOutPlanner(const TKOBCustomWebPlanner& planner)
{
    TPlannerLayout layout;
    layout.Size = QSize(std::max(0, planner.Width), std::max(0, planner.Height));
    const QRect bounds(QPoint(0, 0), layout.Size);
    if (bounds.isEmpty()) return layout;
    std::vector<TPlannerBlock>& blocks = layout.Blocks;
    // Empty blocks are dropped here, so the code below can add parts without checking whether they
    // have any area.
    const auto add = [&blocks](TPlannerBlock block) {
        if (!block.Rect.isEmpty()) blocks.push_back(std::move(block));
    };
    using TPart = TPlannerBlock::TPart;
    using TFill = TPlannerBlock::TFill;
    const TPlannerDisplay& display = *planner.Display();
    const TPlannerHeader& header = *planner.Header();
    const TPlannerSideBar& sideBar = *planner.SideBar();
    const TBands& bands = *planner.Bands();

    add({TPart::Planner, TFill::Solid, bounds, WebRGB(display.ColorActive)});
    const int headerHeight = std::clamp(header.Height, 0, bounds.height());
    const int sideWidth = std::clamp(sideBar.Width, 0, bounds.width());
    const QRect body(sideWidth, headerHeight, bounds.width() - sideWidth, bounds.height() - headerHeight);
    const QRect side(0, headerHeight, sideWidth, body.height());

    // At least 1, since the next line divides by it. The number of slots is rounded up, so an
    // incomplete slot at the end of the day still gets a row.
    const int unit = std::max(1, display.DisplayUnit);
    const int daySlots = (MinutesPerDay + unit - 1) / unit;
    TRows rows{std::clamp(display.ActiveStart, 0, daySlots), 0, headerHeight};
    // Also rounded up, so a row cut off by the bottom edge is kept and clipped. With the default
    // sizes the body is 296 high: 15 rows, the last 16 pixels tall.
    rows.Count = std::min((body.height() + PlannerSlotHeight - 1) / PlannerSlotHeight, daySlots - rows.First);
    const auto rowRect = [&rows](int row, const QRect& in) {
        return Clipped(in.left(), rows.TopOf(rows.First + row), qint64(in.right()) + 1,
                       rows.TopOf(rows.First + row + 1), in);
    };

    // A picture takes the place of the bands and of the fill below the last slot.
    if (!planner.Background()->Empty()) {
        add({TPart::Picture, TFill::Picture, body});
    } else {
        const int interval = std::max(1, bands.Interval);
        // Rows of one colour in a row make one band.
        for (int row = 0; row < rows.Count;) {
            const auto colourOf = [&](int r) {
                const int slot = rows.First + r;
                const bool active = slot >= display.ActiveStart && slot < display.ActiveEnd;
                const bool primary = (slot / interval) % 2 == 0;
                return active ? (primary ? bands.ActivePrimary : bands.ActiveSecondary)
                              : (primary ? bands.NonActivePrimary : bands.NonActiveSecondary);
            };
            // Rows are compared by the colour shown, so two settings that look alike merge even
            // across the border of the active hours.
            const TIWColor colour = colourOf(row);
            int end = row + 1;
            while (end < rows.Count && WebRGB(colourOf(end)) == WebRGB(colour)) ++end;
            add({TPart::Band, TFill::Solid, rowRect(row, body) | rowRect(end - 1, body), WebRGB(colour)});
            row = end;
        }
        // Past the day's last slot.
        const QRect rest = Clipped(body.left(), rows.TopOf(rows.First + rows.Count), qint64(body.right()) + 1,
                                   qint64(body.bottom()) + 1, body);
        // Empty when the rows fill the body. Starting at slot 40 of 48, the 8 rows take 160 pixels
        // and the rest is filled.
        add({TPart::Band, TFill::Solid, rest, WebRGB(display.ColorNonActive)});
    }

    add({TPart::Header, TFill::Gradient, QRect(0, 0, bounds.width(), headerHeight), WebRGB(header.Color),
         WebRGB(header.ColorTo), header.Caption, WebRGB(header.TextColor), true});
    add({TPart::SideBar, TFill::Gradient, side, WebRGB(sideBar.Color), WebRGB(sideBar.ColorTo)});
    // The times come after the side bar because they are bare text lying on its gradient.
    for (int row = 0; row < rows.Count; ++row)
        add({TPart::Time, TFill::Text, rowRect(row, side), 0, 0, SlotTime(rows.First + row, unit),
             WebRGB(sideBar.TextColor)});

    const TPlannerItems& items = *planner.Items();
    std::vector<std::pair<qint64, qint64>> spans;
    for (int i = 0; i < items.Count(); ++i) {
        const TPlannerItem& item = *items.Items(i);
        // The 64-bit sum keeps the one-slot minimum from overflowing at the largest start.
        spans.emplace_back(item.StartTime, std::max<qint64>(item.EndTime, qint64(item.StartTime) + 1));
    }
    const std::vector<TColumn> columns = ItemColumns(spans);
    // Items lie on the rows of the day; what falls before or after them is not shown.
    const QRect day = body & QRect(body.left(), body.top(), body.width(), rows.Count * PlannerSlotHeight);
    for (int i = 0; i < items.Count(); ++i) {
        const TPlannerItem& item = *items.Items(i);
        const TColumn& column = columns[size_t(i)];
        // Both edges are computed from the full width, so rounding leaves no gap: 3 columns in 100
        // pixels meet at 33 and 66.
        const qint64 left = body.left() + qint64(column.Index) * body.width() / column.Of;
        const qint64 right = body.left() + qint64(column.Index + 1) * body.width() / column.Of;
        // Spans count from midnight and TopOf subtracts the first slot shown. With a header of 24
        // and first slot 16, an item from 18 to 20 runs from y 64 to 103.
        const auto [start, end] = spans[size_t(i)];
        // A pixel of the band shows between neighbours.
        add({TPart::Item, TFill::Solid, Clipped(left, rows.TopOf(start), right - 1, rows.TopOf(end) - 1, day),
             WebRGB(item.Color), 0, item.Caption, WebRGB(item.TextColor)});
    }
    return layout;
}
