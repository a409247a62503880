// The Pascal highlighter's fold rules (see PascalFolding.h). They run only
// for the few words and comments that fold, called from the colouring loop,
// and look at the line's text around them; the styles are not written yet.

#include "editor/PascalFolding.h"

#include <cstring>
#include <string_view>

#include "editor/DCParser.h"
#include "editor/PascalParser.h"

using namespace DCScan;

namespace {

using TKind = TFoldState::TKind;

// The word of length bytes at text equals lower (small letters).
bool WordIs(const quint8* text, int length, std::string_view lower)
{
    if (size_t(length) != lower.size())
        return false;
    for (int i = 0; i < length; ++i)
        if (FoldCase(text[i]) != quint8(lower[size_t(i)]))
            return false;
    return true;
}

struct TLine {
    const quint8* Text;
    int Length;

    bool IsBlank(int i) const { return Text[i] == ' ' || Text[i] == '\t'; }
    int SkipBlanks(int i) const
    {
        while (i < Length && IsBlank(i))
            ++i;
        return i;
    }
    int WordEnd(int i) const
    {
        while (i < Length && Has(Text[i], ccWord))
            ++i;
        return i;
    }
};

// A class, object or interface type opens a block when it follows "=" (or
// "= packed") and is neither a forward declaration ("= class;"), a class
// reference ("= class of"), nor a whole declaration in one ("= class(E);").
bool OpensTypeBlock(const TLine& l, int start, int end)
{
    int i = start - 1;
    while (i >= 0 && l.IsBlank(i))
        --i;
    if (i >= 5 && WordIs(l.Text + i - 5, 6, "packed")) {
        i -= 6;
        while (i >= 0 && l.IsBlank(i))
            --i;
    }
    if (i < 0 || l.Text[i] != '=')
        return false;
    int j = l.SkipBlanks(end);
    if (j < l.Length && l.Text[j] == '(') {
        const void* close = std::memchr(l.Text + j, ')', size_t(l.Length - j));
        if (!close)
            return true;
        j = l.SkipBlanks(int(static_cast<const quint8*>(close) - l.Text) + 1);
    } else if (j + 2 <= l.Length && WordIs(l.Text + j, l.WordEnd(j) - j, "of")) {
        return false;
    }
    return !(j < l.Length && l.Text[j] == ';');
}

} // namespace

void TPascalParser::FoldWord(const quint8* line, int length, int start, int end, int action)
{
    // A field or method named like a keyword ("X.End", "&Begin") is none.
    if (start > 0 && (line[start - 1] == '.' || line[start - 1] == '&'))
        return;
    const TLine l{line, length};
    switch (action) {
    case pfBody:
    case pfOpen: OpenFold(TFoldState::fkBlock); break;
    case pfCase:
        if (FFold.Kind() != TFoldState::fkType)
            OpenFold(TFoldState::fkBlock);
        break;
    case pfRecord: OpenFold(TFoldState::fkType); break;
    case pfType:
        if (OpensTypeBlock(l, start, end))
            OpenFold(TFoldState::fkType);
        break;
    case pfClose: CloseFold(); break;
    default: break;
    }
}

void TPascalParser::FoldDirective(const quint8* line, int length, int at)
{
    const int start = at + 2;
    int end = start;
    while (end < length && Has(line[end], ccLetter))
        ++end;
    const quint8* w = line + start;
    const int n = end - start;
    if (WordIs(w, n, "region") || WordIs(w, n, "if") || WordIs(w, n, "ifdef") || WordIs(w, n, "ifndef")
        || WordIs(w, n, "ifopt")) {
        OpenFold(TFoldState::fkBlock);
    } else if (WordIs(w, n, "endregion") || WordIs(w, n, "endif") || WordIs(w, n, "ifend")) {
        CloseFold();
    } else if (WordIs(w, n, "else") || WordIs(w, n, "elseif")) {
        CloseFold();
        OpenFold(TFoldState::fkBlock);
    }
}
