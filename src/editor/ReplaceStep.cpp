// The pieces of a change made of many replacements, see ReplaceStep.h.

#include "editor/ReplaceStep.h"

#include <algorithm>

void TReplaceStep::Add(std::string_view text, qsizetype start, qsizetype end, std::string_view replacement)
{
    // A piece can only be joined to the one before it, so the first replacement always starts a
    // piece.
    if (!pieces_.empty()) {
        TPiece& last = pieces_.back();
        const qsizetype lastEnd = last.Start + last.OldLength;
        // The gap is read for at most JoinGap + 1 bytes, so a gap longer than JoinGap fails the
        // size test without reading all of it; for example, a 300-byte gap reads 257 bytes.
        const std::string_view gap = text.substr(size_t(lastEnd), size_t(std::min(start - lastEnd, JoinGap + 1)));
        if (gap.size() <= size_t(JoinGap) && gap.find_first_of("\r\n") == std::string_view::npos) {
            // The unchanged gap goes into both the old and the new bytes, so the joined piece
            // covers it whole and Make and TakeBack still restore it.
            oldBytes_.append(gap).append(text.substr(size_t(start), size_t(end - start)));
            newBytes_.append(gap).append(replacement);
            last.OldLength = end - last.Start;
            // The last piece's new bytes always end newBytes_, so its length is measured from
            // NewAt to the end.
            last.NewLength = qsizetype(newBytes_.size()) - last.NewAt;
            return;
        }
    }
    // Shift is the sum of growth of every earlier piece: if a piece at 10 replaces 3 bytes with 5,
    // the next piece gets 0 + 5 - 3 = 2.
    const qsizetype shift =
        pieces_.empty() ? 0 : pieces_.back().Shift + pieces_.back().NewLength - pieces_.back().OldLength;
    pieces_.push_back({start, shift, qsizetype(oldBytes_.size()), end - start, qsizetype(newBytes_.size()),
                       qsizetype(replacement.size())});
    oldBytes_.append(text.substr(size_t(start), size_t(end - start)));
    newBytes_.append(replacement);
}

void TReplaceStep::Make(const TReplace& replace) const
{
    // Last to first, so each piece's Start, counted in the text before the change, still holds
    // when it is replaced.
    for (auto piece = pieces_.rbegin(); piece != pieces_.rend(); ++piece)
        replace(piece->Start, piece->Start + piece->OldLength,
                std::string_view(newBytes_).substr(size_t(piece->NewAt), size_t(piece->NewLength)));
}

void TReplaceStep::TakeBack(const TReplace& replace) const
{
    for (auto piece = pieces_.rbegin(); piece != pieces_.rend(); ++piece) {
        // In the changed text the piece stands Shift bytes from where it stood before, and it
        // spans NewLength bytes there.
        const qsizetype at = piece->Start + piece->Shift;
        replace(at, at + piece->NewLength,
                std::string_view(oldBytes_).substr(size_t(piece->OldAt), size_t(piece->OldLength)));
    }
}
