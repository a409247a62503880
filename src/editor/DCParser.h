#pragma once
// Highlighters colour source text one line at a time: every byte of a line
// gets one of the sixteen text styles, and the state at the end of a line
// (a comment or an assembler block left open) is where the next line starts.
// This runs over every visible line on every repaint and over whole files,
// so the loop works on plain bytes and allocates nothing.

#include <QtGlobal>

#include "settings/TextStyles.h"

#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Folding: what is carried from line to line: the nesting depth, what the
// outermost open blocks are (a structured type, a routine still before its
// body...) and a few flags a highlighter keeps for its own rules.
struct TFoldState {
    static constexpr int DepthBits = 11;
    static constexpr int KindBits = 2;
    // The kinds of the blocks at the first KeptKinds depths are kept, where
    // routines and types sit; deeper blocks read as plain blocks.
    static constexpr int KeptKinds = 5;
    static constexpr int FlagShift = DepthBits + KindBits * KeptKinds;
    static constexpr int FlagCount = 3;
    // All a fold state needs of the line state.
    static constexpr int Bits = FlagShift + FlagCount;
    // Deeper nesting is not counted (the control's fold levels end a little
    // beyond).
    static constexpr int MaxDepth = 2000;

    // What an open block is; the highlighter decides what each means.
    enum TKind { fkBlock = 0, fkType = 1, fkPending = 2, fkDeclared = 3 };

    static constexpr quint32 KindMask = (1u << KindBits) - 1;
    static constexpr int KindShift(int depth) { return DepthBits + KindBits * (depth - 1); }

    quint32 Value = 0;

    // Inline and plain: the colouring loop calls these for every block.
    int Depth() const { return int(Value & ((1u << DepthBits) - 1)); }
    // The innermost block's kind (fkBlock at the top and below the kept
    // depths).
    int Kind() const
    {
        const int depth = Depth();
        return unsigned(depth - 1) < unsigned(KeptKinds) ? int((Value >> KindShift(depth)) & KindMask) : fkBlock;
    }
    void Open(int kind)
    {
        const int depth = Depth();
        if (depth >= MaxDepth)
            return;
        ++Value;
        SetKind(kind);
    }
    void Close()
    {
        const int depth = Depth();
        if (depth == 0)
            return;
        if (depth <= KeptKinds)
            Value &= ~(KindMask << KindShift(depth));
        --Value;
    }
    void SetKind(int kind)
    {
        const int depth = Depth();
        if (unsigned(depth - 1) < unsigned(KeptKinds))
            Value = (Value & ~(KindMask << KindShift(depth))) | quint32(kind) << KindShift(depth);
    }
    bool Flag(int flag) const { return (Value >> (FlagShift + flag)) & 1u; }
    void SetFlag(int flag, bool on)
    {
        const quint32 bit = 1u << (FlagShift + flag);
        Value = on ? Value | bit : Value & ~bit;
    }
};

struct TFoldLine {
    TFoldState End;
    // The lowest depth reached in the line (its start included): the line
    // belongs to that level, and heads a fold when End goes deeper.
    int MinDepth = 0;
};

