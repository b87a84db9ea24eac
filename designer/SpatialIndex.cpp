#include "designer/SpatialIndex.h"

#include "designer/Placement.h"
#include "host/runtime/KOBWebPlanner.h"

#include <algorithm>
#include <bit>

namespace {

// A component over more cells than this is looked at by every query
// instead; a query over more cells than that looks at every component (a
// window's worth of cells is far fewer).
constexpr int MostCells = 64;
constexpr int MostQueryCells = 4096;

quint64 CellKey(int column, int row) { return (quint64(quint32(column)) << 32) | quint32(row); }

int CellOf(int coordinate)
{
    // Rounded down, also left of and above the form's corner.
    constexpr int size = TSpatialIndex::CellSize;
    return coordinate >= 0 ? coordinate / size : int(-((-qint64(coordinate) - 1) / size) - 1);
}

} // namespace

bool TSpatialIndex::ForEachCell(const QRect& r, int most, const std::function<void(quint64, const QRect&)>& visit) const
{
    if (r.isEmpty()) return true;
    const int left = CellOf(r.left()), right = CellOf(r.right()), top = CellOf(r.top()), bottom = CellOf(r.bottom());
    if ((qint64(right) - left + 1) * (qint64(bottom) - top + 1) > most) return false;
    for (int column = left; column <= right; ++column)
        for (int row = top; row <= bottom; ++row)
            visit(CellKey(column, row), QRect(column * CellSize, row * CellSize, CellSize, CellSize));
    return true;
}

void TSpatialIndex::Insert(int index)
{
    // Each cell's list stays in form order.
    const auto into = [index](std::vector<int>& list) {
        list.insert(std::lower_bound(list.begin(), list.end(), index), index);
    };
    if (!ForEachCell(Drawing(FEntries[size_t(index)]), MostCells, [&](quint64 key, const QRect&) {
            TCell& cell = FCells[key];
            into(cell.Entries);
            cell.Uncovered.reset();
        }))
        into(FLarge);
}

void TSpatialIndex::Remove(int index)
{
    const auto without = [index](std::vector<int>& list) { list.erase(std::lower_bound(list.begin(), list.end(), index)); };
    if (!ForEachCell(Drawing(FEntries[size_t(index)]), MostCells, [&](quint64 cell, const QRect&) {
            const auto it = FCells.find(cell);
            without(it->Entries);
            it->Uncovered.reset();
            if (it->Entries.empty()) FCells.erase(it);
        }))
        without(FLarge);
}

TSpatialIndex::TEntry TSpatialIndex::Entry(const TComponent* component, int index)
{
    // Planners are drawn opaque over their whole rectangle.
    return {component, DesignBounds(component, index), ::IsVisual(component),
            dynamic_cast<const TKOBCustomWebPlanner*>(component) != nullptr};
}

void TSpatialIndex::Rebuild(const TComponent& root)
{
    FRoot = &root;
    FEntries.clear();
    FIndexOf.clear();
    FCells.clear();
    FLarge.clear();
    FExtent = QRect();
    FEntries.reserve(size_t(root.ComponentCount()));
    FIndexOf.reserve(root.ComponentCount());
    for (int i = 0; i < root.ComponentCount(); ++i) {
        const TComponent* c = root.Components(i);
        FEntries.push_back(Entry(c, i));
        FIndexOf.insert(c, i);
        Insert(i);
        FExtent |= FEntries.back().Bounds;
    }
}

void TSpatialIndex::Refresh(const TComponent& root)
{
    const int count = root.ComponentCount();
    if (int(FEntries.size()) != count) return Rebuild(root);
    // Entries go by place in the form's order: a form read again by undo, or
    // reordered, keeps every cell whose component lies where the last did.
    FRoot = &root;
    bool others = false;
    FExtent = QRect();
    for (int i = 0; i < count; ++i) {
        const TComponent* c = root.Components(i);
        TEntry& entry = FEntries[size_t(i)];
        const TEntry now = entry.Component == c ? TEntry{c, DesignBounds(c, i), entry.Visual, entry.Opaque} : Entry(c, i);
        others = others || now.Component != entry.Component;
        if (now.Bounds != entry.Bounds || now.Visual != entry.Visual || now.Opaque != entry.Opaque) {
            Remove(i);
            entry = now;
            Insert(i);
        } else {
            entry.Component = c;
        }
        FExtent |= now.Bounds;
    }
    if (!others) return;
    FIndexOf.clear();
    for (int i = 0; i < count; ++i) FIndexOf.insert(FEntries[size_t(i)].Component, i);
}

