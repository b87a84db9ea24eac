/*
 * Reduces two texts to the runs of lines that differ, and rebuilds either text from the other and
 * those runs. Between first cuts off the whole lines both texts start and end with, then looks for
 * a shortest line edit script in the middle, and last gathers neighbouring edits into runs. A run
 * holds its old and new bytes but only its offset in the text before; its offset in the text after
 * comes from adding up how much the earlier runs grew. Before and After therefore have to go
 * through the runs in text order.
 */
#include "designer/TextDelta.h"

#include "host/rtl/Classes.h"

#include <QByteArrayView>
#include <QHash>

#include <algorithm>
#include <cstring>

namespace {

// Past this many inserted and removed lines the changed middle is kept whole:
// a change that large is most of the text anyway, and the search costs the
// square of it.
constexpr int MaxEdits = 1000;

// The lines of one stretch of a text, each with its newline. It refers to the text without copying
// it, so the text must outlive it.
struct TLines {
    TLines(const QByteArray& text, qsizetype from, qsizetype to) : Text(text)
    {
        for (qsizetype at = from; at < to;) {
            const char* end = static_cast<const char*>(std::memchr(text.constData() + at, '\n', size_t(to - at)));
            // A last line without a newline ends where the stretch ends.
            const qsizetype next = end ? end - text.constData() + 1 : to;
            Starts.push_back(at);
            Hashes.push_back(qHash(QByteArrayView(text.constData() + at, next - at)));
            at = next;
        }
        // One start more than there are lines, so that Line and Span can read the end of the last
        // one. Starts are offsets in the whole text, not in the stretch, and can go into a run as
        // they are.
        Starts.push_back(to);
    }
    int Count() const { return int(Hashes.size()); }
    QByteArrayView Line(int i) const { return {Text.constData() + Starts[i], Starts[i + 1] - Starts[i]}; }
    QByteArray Span(int from, int to) const { return Text.mid(Starts[from], Starts[to] - Starts[from]); }

    const QByteArray& Text;
    std::vector<qsizetype> Starts;
    std::vector<size_t> Hashes;
};

// Unequal hashes settle most comparisons cheaply; equal ones still need the bytes compared, since
// different lines may share a hash.
bool SameLine(const TLines& a, int i, const TLines& b, int j)
{
    return a.Hashes[i] == b.Hashes[j] && a.Line(i) == b.Line(j);
}

// Marks the lines removed from a and inserted into b by a shortest edit
// script (Myers); false when it needs more than MaxEdits edits.
bool MarkEdits(const TLines& a, const TLines& b, std::vector<bool>& removed, std::vector<bool>& inserted)
{
    const int n = a.Count(), m = b.Count();
    // Diagonal k = x - y runs from -MaxEdits to MaxEdits and its neighbours on both sides are
    // read, so one more place is needed at each end.
    const int offset = MaxEdits + 1;
    std::vector<int> furthest(2 * offset + 1, 0);
    // The furthest x on each diagonal before each round, for walking back.
    std::vector<std::vector<int>> rounds;
    int edits = -1;
    for (int d = 0; d <= MaxEdits && edits < 0; ++d) {
        // Round d reads only diagonals -d-1 to d+1, so just those 2d + 3 values are kept; diagonal
        // k is then found at k + d + 1.
        rounds.emplace_back(furthest.begin() + offset - d - 1, furthest.begin() + offset + d + 2);
        for (int k = -d; k <= d; k += 2) {
            // Coming from diagonal k + 1 inserts a line of b and leaves x; coming from k - 1
            // removes a line of a and moves x on by one. The start that reaches further wins, and
            // a tie goes to the removal.
            int x = k == -d || (k != d && furthest[offset + k - 1] < furthest[offset + k + 1])
                        ? furthest[offset + k + 1]
                        : furthest[offset + k - 1] + 1;
            int y = x - k;
            while (x < n && y < m && SameLine(a, x, b, y)) ++x, ++y;
            furthest[offset + k] = x;
            if (x >= n && y >= m) {
                edits = d;
                break;
            }
        }
    }
    // The two vectors are still untouched here, and Between fills them itself after a false.
    if (edits < 0) return false;
    removed.assign(size_t(n), false);
    inserted.assign(size_t(m), false);
    int x = n, y = m;
    for (int d = edits; d > 0; --d) {
        const std::vector<int>& v = rounds[size_t(d)];
        const auto at = [&v, d](int k) { return v[size_t(k + d + 1)]; };
        const int k = x - y;
        const int previousK = k == -d || (k != d && at(k - 1) < at(k + 1)) ? k + 1 : k - 1;
        const int previousX = at(previousK);
        const int previousY = previousX - previousK;
        while (x > previousX && y > previousY) --x, --y;
        if (x == previousX)
            inserted[size_t(previousY)] = true;
        else
            removed[size_t(previousX)] = true;
        x = previousX;
        y = previousY;
    }
    return true;
}

// Where the texts stop agreeing, moved back to the start of that line.
qsizetype CommonLinesBefore(const QByteArray& a, const QByteArray& b)
{
    const qsizetype shorter = std::min(a.size(), b.size());
    const qsizetype differ = std::mismatch(a.begin(), a.begin() + shorter, b.begin()).first - a.begin();
    // Zero is handled apart because lastIndexOf takes -1 as the last byte. For "a\nbc\n" and
    // "a\nbd\n" the texts differ at 3, and the line starts at 2.
    return differ == 0 ? 0 : a.lastIndexOf('\n', differ - 1) + 1;
}

// How many bytes of whole lines both texts end with, not reaching into the
// first limit bytes of either (where their common lines before end).
qsizetype CommonLinesAfter(const QByteArray& a, const QByteArray& b, qsizetype limit)
{
    // Keeps a line from counting at both ends: "x\n" and "x\nx\n" share 2 bytes at the start,
    // which leaves none for the end.
    const qsizetype most = std::min(a.size(), b.size()) - limit;
    const qsizetype same = std::mismatch(a.rbegin(), a.rbegin() + most, b.rbegin()).first - a.rbegin();
    const auto startsLine = [limit](const QByteArray& text, qsizetype at) {
        return at == limit || text[at - 1] == '\n';
    };
    if (same == 0 || (startsLine(a, a.size() - same) && startsLine(b, b.size() - same))) return same;
    // The agreement began inside a line, so only what follows that line's newline counts: of a
    // common "c\nd\n" just the 2 bytes "d\n".
    const qsizetype lineEnd = a.indexOf('\n', a.size() - same);
    return lineEnd < 0 ? 0 : a.size() - (lineEnd + 1);
}

} // namespace

