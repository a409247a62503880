// The pieces of a change made of many replacements (a Replace All): where
// each piece stands and what it held before and after, so that the whole
// change can be made, taken back and made again in one pass each.

#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <QtGlobal>

class TReplaceStep {
public:
    // Replacements on one line this close together become one piece: one
    // change to the text instead of several, and no line end is inside a
    // piece that was not inside a match, so marks stay on their lines.
    static constexpr qsizetype JoinGap = 256;

    // Adds the replacement of text[start, end) by `replacement`. Pieces come
    // in the order of the text and none starts before the one added last
    // ends. `text` is the whole text before the change.
    void Add(std::string_view text, qsizetype start, qsizetype end, std::string_view replacement);
    bool IsEmpty() const { return pieces_.empty(); }
    qsizetype PieceCount() const { return qsizetype(pieces_.size()); }
    // Where the first piece starts (the same before and after the change).
    qsizetype FirstStart() const { return pieces_.empty() ? 0 : pieces_.front().Start; }

    // Each piece as replace(start, end, bytes), from the last piece to the
    // first, so that the places of those still to come stay true: Make goes
    // from the text before the change to the one after it, TakeBack the
    // other way.
    using TReplace = std::function<void(qsizetype start, qsizetype end, std::string_view bytes)>;
    void Make(const TReplace& replace) const;
    void TakeBack(const TReplace& replace) const;

private:
    struct TPiece {
        qsizetype Start;     // in the text before the change
        qsizetype Shift;     // how far the change moves it: the pieces before it grew by this much
        qsizetype OldAt, OldLength;
        qsizetype NewAt, NewLength;
    };
    std::vector<TPiece> pieces_;
    std::string oldBytes_, newBytes_;
};
