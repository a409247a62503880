#include "editor/DCParser.h"

#include <cstring>

#include "editor/TextStyles.h"

using namespace DCScan;

TCustomDCParser::~TCustomDCParser() = default;

// ---------------------------------------------------------------------------
// Shared scanners

bool DCScan::ScanPast(TLineScan& s, std::string_view closer)
{
    const quint8 first = quint8(closer.front());
    const int rest = int(closer.size()) - 1;
    while (s.Pos < s.Length) {
        const void* hit = std::memchr(s.Text + s.Pos, first, size_t(s.Length - s.Pos));
        if (!hit)
            break;
        const int at = int(static_cast<const quint8*>(hit) - s.Text);
        if (at + rest < s.Length && std::memcmp(s.Text + at + 1, closer.data() + 1, size_t(rest)) == 0) {
            s.Pos = at + 1 + rest;
            return true;
        }
        s.Pos = at + 1;
    }
    s.Pos = s.Length;
    return false;
}

bool DCScan::ScanDecimalNumber(TLineScan& s)
{
    bool isFloat = false;
    Skip(s, ccDigit);
    if (s.Is(s.Pos, '.') && s.Pos + 1 < s.Length && Has(s.Text[s.Pos + 1], ccDigit)) {
        ++s.Pos;
        Skip(s, ccDigit);
        isFloat = true;
    }
    if (s.Pos < s.Length && (s.Text[s.Pos] | 0x20) == 'e') {
        int digit = s.Pos + 1;
        if (s.Is(digit, '+') || s.Is(digit, '-'))
            ++digit;
        if (digit < s.Length && Has(s.Text[digit], ccDigit)) {
            s.Pos = digit;
            Skip(s, ccDigit);
            isFloat = true;
        }
    }
    return isFloat;
}

void DCScan::ScanEscapedText(TLineScan& s)
{
    const quint8 quote = s.Text[s.Pos++];
    while (s.Pos < s.Length) {
        const quint8 c = s.Text[s.Pos++];
        if (c == quote)
            return;
        if (c == '\\' && s.Pos < s.Length)
            ++s.Pos;
    }
}

// ---------------------------------------------------------------------------
// The handler table and the colouring loop

namespace {

int OneDelimiter(TStringsParser&, TLineScan& s)
{
    ++s.Pos;
    return tsDelimeters;
}

// Rows of states without handlers: every byte keeps style 0.
constexpr std::array<TStringsParser::THandler, 256> NoHandlers{};

// Most tokens are a few bytes long; fixed-size stores that may overlap
// cost less than a call to memset for each.
inline void FillStyle(quint8* out, int n, quint8 style)
{
    if (n > 16) {
        std::memset(out, style, size_t(n));
    } else if (n >= 8) {
        const quint64 pattern = style * 0x0101010101010101ull;
        std::memcpy(out, &pattern, 8);
        std::memcpy(out + n - 8, &pattern, 8);
    } else if (n >= 4) {
        const quint32 pattern = style * 0x01010101u;
        std::memcpy(out, &pattern, 4);
        std::memcpy(out + n - 4, &pattern, 4);
    } else {
        out[0] = style;
        out[n - 1] = style;
        out[n / 2] = style;
    }
}

} // namespace

TStringsParser::TStringsParser()
{
    SetHandlers(0, '!', 255, OneDelimiter);
}

TStringsParser::~TStringsParser() = default;

TStringsParser::THandlerRow& TStringsParser::Row(int state)
{
    Q_ASSERT(state >= 0 && state < StateCount);
    if (!FRows[state])
        FRows[state] = std::make_unique<THandlerRow>();
    return *FRows[state];
}

void TStringsParser::SetHandler(int state, int ch, THandler handler)
{
    Row(state)[quint8(ch)] = handler;
}

void TStringsParser::SetHandlers(int state, int first, int last, THandler handler)
{
    THandlerRow& row = Row(state);
    for (int c = first; c <= last; ++c)
        row[quint8(c)] = handler;
}

bool TStringsParser::IsKnownState(int state) const
{
    return state >= 0 && state < StateCount && FRows[state];
}

