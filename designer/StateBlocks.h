#pragma once
// Where each of the form's components has its block in the form's text, so
// that a change of a few components' values rewrites only their blocks.

#include <QByteArray>
#include <QByteArrayView>

#include <utility>
#include <vector>

class TStateBlocks {
public:
    // Finds the blocks of the root's `count` components: the blocks at the
    // first indent, closed by the root's end. False (and none known) when
    // the text holds them otherwise, as when controls lie inside others.
    bool Find(const QByteArray& text, int count);
    // Known for a text of `count` blocks.
    bool KnownFor(int count) const { return FStarts.size() == size_t(count) + 1; }
    void Forget() { FStarts.clear(); }

    // The block a position of the text lies in, or -1 (the form's own lines).
    int IndexAt(qsizetype at) const;
    qsizetype Start(int index) const { return FStarts[size_t(index)]; }
    qsizetype End(int index) const { return FStarts[size_t(index) + 1]; }
    QByteArrayView Of(const QByteArray& text, int index) const
    {
        return QByteArrayView(text).sliced(Start(index), End(index) - Start(index));
    }
    // The blocks became longer by these many bytes (or shorter), in order.
    void Grew(const std::vector<std::pair<int, qsizetype>>& grown);

private:
    // Each block's start, and the end of the last.
    std::vector<qsizetype> FStarts;
};
