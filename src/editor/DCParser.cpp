#include "editor/DCParser.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "settings/TextStyles.h"

using namespace DCScan;

TCustomDCParser::~TCustomDCParser() = default;

void TCustomDCParser::FoldLineEnd(const char*, int, const quint8*) {}

// ---------------------------------------------------------------------------
// Shared scanners

namespace {

// The first occurrence of byte in p[from..length), or -1. Most searches
// end within a few bytes (a string's closing quote, a short comment): they
// run inline, sixteen bytes at a time, without a call to memchr.
inline int FindByte(const quint8* p, int from, int length, quint8 byte)
{
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(char(byte));
    for (; length - from >= 16; from += 16) {
        const unsigned hits = unsigned(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + from)), wanted)));
        if (hits)
            return from + std::countr_zero(hits);
    }
    if (from >= length)
        return -1;
    if (length >= 16) {
        // The rest through the line's last sixteen bytes.
        const int base = length - 16;
        const unsigned hits = unsigned(_mm_movemask_epi8(
                                  _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + base)), wanted)))
            >> (from - base);
        return hits ? from + std::countr_zero(hits) : -1;
    }
#endif
    for (; from < length; ++from)
        if (p[from] == byte)
            return from;
    return -1;
}

} // namespace

bool DCScan::ScanPast(TLineScan& s, std::string_view closer)
{
    const quint8 first = quint8(closer.front());
    const int rest = int(closer.size()) - 1;
    while (s.Pos < s.Length) {
        const int at = FindByte(s.Text, s.Pos, s.Length, first);
        if (at < 0)
            break;
        if (at + rest < s.Length) {
            int i = 1;
            while (i <= rest && s.Text[at + i] == quint8(closer[size_t(i)]))
                ++i;
            if (i > rest) {
                s.Pos = at + 1 + rest;
                return true;
            }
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

// Styles a token of n bytes at out; where the line has 16 bytes from out
// on, a short token is one 16-byte store, the bytes past it to be written
// again by the tokens after it.
inline void StoreStyle(quint8* out, int n, int room, quint8 style)
{
#if defined(__SSE2__)
    if (n <= 16 && room >= 16) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_set1_epi8(char(style)));
        return;
    }
#else
    (void)room;
#endif
    FillStyle(out, n, style);
}

#if defined(__SSE2__)
// 0xFF for each byte that belongs to a word: a letter, a digit or "_".
inline __m128i WordBytes(__m128i v)
{
    const __m128i digit = _mm_cmplt_epi8(_mm_add_epi8(v, _mm_set1_epi8(char(128 - '0'))),
                                         _mm_set1_epi8(char(-128 + 10)));
    const __m128i lower = _mm_or_si128(v, _mm_set1_epi8(0x20));
    const __m128i letter = _mm_cmplt_epi8(_mm_add_epi8(lower, _mm_set1_epi8(char(128 - 'a'))),
                                          _mm_set1_epi8(char(-128 + 26)));
    return _mm_or_si128(_mm_or_si128(digit, letter), _mm_cmpeq_epi8(v, _mm_set1_epi8('_')));
}
#endif

// The end of the word that starts at pos: letters, digits and "_".
inline int WordEnd(const quint8* p, int pos, int length)
{
    int end = pos + 1;
#if defined(__SSE2__)
    // Sixteen bytes at a time where the line has them: a bit for each byte
    // that belongs to a word.
    while (end + 16 <= length) {
        const unsigned word = unsigned(
            _mm_movemask_epi8(WordBytes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + end)))));
        if (word != 0xFFFF)
            return end + std::countr_zero(~word);
        end += 16;
    }
#endif
    while (end < length && Has(p[end], ccWord))
        ++end;
    return end;
}

#if defined(__SSE2__)
inline quint64 Load64(const quint8* p)
{
    quint64 v;
    std::memcpy(&v, p, 8);
    return v;
}

inline quint32 Load32(const quint8* p)
{
    quint32 v;
    std::memcpy(&v, p, 4);
    return v;
}