class TCustomDCParser {
public:
    virtual ~TCustomDCParser();
    // Colours one line: its bytes (UTF-8 or single-byte text, no line end),
    // the state the previous line ended in; writes one style index (0..15)
    // per byte into styles[0..length) and returns the end state.
    virtual int ColorLine(const char* text, int length, int startState, quint8* styles) = 0;
    // The highlighter's memory beyond the line state (the Pascal parser's last
    // comment opener). The control stores it with each line's end state so a
    // line can be recoloured on its own; 0 for highlighters without one.
    // Plain fields, not virtual calls: the control sets and reads them for
    // every line it colours.
    int Context() const { return FContext; }
    void SetContext(int context) { FContext = context; }
    // Whether a state is one this highlighter can end a line in.
    virtual bool IsKnownState(int state) const = 0;
    // Folding rides on the colouring: with it on, ColorLine also moves a
    // fold state through the blocks the line opens and closes, from the
    // keywords and comments it reads anyway. A highlighter without folding
    // returns false and the control shows no fold margin for it. Off,
    // colouring does no fold work at all.
    virtual bool Folds() const { return false; }
    virtual void SetFolding(bool on) { FFolding = on && Folds(); }
    bool Folding() const { return FFolding; }
    // Before ColorLine: the fold state the line starts in.
    void StartFoldLine(TFoldState fold)
    {
        FFold = fold;
        FFoldMin = fold.Depth();
    }
    // After ColorLine (text and the styles it wrote): the line's fold state
    // and lowest depth. Most lines need nothing more; a highlighter asks to
    // look at the whole line through NeedsLineEnd.
    TFoldLine EndFoldLine(const char* text, int length, const quint8* styles)
    {
        if (NeedsLineEnd(FFold))
            FoldLineEnd(text, length, styles);
        return {FFold, FFoldMin};
    }
    // For the token handlers, while ColorLine runs with folding on.
    void OpenFold(int kind) { FFold.Open(kind); }
    void CloseFold()
    {
        FFold.Close();
        FFoldMin = qMin(FFoldMin, FFold.Depth());
    }

protected:
    // Whether FoldLineEnd has work to do in this state: a flag the
    // highlighter sets, as every coloured line asks.
    static bool NeedsLineEnd(TFoldState fold) { return fold.Flag(LineEndFlag); }
    static constexpr int LineEndFlag = TFoldState::FlagCount - 1;
    virtual void FoldLineEnd(const char* text, int length, const quint8* styles);

    bool FFolding = false;
    TFoldState FFold;
    int FFoldMin = 0;
    int FContext = 0;
};

// Where the colouring loop stands in a line. A handler is called with Pos at
// the first byte of its token; it leaves Pos one past the token's last byte
// and State at the state the line goes on in.
struct TLineScan {
    const quint8* Text;
    int Length;
    int Pos;
    int State;

    bool Is(int i, char c) const { return i < Length && Text[i] == quint8(c); }
};

// Byte classes and the scanners the highlighters share. Only ASCII letters
// count as letters: identifiers of the languages coloured here are ASCII.
namespace DCScan {

enum TCharClass : quint8 {
    ccLetter = 1,     // A-Z a-z
    ccDigit = 2,      // 0-9
    ccHexDigit = 4,   // 0-9 A-F a-f
    ccBinDigit = 8,   // 0 1
    ccWordStart = 16, // a letter or "_"
    ccWord = 32,      // a letter, a digit or "_"
};

constexpr std::array<quint8, 256> MakeCharClasses()
{
    std::array<quint8, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        quint8 k = 0;
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool digit = c >= '0' && c <= '9';
        if (letter)
            k |= ccLetter | ccWordStart | ccWord;
        if (digit)
            k |= ccDigit | ccHexDigit | ccWord;
        if ((c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'))
            k |= ccHexDigit;
        if (c == '0' || c == '1')
            k |= ccBinDigit;
        if (c == '_')
            k |= ccWordStart | ccWord;
        classes[c] = k;
    }
    return classes;
}

inline constexpr std::array<quint8, 256> CharClasses = MakeCharClasses();

inline bool Has(quint8 c, quint8 charClass) { return CharClasses[c] & charClass; }
inline quint8 FoldCase(quint8 c) { return quint8(c - 'A') < 26 ? quint8(c + 32) : c; }

// The word of length bytes at text equals lower (small letters), in any case.
inline bool WordIs(const quint8* text, int length, std::string_view lower)
{
    if (size_t(length) != lower.size())
        return false;
    for (int i = 0; i < length; ++i)
        if (FoldCase(text[i]) != quint8(lower[size_t(i)]))
            return false;
    return true;
}

// Moves Pos past every byte of the class.
inline void Skip(TLineScan& s, quint8 charClass)
{
    while (s.Pos < s.Length && Has(s.Text[s.Pos], charClass))
        ++s.Pos;
}

// Moves Pos past the first occurrence of closer at or after Pos and returns
// true; without one, moves Pos to the end of the line and returns false.
bool ScanPast(TLineScan& s, std::string_view closer);

// A decimal number at Pos: digits; a "." with a digit after it and the
// digits that follow; then "E" or "e", an optional sign and digits. A "."
// or an exponent mark without a digit after it is not part of the number.
// Returns whether the number has a fraction or an exponent.
bool ScanDecimalNumber(TLineScan& s);

// A quoted text at Pos (the opening quote), with backslash escapes: up to
// the next equal quote not escaped by a backslash, else to the end of the
// line.
void ScanEscapedText(TLineScan& s);

} // namespace DCScan

// A highlighter made of a keyword list and a table of token handlers, one
// per state and byte.
class TStringsParser : public TCustomDCParser {
public:
    // Consumes one token of at least one byte and returns its style.
    using THandler = int (*)(TStringsParser& parser, TLineScan& scan);