const std::vector<int>& TSpatialIndex::UncoveredIn(const TCell& cell, const QRect& cellRect) const
{
    if (cell.Uncovered) return *cell.Uncovered;
    // The rectangles of the opaque components above, in the cell: a few
    // distinct ones are enough for the stacks the forms have.
    constexpr size_t MostCovers = 16;
    std::vector<QRect> covers;
    std::vector<int> uncovered;
    for (auto at = cell.Entries.rbegin(); at != cell.Entries.rend(); ++at) {
        const TEntry& entry = FEntries[size_t(*at)];
        const QRect drawn = Drawing(entry) & cellRect;
        if (std::any_of(covers.begin(), covers.end(), [&drawn](const QRect& c) { return c.contains(drawn); })) continue;
        uncovered.push_back(*at);
        if (!entry.Opaque) continue;
        const QRect cover = entry.Bounds & cellRect;
        // Nothing under one that covers the whole cell shows in it.
        if (cover == cellRect) break;
        if (covers.size() < MostCovers && std::none_of(covers.begin(), covers.end(), [&cover](const QRect& c) {
                return c.contains(cover);
            }))
            covers.push_back(cover);
    }
    return *(cell.Uncovered = std::move(uncovered));
}

std::vector<int> TSpatialIndex::Marked(const std::function<bool(const TEntry&)>& keep) const
{
    std::vector<int> found;
    for (size_t word = 0; word < FMarks.size(); ++word)
        for (quint64 bits = FMarks[word]; bits; bits &= bits - 1) {
            const int i = int(word * 64) + std::countr_zero(bits);
            if (keep(FEntries[size_t(i)])) found.push_back(i);
        }
    return found;
}

std::vector<int> TSpatialIndex::Gather(const QRect& area, const TFromCell& fromCell,
                                       const std::function<bool(const TEntry&)>& keep) const
{
    if (area.isEmpty()) return {};
    FMarks.assign((FEntries.size() + 63) / 64, 0);
    const bool inCells = ForEachCell(area, MostQueryCells, [&](quint64 cell, const QRect& cellRect) {
        const auto it = FCells.constFind(cell);
        if (it != FCells.cend()) fromCell(*it, cellRect, cellRect & area);
    });
    if (inCells) {
        for (int i : FLarge) Mark(i);
    } else {
        // An area too large for cells is most of the form.
        for (size_t i = 0; i < FEntries.size(); ++i) Mark(int(i));
    }
    return Marked(keep);
}

std::vector<int> TSpatialIndex::Meeting(const QRect& area) const
{
    return Gather(
        area,
        [this](const TCell& cell, const QRect&, const QRect&) {
            for (int i : cell.Entries) Mark(i);
        },
        [&area](const TEntry& entry) { return entry.Bounds.intersects(area); });
}

std::vector<int> TSpatialIndex::Showing(const QRect& area) const
{
    return Gather(
        area,
        [this](const TCell& cell, const QRect& cellRect, const QRect& here) {
            // From the top down, as far as the first that hides all of it here.
            for (const int i : UncoveredIn(cell, cellRect)) {
                const TEntry& entry = FEntries[size_t(i)];
                if (!Drawing(entry).intersects(here)) continue;
                Mark(i);
                if (entry.Opaque && entry.Bounds.contains(here)) break;
            }
        },
        [this, &area](const TEntry& entry) { return Drawing(entry).intersects(area); });
}

int TSpatialIndex::TopmostAt(QPoint point) const
{
    const std::vector<int> under = Meeting(QRect(point, QSize(1, 1)));
    return under.empty() ? -1 : under.back();
}