// The line's last sixteen bytes as one vector; a shorter line's bytes sit
// at its end, after zeros. Bytes are read only inside the line: a short
// line through loads that overlap.
inline __m128i LineTail(const quint8* p, int length)
{
    if (length >= 16)
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + length - 16));
    quint64 low = 0, high = 0;
    if (length >= 8) {
        high = Load64(p + length - 8);
        low = length > 8 ? Load64(p) << (8 * (16 - length)) : 0;
    } else if (length > 0) {
        quint64 bytes;
        if (length >= 4)
            bytes = Load32(p) | quint64(Load32(p + length - 4)) << (8 * (length - 4));
        else
            bytes = p[0] | quint64(p[length / 2]) << (8 * (length / 2)) | quint64(p[length - 1]) << (8 * (length - 1));
        high = bytes << (8 * (8 - length));
    }
    return _mm_set_epi64x(qint64(high), qint64(low));
}
#endif

// The low n bytes (0..8) of a 64-bit word as laid out in memory.
inline quint64 LowBytes(int n)
{
    return n >= 8 ? ~quint64(0) : (quint64(1) << (8 * n)) - 1;
}

// Where the token a handler read from start ends: a handler always moves
// on, and the guard keeps a faulty one from looping or writing past the line.
inline int HandlerTokenEnd(const TLineScan& scan, int start)
{
    return scan.Pos <= start ? start + 1 : scan.Pos > scan.Length ? scan.Length : scan.Pos;
}

// Rows of states without handlers: every byte keeps style 0.
constexpr std::array<quint8, 256> NoKinds{};

} // namespace

TStringsParser::TStringsParser()
{
    SetHandlers(0, '!', 255, DelimiterToken);
}

TStringsParser::~TStringsParser() = default;

int TStringsParser::DelimiterToken(TStringsParser&, TLineScan& s)
{
    ++s.Pos;
    return tsDelimeters;
}

int TStringsParser::WordToken(TStringsParser& parser, TLineScan& s)
{
    const int start = s.Pos;
    Skip(s, ccWord);
    const TKeyword* keyword = parser.FindWordInLine(s.Text, s.Length, start, s.Pos - start);
    if (!keyword)
        return tsIdentifier;
    if (keyword->State >= 0)
        s.State = keyword->State;
    if (keyword->Fold) {
        parser.FoldWord(s.Text, s.Length, start, s.Pos, keyword->Fold & ~FoldAsIdentifier);
        if (keyword->Fold & FoldAsIdentifier)
            return tsIdentifier;
    }
    return tsReservedWords;
}

int TStringsParser::DecimalToken(TStringsParser&, TLineScan& s)
{
    return ScanDecimalNumber(s) ? tsFloat : tsInteger;
}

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
    TTokenKind kind = tkHandler;
    if (!handler)
        kind = tkBlank;
    else if (handler == DelimiterToken)
        kind = tkDelimiter;
    else if (handler == WordToken && Has(quint8(ch), ccWord))
        kind = tkWord;
    else if (handler == DecimalToken && Has(quint8(ch), ccDigit))
        kind = tkDecimal;
    FKinds[size_t(state)][quint8(ch)] = kind;
}

void TStringsParser::SetLoneByte(int state, int ch, quint8 style, std::string_view followers)
{
    Q_ASSERT(Row(state)[quint8(ch)] && (followers.size() == 1 || followers.size() == 2));
    const quint8 first = quint8(followers.front());
    const quint8 second = quint8(followers.back());
    FInline[size_t(state)][quint8(ch)] = first | quint32(second) << 8 | quint32(style) << 16;
    FKinds[size_t(state)][quint8(ch)] = tkLone;
}

void TStringsParser::SetQuotedText(int state, int quote, quint8 style, char joiner)
{
    Q_ASSERT(Row(state)[quint8(quote)]);
    FInline[size_t(state)][quint8(quote)] = quint8(joiner) | quint32(style) << 16;
    FKinds[size_t(state)][quint8(quote)] = tkQuoted;
}

void TStringsParser::SetHandlers(int state, int first, int last, THandler handler)
{
    for (int c = first; c <= last; ++c)
        SetHandler(state, c, handler);
}

bool TStringsParser::IsKnownState(int state) const
{
    return HasRow(state);
}