    static constexpr int StateCount = 16;
    static constexpr int MaxKeywordLength = 32;

    TStringsParser(const TStringsParser&) = delete;
    TStringsParser& operator=(const TStringsParser&) = delete;
    ~TStringsParser() override;

    // A start state the highlighter does not know is taken as state 0.
    int ColorLine(const char* text, int length, int startState, quint8* styles) override;
    // The same colouring read token by token through the handler table
    // alone: slow, but plainly what the table says. ColorLine's inline
    // paths must agree with it (the fuzz targets and tests compare them).
    int ColorLineByHandlers(const char* text, int length, int startState, quint8* styles);
    bool IsKnownState(int state) const override;
    // The fold words join the keyword table only while folding is on.
    void SetFolding(bool on) override;

    // Keywords match regardless of letter case unless this is on.
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool value);
    bool IsKeyword(const quint8* word, int length) const;
    // Reserved-word style for a keyword, identifier style for another word.
    int WordStyle(const quint8* word, int length) const
    {
        return IsKeyword(word, length) ? tsReservedWords : tsIdentifier;
    }

    // The shared token handlers. The colouring loop knows them and runs
    // them inline, without a call per token.
    // One byte, a delimiter.
    static int DelimiterToken(TStringsParser& parser, TLineScan& s);
    // A word of letters, digits and "_": a keyword or an identifier; a
    // keyword given a state with SetKeywordState enters it.
    static int WordToken(TStringsParser& parser, TLineScan& s);
    // A decimal number as ScanDecimalNumber reads it: float or integer.
    static int DecimalToken(TStringsParser& parser, TLineScan& s);

    // The states of the C-style rules.
    enum TCStyleState { csSource = 0, csComment = 2, csDirective = 10 };

protected:
    // Installs the defaults: in state 0 every byte from "!" up is a
    // one-byte delimiter.
    TStringsParser();

    void SetKeywords(std::initializer_list<const char*> words);
    // The keyword (one of SetKeywords') enters this state when WordToken
    // reads it.
    void SetKeywordState(const char* word, int state);
    // Words whose blocks fold: with folding on, the colouring loop calls
    // FoldWord with the word's action (1..127) when it reads one. A word
    // that is no keyword (an action with FoldAsIdentifier) keeps the
    // identifier style.
    static constexpr quint8 FoldAsIdentifier = 0x80;
    void SetFoldWords(std::initializer_list<std::pair<const char*, quint8>> words);
    // A fold word of [start, end) in a line of length bytes, action without
    // FoldAsIdentifier.
    virtual void FoldWord(const quint8* line, int length, int start, int end, int action);
    // A null handler removes the one installed.
    void SetHandler(int state, int ch, THandler handler);
    void SetHandlers(int state, int first, int last, THandler handler);
    // Tells the colouring loop that the handler installed for ch in state
    // reads ch alone, in style, without a change of state, when the byte
    // after it is none of followers (one or two bytes) or the line ends
    // there: the loop then styles it without calling the handler. Set after
    // the handler; SetHandler for the same byte drops it.
    void SetLoneByte(int state, int ch, quint8 style, std::string_view followers);
    // Tells the colouring loop that the handler installed for quote in state
    // reads a quoted text in style: from the quote to the next one, a doubled
    // quote standing for one, else to the end of the line, without a change
    // of state; when the byte after the closing quote is joiner, the handler
    // is called instead (to read what follows). Set after the handler.
    void SetQuotedText(int state, int quote, quint8 style, char joiner);