int TStringsParser::ColorLine(const char* text, int length, int startState, quint8* styles)
{
    TLineScan scan{reinterpret_cast<const quint8*>(text), length, 0, IsKnownState(startState) ? startState : 0};
    int state = scan.State;
    const THandler* row = FRows[state] ? FRows[state]->data() : NoHandlers.data();
    int pos = 0;
    while (pos < length) {
        const THandler handler = row[scan.Text[pos]];
        if (!handler) {
            styles[pos++] = tsWhitespace;
            continue;
        }
        if (handler == OneDelimiter) { // the commonest token, spared the call
            styles[pos++] = tsDelimeters;
            continue;
        }
        scan.Pos = pos;
        const int style = handler(*this, scan);
        // A handler always moves on; the guard keeps a faulty one from
        // looping or writing past the line.
        const int end = scan.Pos <= pos ? pos + 1 : scan.Pos > length ? length : scan.Pos;
        FillStyle(styles + pos, end - pos, quint8(style));
        pos = end;
        if (scan.State != state) {
            state = scan.State;
            row = IsKnownState(state) ? FRows[state]->data() : NoHandlers.data();
        }
    }
    return scan.State;
}

// ---------------------------------------------------------------------------
// Keywords

void TStringsParser::SetKeywords(std::initializer_list<const char*> words)
{
    FKeywords.assign(words.begin(), words.end());
    BuildKeywordTable();
}

void TStringsParser::SetCaseSensitive(bool value)
{
    FCaseSensitive = value;
    BuildKeywordTable();
}

Q_ALWAYS_INLINE quint32 TStringsParser::MakeKey(const quint8* word, int length, TKey& key) const
{
    key.fill(0);
    auto* bytes = reinterpret_cast<quint8*>(key.data());
    for (int i = 0; i < length; ++i)
        bytes[i] = FFold[word[i]];
    quint64 h = key[0] * 0x9E3779B97F4A7C15ull;
    if (length > 8)
        h ^= key[1] * 0xC2B2AE3D27D4EB4Full ^ key[2] * 0x165667B19E3779F9ull ^ key[3] * 0x27D4EB2F165667C5ull;
    return quint32(h >> 32);
}

void TStringsParser::BuildKeywordTable()
{
    for (int c = 0; c < 256; ++c)
        FFold[c] = FCaseSensitive ? quint8(c) : FoldCase(quint8(c));
    quint32 slotCount = 16;
    while (slotCount < 4 * FKeywords.size())
        slotCount *= 2;
    FSlots.assign(slotCount, TKeywordSlot());
    FSlotMask = slotCount - 1;
    FKeywordPool.clear();
    FFirstBytes.fill(0);
    for (const std::string& text : FKeywords) {
        Q_ASSERT(!text.empty() && text.size() <= MaxKeywordLength);
        const auto* word = reinterpret_cast<const quint8*>(text.data());
        const int length = int(text.size());
        if (IsKeyword(word, length))
            continue;
        TKey key;
        quint32 slot = MakeKey(word, length, key) & FSlotMask;
        while (FSlots[slot].Length)
            slot = (slot + 1) & FSlotMask;
        FSlots[slot] = {quint32(FKeywordPool.size()), quint8(length)};
        FKeywordPool.insert(FKeywordPool.end(), key.begin(), key.begin() + (length + 7) / 8);
        FFirstBytes[length] |= quint32(1) << (word[0] & 31);
    }
}

bool TStringsParser::IsKeyword(const quint8* word, int length) const
{
    if (length <= 0 || length > MaxKeywordLength || !(FFirstBytes[length] >> (word[0] & 31) & 1))
        return false;
    TKey key;
    const int words = (length + 7) / 8;
    for (quint32 slot = MakeKey(word, length, key) & FSlotMask;; slot = (slot + 1) & FSlotMask) {
        const TKeywordSlot& entry = FSlots[slot];
        if (!entry.Length)
            return false;
        if (entry.Length == length) {
            const quint64* stored = FKeywordPool.data() + entry.Offset;
            int i = 0;
            while (i < words && stored[i] == key[i])
                ++i;
            if (i == words)
                return true;
        }
    }
}

// ---------------------------------------------------------------------------
// C-style rules