// Position and state live in locals; words, numbers, blank runs and
// delimiters are read here, and only the other tokens (comments, strings,
// what a highlighter adds) go through a handler.
int TStringsParser::ColorLine(const char* text, int length, int startState, quint8* styles)
{
    const auto* const p = reinterpret_cast<const quint8*>(text);
    int state = HasRow(startState) ? startState : 0;
    const quint8* kinds = FKinds[size_t(state)].data();
#if defined(__SSE2__)
    // The line's last sixteen bytes and their word bits, once needed.
    unsigned __int128 tailBytes;
    unsigned tailWordBits;
    bool haveTail = false;
#endif
    int pos = 0;
    while (pos < length) {
        quint8 kind = kinds[p[pos]];
        if (kind < tkWord) {
            // Blanks and delimiters up to the next word or other token, in
            // one loop: they alternate too often for a branch per token.
            static_assert(tkBlank < tkWord && tkDelimiter < tkWord);
            do {
                styles[pos] = kind;
                if (++pos == length)
                    return state;
                kind = kinds[p[pos]];
            } while (kind < tkWord);
        }
        if (kind == tkWord) {
            const TKeyword* keyword;
            const int wordStart = pos;
#if defined(__SSE2__)
            // One 16-byte load gives the word's end and its key: from the
            // word on where the line has sixteen bytes left (and the style
            // is one 16-byte store), else the line's last sixteen, read
            // once a line. The byte at pos is a word byte: bit 0 set keeps
            // the loop moving whatever the window says.
            if (length - pos >= 16) {
                const __m128i window = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + pos));
                const unsigned wordBits = unsigned(_mm_movemask_epi8(WordBytes(window)));
                const int n = std::countr_zero(~(wordBits | 1));
                if (Q_LIKELY(n < 16 && FPerfect)) {
                    keyword = FindWordInWindow(quint64(_mm_cvtsi128_si64(window)),
                                               quint64(_mm_cvtsi128_si64(_mm_unpackhi_epi64(window, window))), n);
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(styles + pos),
                                     _mm_set1_epi8(char(keyword ? tsReservedWords : tsIdentifier)));
                    pos += n;
                } else {
                    const int end = WordEnd(p, pos, length);
                    keyword = FindWordInLine(p, length, pos, end - pos);
                    FillStyle(styles + pos, end - pos, keyword ? tsReservedWords : tsIdentifier);
                    pos = end;
                }
            } else {
                if (!haveTail) {
                    const __m128i window = LineTail(p, length);
                    tailWordBits = unsigned(_mm_movemask_epi8(WordBytes(window)));
                    tailBytes = (static_cast<unsigned __int128>(quint64(_mm_cvtsi128_si64(
                                     _mm_unpackhi_epi64(window, window))))
                                 << 64)
                        | quint64(_mm_cvtsi128_si64(window));
                    haveTail = true;
                }
                const int shift = pos - (length - 16);
                const int n = std::countr_zero(~((tailWordBits >> shift) | 1));
                if (FPerfect) {
                    const unsigned __int128 bytes = tailBytes >> (8 * shift);
                    keyword = FindWordInWindow(quint64(bytes), quint64(bytes >> 64), n);
                } else {
                    keyword = FindWordInLine(p, length, pos, n);
                }
                FillStyle(styles + pos, n, keyword ? tsReservedWords : tsIdentifier);
                pos += n;
            }
#else
            const int end = WordEnd(p, pos, length);
            keyword = FindWordInLine(p, length, pos, end - pos);
            StoreStyle(styles + pos, end - pos, length - pos, keyword ? tsReservedWords : tsIdentifier);
            pos = end;
