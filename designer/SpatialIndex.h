#pragma once
// The form's components by where they lie: a grid of square buckets, so that
// a paint or a click looks at what lies in its area instead of at every
// component. Refresh brings it up to date with the form in one pass that
// moves only the components whose rectangle changed.

#include "host/vcl/Components.h"

#include <QHash>
#include <QRect>

#include <functional>
#include <vector>

class TSpatialIndex {
public:
    // Follows the form's components, their order and rectangles
    // (DesignBounds); a form of another root, or with components added,
    // removed or reordered, is indexed anew.
    void Refresh(const TComponent& root);

    // The form-order indices of the components whose rectangle meets the
    // area, in form order.
    std::vector<int> Meeting(const QRect& area) const;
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

    static constexpr int CellSize = 256;

private:
    struct TEntry {
        const TComponent* Component;
        QRect Bounds;
        bool Visual;
        bool Opaque;
    };
    // The cells a rectangle covers, or none for one too large for cells.
    bool ForEachCell(const QRect& r, const std::function<void(quint64)>& visit) const;
    void Insert(int index);
    void Remove(int index);
    void Rebuild(const TComponent& root);

    const TComponent* FRoot = nullptr;
    std::vector<TEntry> FEntries;
    QHash<const TComponent*, int> FIndexOf;
    QHash<quint64, std::vector<int>> FCells;
    // Components over more cells than is worth listing, looked at always.
    std::vector<int> FLarge;
    QRect FExtent;
    // A mark per component, for gathering the components of several cells
    // once each and in form order.
    mutable std::vector<quint64> FMarks;
};
