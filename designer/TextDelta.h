#pragma once
// What changed between two texts, as runs of whole lines replaced by others:
// an undo step keeps this instead of both texts, so a property change on a
// large form costs the changed lines, not the form.

#include <QByteArray>

#include <vector>

class TTextDelta {
public:
    static TTextDelta Between(const QByteArray& before, const QByteArray& after);
    // The deltas of pieces of a text, each at where its piece starts in the
    // text before; the pieces in order and apart.
    static TTextDelta Joined(const std::vector<std::pair<qsizetype, TTextDelta>>& pieces);

    // The text the delta was taken from, given the one it led to, and back.
    // Raises EInvalidOperation for a text the delta does not fit.
    QByteArray Before(const QByteArray& after) const;
    QByteArray After(const QByteArray& before) const;

    // What applying the delta replaces in the text it is applied to (the
    // one after it for Before, the one before it for After), in order: where,
    // how many bytes, and how many take their place.
    struct TChange {
        qsizetype At;
        qsizetype Length;
        qsizetype NewLength;
    };
    std::vector<TChange> ChangesOn(bool before) const;

    bool IsEmpty() const { return FRuns.empty(); }
    // The bytes the delta keeps.
    qsizetype Size() const;

private:
    struct TRun {
        qsizetype At; // where the run starts in the text before
        QByteArray Old;
        QByteArray New;
    };
    // Runs in text order, none touching another.
    std::vector<TRun> FRuns;
};
