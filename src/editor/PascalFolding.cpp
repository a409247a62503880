#include "editor/PascalFolding.h"

#include <bit>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "editor/DCParser.h"
#include "editor/PascalParser.h"
#include "settings/TextStyles.h"

using namespace DCScan;

namespace {

using P = TPascalParser;

bool IsCommentState(int state)
{
    return state == P::psBraceComment || state == P::psComment || state == P::psAsmBraceComment
           || state == P::psAsmParenComment;
}

// Whether the comment a line starts in is closed in it; the closer of the
// "(*" and "/*" comments is told from the byte before the ")" or "/".
bool ClosesComment(const char* text, int length, int startState)
{
    if (startState == P::psBraceComment || startState == P::psAsmBraceComment)
        return std::memchr(text, '}', size_t(length)) != nullptr;
    for (int i = 1; i < length; ++i)
        if ((text[i] == ')' || text[i] == '/') && text[i - 1] == '*')
            return true;
    return false;
}

// The word of length bytes at text equals lower (small letters).
bool WordIs(const char* text, int length, std::string_view lower)
{
    if (size_t(length) != lower.size())
        return false;
    for (int i = 0; i < length; ++i)
        if (FoldCase(quint8(text[i])) != quint8(lower[size_t(i)]))
            return false;
    return true;
}

struct TLine {
    const char* Text;
    int Length;
    const quint8* Styles;