#endif
            if (keyword && keyword->Special) [[unlikely]] {
                if (keyword->Fold) {
                    if (keyword->Fold & FoldAsIdentifier)
                        FillStyle(styles + wordStart, pos - wordStart, tsIdentifier);
                    FoldWord(p, length, wordStart, pos, keyword->Fold & ~FoldAsIdentifier);
                }
                if (keyword->State >= 0 && keyword->State != state) {
                    state = keyword->State;
                    kinds = HasRow(state) ? FKinds[size_t(state)].data() : NoKinds.data();
                }
            }
        } else if (kind == tkDecimal) {
            // Most numbers are digits alone; ScanDecimalNumber reads the
            // others, with a fraction or an exponent.
            int end = pos + 1;
            while (end < length && quint8(p[end] - '0') < 10)
                ++end;
            quint8 style = tsInteger;
            if (end < length && (p[end] == '.' || (p[end] | 0x20) == 'e')) {
                TLineScan scan{p, length, pos, state};
                style = ScanDecimalNumber(scan) ? tsFloat : tsInteger;
                end = scan.Pos;
            }
            StoreStyle(styles + pos, end - pos, length - pos, style);
            pos = end;
        } else {
            if (kind == tkLone) {
                const quint32 lone = FInline[size_t(state)][p[pos]];
                if (pos + 1 == length || (p[pos + 1] != quint8(lone) && p[pos + 1] != quint8(lone >> 8))) {
                    styles[pos] = quint8(lone >> 16);
                    ++pos;
                    continue;
                }
            } else if (kind == tkQuoted) {
                // Most quoted texts are closed on their line and not joined
                // to what follows: read here without a handler call.
                const quint8 quote = p[pos];
                int end = pos + 1;
                for (;;) {
                    const int at = FindByte(p, end, length, quote);
                    if (at < 0) {
                        end = length;
                        break;
                    }
                    end = at + 1;
                    if (end == length || p[end] != quote)
                        break;
                    ++end; // a doubled quote stands for one
                }
                const quint32 text = FInline[size_t(state)][quote];
                if (end == length || p[end] != quint8(text)) {
                    StoreStyle(styles + pos, end - pos, length - pos, quint8(text >> 16));
                    pos = end;
                    continue;
                }
            }
            TLineScan scan{p, length, pos, state};
            const int style = (*FRows[size_t(state)])[p[pos]](*this, scan);
            const int end = HandlerTokenEnd(scan, pos);
            FillStyle(styles + pos, end - pos, quint8(style));
            pos = end;
            if (scan.State != state) {
                state = scan.State;
                kinds = HasRow(state) ? FKinds[size_t(state)].data() : NoKinds.data();
            }
        }
    }
    return state;
}

int TStringsParser::ColorLineByHandlers(const char* text, int length, int startState, quint8* styles)
{
    const auto* const p = reinterpret_cast<const quint8*>(text);
    int state = HasRow(startState) ? startState : 0;
    int pos = 0;
    while (pos < length) {
        const THandler handler = HasRow(state) ? (*FRows[size_t(state)])[p[pos]] : nullptr;
        if (!handler) {
            styles[pos++] = tsWhitespace;
            continue;
        }
        TLineScan scan{p, length, pos, state};
        const int style = handler(*this, scan);
        const int end = HandlerTokenEnd(scan, pos);
        std::memset(styles + pos, style, size_t(end - pos));
        pos = end;
        state = scan.State;
    }
    return state;
}

// ---------------------------------------------------------------------------
// Keywords

void TStringsParser::SetKeywords(std::initializer_list<const char*> words)
{
    FKeywords.assign(words.begin(), words.end());
    BuildKeywordTable();
}

void TStringsParser::SetKeywordState(const char* word, int state)
{
    FKeywordStates.emplace_back(word, state);
    BuildKeywordTable();
}

void TStringsParser::SetFoldWords(std::initializer_list<std::pair<const char*, quint8>> words)
{
    FFoldWords.assign(words.begin(), words.end());
    BuildKeywordTable();
}

void TStringsParser::FoldWord(const quint8*, int, int, int, int) {}

void TStringsParser::SetFolding(bool on)
{
    const bool was = FFolding;
    TCustomDCParser::SetFolding(on);
    if (FFolding != was)
        BuildKeywordTable();
}

void TStringsParser::SetCaseSensitive(bool value)
{
    FCaseSensitive = value;
    BuildKeywordTable();
}

void TStringsParser::MakeKey(const quint8* word, int length, TKey& key) const
{
    key.fill(0);
    auto* bytes = reinterpret_cast<quint8*>(key.data());
    std::memcpy(bytes, word, size_t(length));
    for (int i = 0; i < (length + 7) / 8; ++i)
        key[size_t(i)] |= FFoldBits & LowBytes(length - 8 * i);
}