namespace {

// Tried in this order; the first that follows the number directly is taken.
constexpr std::string_view IntegerSuffixes[] = {
    "ui64", "i64", "i32", "i16", "i8", "ul", "lu", "Ul", "lU", "uL", "Lu", "LU", "UL", "U", "u", "L", "l",
};

void SkipIntegerSuffix(TLineScan& s)
{
    if (s.Pos >= s.Length)
        return;
    const std::string_view rest(reinterpret_cast<const char*>(s.Text + s.Pos), size_t(s.Length - s.Pos));
    for (std::string_view suffix : IntegerSuffixes) {
        if (rest.starts_with(suffix)) {
            s.Pos += int(suffix.size());
            return;
        }
    }
}

int CNumber(TStringsParser&, TLineScan& s)
{
    if (ScanDecimalNumber(s))
        return tsFloat;
    SkipIntegerSuffix(s);
    return tsInteger;
}

// "0x" with a hex digit after it is a hex integer; without one the "0"
// stands alone as a delimiter.
int CZero(TStringsParser& parser, TLineScan& s)
{
    if (!s.Is(s.Pos + 1, 'x'))
        return CNumber(parser, s);
    if (s.Pos + 2 < s.Length && Has(s.Text[s.Pos + 2], ccHexDigit)) {
        s.Pos += 2;
        Skip(s, ccHexDigit);
        SkipIntegerSuffix(s);
        return tsInteger;
    }
    ++s.Pos;
    return tsDelimeters;
}

int CWord(TStringsParser& parser, TLineScan& s)
{
    const int start = s.Pos;
    Skip(s, ccWord);
    return parser.WordStyle(s.Text + start, s.Pos - start);
}

int CQuotedText(TStringsParser&, TLineScan& s)
{
    ScanEscapedText(s);
    return tsString;
}

int CSlash(TStringsParser&, TLineScan& s)
{
    if (s.Is(s.Pos + 1, '/')) {
        s.Pos = s.Length;
        return tsComment;
    }
    if (s.Is(s.Pos + 1, '*')) {
        s.Pos += 2;
        if (!ScanPast(s, "*/"))
            s.State = TStringsParser::csComment;
        return tsComment;
    }
    ++s.Pos;
    return tsDelimeters;
}

int CCommentRest(TStringsParser&, TLineScan& s)
{
    if (ScanPast(s, "*/"))
        s.State = TStringsParser::csSource;
    return tsComment;
}

// From "#", or from the first byte of a continued line, to the end of the
// line but not into a comment. A backslash as the line's last byte carries
// the directive into the next line.
int CDirective(TStringsParser&, TLineScan& s)
{
    ++s.Pos;
    while (s.Pos < s.Length) {
        const void* slash = std::memchr(s.Text + s.Pos, '/', size_t(s.Length - s.Pos));
        if (!slash) {
            s.Pos = s.Length;
            break;
        }
        const int at = int(static_cast<const quint8*>(slash) - s.Text);
        if (s.Is(at + 1, '/') || s.Is(at + 1, '*')) {
            s.Pos = at;
            break;
        }
        s.Pos = at + 1;
    }
    const bool continued = s.Pos == s.Length && s.Text[s.Length - 1] == '\\';
    s.State = continued ? TStringsParser::csDirective : TStringsParser::csSource;
    return tsDefines;
}

// A continued directive line that starts with "/" leaves the directive for
// the comment (or the lone "/").
int CDirectiveSlash(TStringsParser& parser, TLineScan& s)
{
    s.State = TStringsParser::csSource;
    return CSlash(parser, s);
}

} // namespace

void TStringsParser::InstallCStyleRules()
{
    SetHandler(csSource, '"', CQuotedText);
    SetHandler(csSource, '\'', CQuotedText);
    SetHandlers(csSource, 'A', 'Z', CWord);
    SetHandlers(csSource, 'a', 'z', CWord);
    SetHandler(csSource, '_', CWord);
    SetHandler(csSource, '/', CSlash);
    SetHandler(csSource, '#', CDirective);
    SetHandlers(csSource, '1', '9', CNumber);
    SetHandler(csSource, '0', CZero);

    SetHandlers(csComment, '!', 255, CCommentRest);

    SetHandler(csDirective, '\t', CDirective);
    SetHandlers(csDirective, ' ', 255, CDirective);
    SetHandler(csDirective, '/', CDirectiveSlash);
}
