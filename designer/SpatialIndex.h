#pragma once
// The form's components by where they lie: a grid of square buckets, so that
// a paint or a click looks at what lies in its area instead of at every
// component. Refresh brings it up to date with the form in one pass that
// moves only the components whose rectangle changed.

#include "host/vcl/Components.h"

#include <QHash>
#include <QRect>

#include <functional>
#include <optional>
#include <vector>

class TSpatialIndex {
public:
    // An icon (a component without a rectangle of its own) draws more than
    // its rectangle: as much round it as the margins say.
    explicit TSpatialIndex(QMargins iconReach = {}) : FIconReach(iconReach) {}

    // Follows the form's components, their order and rectangles
    // (DesignBounds); a form of another root, or with components added,
    // removed or reordered, is indexed anew.
    void Refresh(const TComponent& root);

    // The form-order indices of the components whose rectangle meets the
    // area, in form order.
    std::vector<int> Meeting(const QRect& area) const;
    // The form-order indices, in form order, of the components that may show
    // in the area: those whose drawing (an icon's with its reach) meets it,
    // less those that in each cell of the index where they meet it lie under
    // a later opaque component covering all of the area there, or all they
    // draw there.
    std::vector<int> Showing(const QRect& area) const;
    // The index of the topmost component whose rectangle holds the point, or -1.
    int TopmostAt(QPoint point) const;
    // A component's rectangle as last refreshed; whether it has a rectangle
    // of its own (else it shows as an icon) and hides what lies under it;
    // its form-order index.
    const QRect& BoundsOf(int index) const { return FEntries[size_t(index)].Bounds; }
    bool IsVisual(int index) const { return FEntries[size_t(index)].Visual; }
    bool IsOpaque(int index) const { return FEntries[size_t(index)].Opaque; }
    int IndexOf(const TComponent* component) const { return FIndexOf.value(component, -1); }
    // Whether it follows this form with this many components.
    bool Follows(const TComponent& root) const
    {
        return FRoot == &root && int(FEntries.size()) == root.ComponentCount();
    }
    // Every rectangle together.
    QRect Extent() const { return FExtent; }

    static constexpr int CellSize = 64;

private:
    struct TEntry {
        const TComponent* Component;
        QRect Bounds;
        bool Visual;
        bool Opaque;
    };
    // The cells a rectangle covers, or none when they are more than the most.
    bool ForEachCell(const QRect& r, int most, const std::function<void(quint64, const QRect&)>& visit) const;
    // What a component draws over.
    QRect Drawing(const TEntry& entry) const
    {
        return entry.Visual ? entry.Bounds : entry.Bounds.marginsAdded(FIconReach);
    }
    // A cell's components in form order, and from the top down those of
    // them that can show in it: not under a later opaque component whose
    // rectangle holds all they draw in the cell (as planners stacked at one
    // place are). Those are found when first asked for after the cell changed.
    struct TCell {
        std::vector<int> Entries;
        mutable std::optional<std::vector<int>> Uncovered;
    };
    const std::vector<int>& UncoveredIn(const TCell& cell, const QRect& cellRect) const;
    // The marked components that the test keeps, in form order.
    std::vector<int> Marked(const std::function<bool(const TEntry&)>& keep) const;
    // Marks what each cell of the area offers (given the cell, its rectangle
    // and the part of the area in it), and every large component, or every
    // component for an area too large for cells; then keeps what the test keeps.
    using TFromCell = std::function<void(const TCell& cell, const QRect& cellRect, const QRect& here)>;
    std::vector<int> Gather(const QRect& area, const TFromCell& fromCell,
                            const std::function<bool(const TEntry&)>& keep) const;
    static TEntry Entry(const TComponent* component, int index);
    void Insert(int index);
    void Remove(int index);
    void Rebuild(const TComponent& root);

    QMargins FIconReach;
    const TComponent* FRoot = nullptr;
    std::vector<TEntry> FEntries;
    QHash<const TComponent*, int> FIndexOf;
    QHash<quint64, TCell> FCells;
    // Components over more cells than is worth listing, looked at always.
    std::vector<int> FLarge;
    QRect FExtent;
    // A mark per component, for gathering the components of several cells
    // once each and in form order.
    mutable std::vector<quint64> FMarks;
    void Mark(int index) const { FMarks[size_t(index) / 64] |= quint64(1) << (index % 64); }
};