Q_ALWAYS_INLINE quint32 TStringsParser::SlotOf(const TKey& key, int length) const
{
    quint64 h = (key[0] + quint64(length)) * FMultiplier;
    if (length > 8)
        h ^= key[1] * 0xC2B2AE3D27D4EB4Full;
    if (length > 16)
        h ^= key[2] * 0x165667B19E3779F9ull ^ key[3] * 0x27D4EB2F165667C5ull;
    return quint32(h >> FShift);
}

void TStringsParser::BuildKeywordTable()
{
    FFoldBits = FCaseSensitive ? 0 : 0x2020202020202020ull;
    struct TEntry {
        TKey Key;
        int Length;
        int State;
        quint8 Fold;
    };
    std::vector<TEntry> entries;
    const auto find = [&](const std::string& text) -> TEntry* {
        TKey key;
        MakeKey(reinterpret_cast<const quint8*>(text.data()), int(text.size()), key);
        for (TEntry& entry : entries)
            if (entry.Length == int(text.size()) && entry.Key == key)
                return &entry;
        return nullptr;
    };
    const auto add = [&](const std::string& text, quint8 fold) {
        Q_ASSERT(!text.empty() && text.size() <= MaxKeywordLength);
        if (find(text))
            return;
        TEntry entry{{}, int(text.size()), -1, fold};
        MakeKey(reinterpret_cast<const quint8*>(text.data()), entry.Length, entry.Key);
        entries.push_back(entry);
    };
    for (const std::string& text : FKeywords)
        add(text, 0);
    for (const auto& [text, state] : FKeywordStates)
        if (TEntry* entry = find(text))
            entry->State = state;
    // Fold words only while folding: off, the table and so the colouring
    // are exactly those of the keywords alone.
    if (FFolding) {
        for (const auto& [text, fold] : FFoldWords) {
            if (TEntry* entry = find(text))
                entry->Fold = quint8(fold & ~FoldAsIdentifier);
            else
                add(text, fold);
        }
    }

    // Try table sizes from four slots per keyword up, and a few multipliers
    // for each, for one without two keywords in a slot; else keep the first
    // and probe.
    int bits = 4;
    while ((size_t(1) << bits) < 4 * entries.size())
        ++bits;
    quint64 seed = 0x9E3779B97F4A7C15ull;
    auto nextMultiplier = [&seed] {
        seed += 0x9E3779B97F4A7C15ull;
        quint64 z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return (z ^ (z >> 31)) | 1;
    };
    FPerfect = false;
    for (int size = bits; size <= bits + 3 && !FPerfect; ++size) {
        for (int attempt = 0; attempt < 200 && !FPerfect; ++attempt) {
            FShift = 64 - size;
            FMultiplier = nextMultiplier();
            std::vector<bool> used(size_t(1) << size);
            FPerfect = true;
            for (const TEntry& entry : entries) {
                const quint32 slot = SlotOf(entry.Key, entry.Length);
                if (used[slot]) {
                    FPerfect = false;
                    break;
                }
                used[slot] = true;
            }
        }
    }
    if (!FPerfect) {
        FShift = 64 - bits;
        FMultiplier = 0x9E3779B97F4A7C15ull;
    }
    FTable.assign(size_t(1) << (64 - FShift), TKeyword());
    const quint32 mask = quint32(FTable.size() - 1);
    for (const TEntry& entry : entries) {
        quint32 slot = SlotOf(entry.Key, entry.Length);
        while (FTable[slot].Length)
            slot = (slot + 1) & mask;
        FTable[slot] = {entry.Key, quint8(entry.Length), qint8(entry.State), entry.Fold,
                        entry.State >= 0 || entry.Fold != 0};
    }
}

const TStringsParser::TKeyword* TStringsParser::FindKey(const TKey& key, int length) const
{
    const quint32 mask = quint32(FTable.size() - 1);
    for (quint32 slot = SlotOf(key, length);; slot = (slot + 1) & mask) {
        const TKeyword& entry = FTable[slot];
        if (entry.Length == length && entry.Key == key)
            return &entry;
        if (FPerfect || !entry.Length)
            return nullptr;
    }
}