    bool IsBlank(int i) const { return Text[i] == ' ' || Text[i] == '\t'; }
    int SkipBlanks(int i) const
    {
        while (i < Length && IsBlank(i))
            ++i;
        return i;
    }
    int WordEnd(int i) const
    {
        while (i < Length && Has(quint8(Text[i]), ccWord))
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
        j = l.SkipBlanks(int(static_cast<const char*>(close) - l.Text) + 1);
    } else if (j + 2 <= l.Length && WordIs(l.Text + j, l.WordEnd(j) - j, "of")) {
        return false;
    }
    return !(j < l.Length && l.Text[j] == ';');
}

// The block a word at [start, end) opens or closes.
void FoldWord(const TLine& l, int start, int end, TFoldState& fold, int& minDepth)
{
    const char* w = l.Text + start;
    const int n = end - start;
    if (n < 3 || n > 9 || (start > 0 && (l.Text[start - 1] == '.' || l.Text[start - 1] == '&')))
        return;
    bool opens = false;
    bool record = false;
    switch (FoldCase(quint8(w[0]))) {
    case 'a': opens = WordIs(w, n, "asm"); break;
    case 'b': opens = WordIs(w, n, "begin"); break;
    case 'c':
        if (WordIs(w, n, "case"))
            opens = !fold.InRecord();
        else if (WordIs(w, n, "class"))
            opens = OpensTypeBlock(l, start, end);
        break;
    case 'e':
        if (WordIs(w, n, "end")) {
            fold.Close();
            minDepth = qMin(minDepth, fold.Depth());
        }
        return;
    case 'i': opens = WordIs(w, n, "interface") && OpensTypeBlock(l, start, end); break;
    case 'o': opens = WordIs(w, n, "object") && OpensTypeBlock(l, start, end); break;
    case 'r':
        record = WordIs(w, n, "record");
        opens = record || WordIs(w, n, "repeat");
        break;
    case 't': opens = WordIs(w, n, "try"); break;
    case 'u':
        if (WordIs(w, n, "until")) {
            fold.Close();
            minDepth = qMin(minDepth, fold.Depth());
        }
        return;
    default: return;
    }
    if (opens)
        fold.Open(record);
}

// A compiler directive "{$name" at i that begins a comment.
void FoldDirective(const TLine& l, int i, TFoldState& fold, int& minDepth)
{
    const int start = i + 2;
    int end = start;
    while (end < l.Length && Has(quint8(l.Text[end]), ccLetter))
        ++end;
    const char* w = l.Text + start;
    const int n = end - start;
    const auto close = [&] {
        fold.Close();
        minDepth = qMin(minDepth, fold.Depth());
    };
    if (WordIs(w, n, "region") || WordIs(w, n, "if") || WordIs(w, n, "ifdef") || WordIs(w, n, "ifndef")
        || WordIs(w, n, "ifopt")) {
        fold.Open(false);
    } else if (WordIs(w, n, "endregion") || WordIs(w, n, "endif") || WordIs(w, n, "ifend")) {
        close();
    } else if (WordIs(w, n, "else") || WordIs(w, n, "elseif")) {
        close();
        fold.Open(false);
    }
}

// A token at i that may open or close a block: the start of a word (a
// reserved word, or an identifier starting with "t" or "c" for "try" and
// "class", which the highlighter colours as identifiers) or a "{" in a
// comment.
void FoldToken(const TLine& l, int i, int startState, TFoldState& fold, int& minDepth)
{
    const quint8 style = l.Styles[i];
    if (style == tsComment) {
        const bool opensComment = i == 0 ? !IsCommentState(startState)
                                         : l.Styles[i - 1] != tsComment || l.Text[i - 1] == '}';
        if (opensComment && i + 1 < l.Length && l.Text[i + 1] == '$')
            FoldDirective(l, i, fold, minDepth);
        return;
    }
    int end = i + 1;
    while (end < l.Length && l.Styles[end] == style)
        ++end;
    FoldWord(l, i, end, fold, minDepth);
}

// The first two letters of the words that open or close blocks: the
// reserved words asm, begin, case, end, interface, object, record, repeat,
// until, and class and try (which the highlighter colours as identifiers).
bool IsCandidateStart(quint8 style, const char* word, int available)
{
    if ((style != tsReservedWords && style != tsIdentifier) || available < 2)
        return false;
    const quint8 a = quint8(word[0] | 0x20), b = quint8(word[1] | 0x20);
    switch (a) {
    case 'a': return b == 's';
    case 'b': return b == 'e';
    case 'c': return b == 'a' || b == 'l';
    case 'e': return b == 'n';
    case 'i': return b == 'n';
    case 'o': return b == 'b';
    case 'r': return b == 'e';
    case 't': return b == 'r';
    case 'u': return b == 'n';
    default: return false;
    }
}

#if defined(__SSE2__)
// IsCandidateStart for sixteen bytes (s their styles, previous the styles
// one byte before, t the bytes and next the bytes one after), and "{" in
// comments; a bit per byte.
unsigned CandidateMask(__m128i s, __m128i previous, __m128i t, __m128i next)
{
    const auto is = [](__m128i v, char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
    const auto any = [](__m128i a, __m128i b) { return _mm_or_si128(a, b); };
    const auto both = [](__m128i a, __m128i b) { return _mm_and_si128(a, b); };
    const __m128i c = _mm_or_si128(t, _mm_set1_epi8(0x20));
    const __m128i n = _mm_or_si128(next, _mm_set1_epi8(0x20));
    const __m128i nE = is(n, 'e'), nN = is(n, 'n');
    const __m128i pairs = any(
        any(any(both(is(c, 'a'), is(n, 's')), both(any(is(c, 'b'), is(c, 'r')), nE)),
            any(both(is(c, 'c'), any(is(n, 'a'), is(n, 'l'))), both(any(any(is(c, 'e'), is(c, 'i')), is(c, 'u')), nN))),
        any(both(is(c, 'o'), is(n, 'b')), both(is(c, 't'), is(n, 'r'))));
    const __m128i starts = _mm_xor_si128(_mm_cmpeq_epi8(s, previous), _mm_set1_epi8(-1));
    const __m128i words = both(starts, any(is(s, char(tsIdentifier)), is(s, char(tsReservedWords))));
    const __m128i braces = both(is(s, char(tsComment)), is(t, '{'));
    return unsigned(_mm_movemask_epi8(any(both(words, pairs), braces)));
}
#endif

} // namespace

TFoldLine FoldPascalLine(const char* text, int length, const quint8* styles, int startState, int endState,
                         TFoldState start)
{
    TFoldState fold = start;
    int minDepth = fold.Depth();
    const bool startsInComment = IsCommentState(startState);
    if (startsInComment && (!IsCommentState(endState) || ClosesComment(text, length, startState))) {
        fold.Close();
        minDepth = fold.Depth();
    }
    const TLine l{text, length, styles};
#if defined(__SSE2__)
    // Sixteen bytes at a time: the candidates are found with a few vector
    // compares, and most blocks of a line hold none. The last block of a
    // line overlaps the one before instead of reading past the line.
    if (length >= 16) {
        for (int base = 0; base < length; base += 16) {
            const int at = qMin(base, length - 16);
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(styles + at));
            const __m128i previous
                = at > 0 ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(styles + at - 1))
                         : _mm_or_si128(_mm_slli_si128(s, 1), _mm_cvtsi32_si128(0xFF));
            const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
            // The byte after the block is the line's, except after the last
            // block (a one-letter word there folds nothing).
            const __m128i next = at + 17 <= length ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at + 1))
                                                   : _mm_srli_si128(t, 1);
            unsigned hits = CandidateMask(s, previous, t, next) >> (base - at);
            while (hits) {
                FoldToken(l, base + std::countr_zero(hits), startState, fold, minDepth);
                hits &= hits - 1;
            }
        }
    } else
#endif
    {
        for (int i = 0; i < length; ++i) {
            const quint8 style = styles[i];
            if (style == tsComment ? text[i] == '{'
                                   : (i == 0 || styles[i - 1] != style) && IsCandidateStart(style, text + i, length - i))
                FoldToken(l, i, startState, fold, minDepth);
        }
    }
    if (IsCommentState(endState) && (!startsInComment || ClosesComment(text, length, startState)))
        fold.Open(false);
    return {fold, minDepth};
}