TTextDelta TTextDelta::Between(const QByteArray& before, const QByteArray& after)
{
    TTextDelta delta;
    const qsizetype head = CommonLinesBefore(before, after);
    const qsizetype tail = CommonLinesAfter(before, after, head);
    const TLines a(before, head, before.size() - tail);
    const TLines b(after, head, after.size() - tail);
    // Nothing is left between head and tail, so the texts are equal and the delta stays empty.
    if (a.Count() == 0 && b.Count() == 0) return delta;

    std::vector<bool> removed, inserted;
    if (!MarkEdits(a, b, removed, inserted)) {
        // With the search given up, lines can be paired by number only when both middles have
        // equally many; otherwise the whole middle is one run.
        if (a.Count() != b.Count()) {
            delta.FRuns.push_back({head, a.Span(0, a.Count()), b.Span(0, b.Count())});
            return delta;
        }
        // Many lines changed in place, as when many components move at once.
        removed.resize(size_t(a.Count()));
        for (int i = 0; i < a.Count(); ++i) removed[size_t(i)] = !SameLine(a, i, b, i);
        inserted = removed;
    }
    // Kept lines pair up in order; between them lie the replaced runs.
    int i = 0, j = 0;
    while (i < a.Count() || j < b.Count()) {
        if (i < a.Count() && j < b.Count() && !removed[size_t(i)] && !inserted[size_t(j)]) {
            ++i, ++j;
            continue;
        }
        // Takes all removed and inserted lines up to the next kept pair, so two runs have at least
        // one kept line between them. A pure insertion has an empty Old and lies at the start of
        // the line it goes before.
        const int oldFrom = i, newFrom = j;
        while (i < a.Count() && removed[size_t(i)]) ++i;
        while (j < b.Count() && inserted[size_t(j)]) ++j;
        delta.FRuns.push_back({a.Starts[size_t(oldFrom)], a.Span(oldFrom, i), b.Span(newFrom, j)});
    }
    return delta;
}

TTextDelta TTextDelta::Joined(const std::vector<std::pair<qsizetype, TTextDelta>>& pieces)
{
    TTextDelta joined;
    for (const auto& [at, piece] : pieces)
        for (const TRun& run : piece.FRuns) joined.FRuns.push_back({at + run.At, run.Old, run.New});
    return joined;
}

std::vector<TTextDelta::TChange> TTextDelta::ChangesOn(bool before) const
{
    std::vector<TChange> changes;
    qsizetype shift = 0;
    for (const TRun& run : FRuns) {
        if (before) {
            changes.push_back({run.At + shift, run.New.size(), run.Old.size()});
            // A run at 10 that turned 4 bytes into 7 puts a run at 30 at 33 in the text after.
            shift += run.New.size() - run.Old.size();
        } else {
            changes.push_back({run.At, run.Old.size(), run.New.size()});
        }
    }
    return changes;
}

QByteArray TTextDelta::Before(const QByteArray& after) const
{
    QByteArray text;
    text.reserve(after.size() + Size());
    qsizetype from = 0, shift = 0;
    for (const TRun& run : FRuns) {
        const qsizetype at = run.At + shift;
        // The order matters: the bounds are tested before sliced is called, which needs a range
        // inside the text. The bytes must match too, so a wrong text raises instead of giving a
        // mixed one.
        if (at < from || at + run.New.size() > after.size()
            || QByteArrayView(after).sliced(at, run.New.size()) != run.New)
            throw EInvalidOperation(QStringLiteral("The undo step does not fit the form's text"));
        text.append(QByteArrayView(after).sliced(from, at - from)).append(run.Old);
        from = at + run.New.size();
        shift += run.New.size() - run.Old.size();
    }
    return text.append(QByteArrayView(after).sliced(from));
}

QByteArray TTextDelta::After(const QByteArray& before) const
{
    QByteArray text;
    text.reserve(before.size() + Size());
    qsizetype from = 0;
    // No shift here, as the runs' offsets already count in this text.
    for (const TRun& run : FRuns) {
        if (run.At < from || run.At + run.Old.size() > before.size()
            || QByteArrayView(before).sliced(run.At, run.Old.size()) != run.Old)
            throw EInvalidOperation(QStringLiteral("The redo step does not fit the form's text"));
        text.append(QByteArrayView(before).sliced(from, run.At - from)).append(run.New);
        from = run.At + run.Old.size();
    }
    return text.append(QByteArrayView(before).sliced(from));
}

qsizetype TTextDelta::Size() const
{
    qsizetype bytes = 0;
    for (const TRun& run : FRuns) bytes += run.Old.size() + run.New.size();
    return bytes;
}