const TStringsParser::TKeyword* TStringsParser::FindKeyword(const quint8* word, int length) const
{
    if (length <= 0 || length > MaxKeywordLength)
        return nullptr;
    TKey key;
    MakeKey(word, length, key);
    return FindKey(key, length);
}

// Most words are short: their bytes are read as two 64-bit loads where the
// line allows (the bytes past the word masked off), else one by one, and
// looked up without a call.
Q_ALWAYS_INLINE const TStringsParser::TKeyword* TStringsParser::FindWordInLine(const quint8* line, int lineLength,
                                                                               int start, int length) const
{
    if (length > 16 || !FPerfect || std::endian::native != std::endian::little)
        return FindKeyword(line + start, length);
    quint64 k0 = 0, k1 = 0;
    if (start + 16 <= lineLength) {
        std::memcpy(&k0, line + start, 8);
        std::memcpy(&k1, line + start + 8, 8);
    } else {
        for (int i = 0; i < length; ++i)
            (i < 8 ? k0 : k1) |= quint64(line[start + i]) << (8 * (i & 7));
    }
    return FindWordInWindow(k0, k1, length);
}

// The keyword of the n word bytes (1 <= n <= 16) at the start of two 64-bit
// words, in one probe of the perfect table (FPerfect).
Q_ALWAYS_INLINE const TStringsParser::TKeyword* TStringsParser::FindWordInWindow(quint64 low, quint64 high,
                                                                                 int n) const
{
    // The masks by shifts, off the probe's chain of loads.
    const quint64 k0 = (low | FFoldBits) & (n >= 8 ? ~quint64(0) : ~quint64(0) >> (64 - 8 * n));
    const quint64 k1 = n <= 8 ? 0 : (high | FFoldBits) & (~quint64(0) >> (128 - 8 * n));
    // SlotOf; k1 is 0 for a word of up to eight bytes.
    const quint64 h = ((k0 + quint64(n)) * FMultiplier) ^ (k1 * 0xC2B2AE3D27D4EB4Full);
    const TKeyword* entry = &FTable[quint32(h >> FShift)];
    return entry->Length == n && entry->Key[0] == k0 && entry->Key[1] == k1 ? entry : nullptr;
}

bool TStringsParser::IsKeyword(const quint8* word, int length) const
{
    // Folding is meant for word bytes only; another byte could fold onto one.
    for (int i = 0; i < length; ++i)
        if (!Has(word[i], ccWord))
            return false;
    const TKeyword* keyword = FindKeyword(word, length);
    return keyword && !(keyword->Fold & FoldAsIdentifier);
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

int CQuotedText(TStringsParser&, TLineScan& s)
{
    ScanEscapedText(s);
    return tsString;
}

int CSlash(TStringsParser& parser, TLineScan& s)
{
    if (s.Is(s.Pos + 1, '/')) {
        s.Pos = s.Length;
        return tsComment;
    }
    if (s.Is(s.Pos + 1, '*')) {
        s.Pos += 2;
        if (!ScanPast(s, "*/")) {
            s.State = TStringsParser::csComment;
            if (parser.Folding())
                parser.OpenFold(TFoldState::fkBlock);
        }
        return tsComment;
    }
    ++s.Pos;
    return tsDelimeters;
}

int CCommentRest(TStringsParser& parser, TLineScan& s)
{
    if (ScanPast(s, "*/")) {
        s.State = TStringsParser::csSource;
        if (parser.Folding())
            parser.CloseFold();
    }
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
    SetHandlers(csSource, 'A', 'Z', TStringsParser::WordToken);
    SetHandlers(csSource, 'a', 'z', TStringsParser::WordToken);
    SetHandler(csSource, '_', TStringsParser::WordToken);
    SetHandler(csSource, '/', CSlash);
    SetLoneByte(csSource, '/', tsDelimeters, "/*");
    SetHandler(csSource, '#', CDirective);
    SetHandlers(csSource, '1', '9', CNumber);
    SetHandler(csSource, '0', CZero);

    SetHandlers(csComment, '!', 255, CCommentRest);

    SetHandler(csDirective, '\t', CDirective);
    SetHandlers(csDirective, ' ', 255, CDirective);
    SetHandler(csDirective, '/', CDirectiveSlash);
}