    // The C-style rules the resource-script and C/C++ highlighters share:
    // quoted texts with escapes, "/*" and "//" comments, "#" directives that
    // a trailing backslash carries into the next line, and numbers with
    // integer suffixes (ui64, UL, L...) and "0x" hex.
    void InstallCStyleRules();

private:
    using THandlerRow = std::array<THandler, 256>;
    // How the colouring loop treats a byte in a state: the shared handlers
    // inline, the others through their handler.
    // A blank's and a delimiter's kind is its style, so a run of them is
    // styled straight from the kind row.
    enum TTokenKind : quint8 {
        tkBlank = tsWhitespace,
        tkDelimiter = tsDelimeters,
        tkWord = TextStyleCount,
        tkDecimal,
        tkLone,   // see SetLoneByte
        tkQuoted, // see SetQuotedText
        tkHandler
    };
    using TKindRow = std::array<quint8, 256>;

    // Keywords are kept folded (unless case-sensitive) and zero-padded to
    // whole 64-bit words, so a lookup compares a word at a time.
    static constexpr int KeyWordCount = MaxKeywordLength / 8;
    using TKey = std::array<quint64, KeyWordCount>;
    struct TKeyword {
        TKey Key{};
        quint8 Length = 0; // 0: empty slot
        qint8 State = -1;  // the state the keyword enters, or -1
        quint8 Fold = 0;   // its fold action (SetFoldWords), or 0
        // State or Fold set: the colouring loop's one test per keyword.
        bool Special = false;
    };

    THandlerRow& Row(int state);
    // IsKnownState without a virtual call, for the colouring loops.
    bool HasRow(int state) const { return unsigned(state) < unsigned(StateCount) && FRows[size_t(state)]; }
    void BuildKeywordTable();
    void MakeKey(const quint8* word, int length, TKey& key) const;
    quint32 SlotOf(const TKey& key, int length) const;
    // The keyword entry of a word of word bytes, or null.
    const TKeyword* FindKeyword(const quint8* word, int length) const;
    const TKeyword* FindKey(const TKey& key, int length) const;
    // FindKeyword for a word inside a line of lineLength bytes at offset
    // start: reads the word's bytes eight at a time where the line allows.
    const TKeyword* FindWordInLine(const quint8* line, int lineLength, int start, int length) const;
    // The keyword of a word of n (1..16) bytes read as two little-endian
    // 64-bit words, the bytes past it not yet masked off.
    const TKeyword* FindWordInWindow(quint64 low, quint64 high, int n) const;

    std::array<std::unique_ptr<THandlerRow>, StateCount> FRows;
    std::array<TKindRow, StateCount> FKinds{};
    // For tkLone bytes: the two followers that make the byte the start of a
    // longer token (bits 0-7, 8-15) and its style alone (bits 16-23). For
    // tkQuoted bytes: the joiner (bits 0-7) and the text's style (16-23).
    std::array<std::array<quint32, 256>, StateCount> FInline{};
    bool FCaseSensitive = false;
    std::vector<std::string> FKeywords;
    std::vector<std::pair<std::string, int>> FKeywordStates;
    std::vector<std::pair<std::string, quint8>> FFoldWords;
    // A hash table of the keywords. The multiplier is picked so that no two
    // keywords share a slot when one can be found (FPerfect): then a lookup
    // is one hash and one compare.
    std::vector<TKeyword> FTable;
    quint64 FMultiplier = 0;
    int FShift = 0;
    bool FPerfect = false;
    // OR-ed into every byte of a key: bit 5 turns ASCII capitals into small
    // letters (word bytes stay distinct), or 0 when case-sensitive.
    quint64 FFoldBits = 0;
};
