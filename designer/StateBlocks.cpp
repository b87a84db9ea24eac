#include "designer/StateBlocks.h"

#include <algorithm>

bool TStateBlocks::Find(const QByteArray& text, int count)
{
    FStarts.clear();
    std::vector<qsizetype> starts;
    starts.reserve(size_t(count) + 1);
    const QByteArrayView view(text);
    for (qsizetype at = view.indexOf('\n'); at >= 0 && at + 3 < view.size(); at = view.indexOf('\n', at + 1)) {
        // A line at the first indent that opens a block: "  object ", "  inherited ", "  inline ".
        if (view[at + 1] != ' ' || view[at + 2] != ' ' || view[at + 3] == ' ') continue;
        const QByteArrayView line = view.sliced(at + 3);
        if (line.startsWith("object ") || line.startsWith("inherited ") || line.startsWith("inline "))
            starts.push_back(at + 1);
    }
    // The root's own "end" closes the text.
    if (int(starts.size()) != count || !view.endsWith("\nend\n")) return false;
    starts.push_back(view.size() - 4);
    FStarts = std::move(starts);
    return true;
}

int TStateBlocks::IndexAt(qsizetype at) const
{
    const auto after = std::upper_bound(FStarts.begin(), FStarts.end(), at);
    if (after == FStarts.begin() || after == FStarts.end()) return -1;
    return int(after - FStarts.begin()) - 1;
}

void TStateBlocks::Grew(const std::vector<std::pair<int, qsizetype>>& grown)
{
    qsizetype shift = 0;
    size_t next = 0;
    for (size_t i = 0; i < FStarts.size(); ++i) {
        FStarts[i] += shift;
        // What a block grew by moves every start after it.
        while (next < grown.size() && size_t(grown[next].first) == i) shift += grown[next++].second;
    }
}
