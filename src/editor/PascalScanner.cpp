#include "editor/PascalScanner.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

#include "editor/DCParser.h"
#include "editor/PascalParser.h"
#include "settings/TextStyles.h"

using namespace DCScan;

QString DeclarationKindText(TDeclarationKind kind)
{
    static const char* const texts[] = {"unit", "program", "library", "const", "type", "var", "resourcestring",
                                        "procedure", "function", "constructor", "destructor", "operator",
                                        "property", "field", "label"};
    return QString::fromLatin1(texts[int(kind)]);
}

namespace {

// Signatures longer than this are cut: a parameter hint shows no more.
constexpr int MaxSignature = 400;

// The words the scanner tells apart; any other word is kwNone.
enum TWord : quint8 {
    kwNone,
    kwAbstract,
    kwAlias,
    kwAsm,
    kwAssembler,
    kwAutomated,
    kwBegin,
    kwBitpacked,
    kwCase,
    kwCdecl,
    kwClass,
    kwCompilerproc,
    kwConst,
    kwConstructor,
    kwCppdecl,
    kwDefault,
    kwDeprecated,
    kwDestructor,
    kwDispid,
    kwDispinterface,
    kwDynamic,
    kwEnd,
    kwEnumerator,
    kwExperimental,
    kwExport,
    kwExternal,
    kwFar,
    kwFinal,
    kwFinalization,
    kwFor,
    kwForward,
    kwFunction,
    kwGeneric,
    kwHardfloat,
    kwHelper,
    kwImplementation,
    kwImplements,
    kwIn,
    kwIndex,
    kwInitialization,
    kwInline,
    kwInterface,
    kwInternconst,
    kwInternproc,
    kwInterrupt,
    kwIocheck,
    kwLabel,
    kwLibrary,
    kwLocal,
    kwMessage,
    kwMsAbiCdecl,
    kwMsAbiDefault,
    kwMwpascal,
    kwNear,
    kwNodefault,
    kwNoinline,
    kwNoreturn,
    kwNostackframe,
    kwObject,
    kwOf,
    kwOldfpccall,
    kwOperator,
    kwOverload,
    kwOverride,
    kwPacked,
    kwPascal,
    kwPlatform,
    kwPrivate,
    kwProcedure,
    kwProgram,
    kwProperty,
    kwProtected,
    kwPublic,
    kwPublished,
    kwRead,
    kwRecord,
    kwRegister,
    kwReintroduce,
    kwResourcestring,
    kwRtlproc,
    kwSafecall,
    kwSaveregisters,
    kwSealed,
    kwSoftfloat,
    kwStatic,
    kwStdcall,
    kwStored,
    kwStrict,
    kwSyscall,
    kwSysvAbiCdecl,
    kwSysvAbiDefault,
    kwThreadvar,
    kwTry,
    kwType,
    kwUnimplemented,
    kwUnit,
    kwUses,
    kwVar,
    kwVarargs,
    kwVectorcall,
    kwVirtual,
    kwWeakexternal,
    kwWinapi,
    kwWrite,
    kwCount
};

constexpr std::string_view WordTexts[] = {
    "",
    "abstract",
    "alias",
    "asm",
    "assembler",
    "automated",
    "begin",
    "bitpacked",
    "case",
    "cdecl",
    "class",
    "compilerproc",
    "const",
    "constructor",
    "cppdecl",
    "default",
    "deprecated",
    "destructor",
    "dispid",
    "dispinterface",
    "dynamic",
    "end",
    "enumerator",
    "experimental",
    "export",
    "external",
    "far",
    "final",
    "finalization",
    "for",
    "forward",
    "function",
    "generic",
    "hardfloat",
    "helper",
    "implementation",
    "implements",
    "in",
    "index",
    "initialization",
    "inline",
    "interface",
    "internconst",
    "internproc",
    "interrupt",
    "iocheck",
    "label",
    "library",
    "local",
    "message",
    "ms_abi_cdecl",
    "ms_abi_default",
    "mwpascal",
    "near",
    "nodefault",
    "noinline",
    "noreturn",
    "nostackframe",
    "object",
    "of",
    "oldfpccall",
    "operator",
    "overload",
    "override",
    "packed",
    "pascal",
    "platform",
    "private",
    "procedure",
    "program",
    "property",
    "protected",
    "public",
    "published",
    "read",
    "record",
    "register",
    "reintroduce",
    "resourcestring",
    "rtlproc",
    "safecall",
    "saveregisters",
    "sealed",
    "softfloat",
    "static",
    "stdcall",
    "stored",
    "strict",
    "syscall",
    "sysv_abi_cdecl",
    "sysv_abi_default",
    "threadvar",
    "try",
    "type",
    "unimplemented",
    "unit",
    "uses",
    "var",
    "varargs",
    "vectorcall",
    "virtual",
    "weakexternal",
    "winapi",
    "write",
};

// A set of words, one bit each.
struct TWordSet {
    quint64 Bits[2] = {0, 0};
    // At compile time: a test against a set is two instructions.
    consteval TWordSet(std::initializer_list<TWord> words)
    {
        for (TWord w : words)
            Bits[w / 64] |= quint64(1) << (w % 64);
    }
    constexpr bool Contains(TWord w) const { return (Bits[w / 64] >> (w % 64)) & 1; }
};
static_assert(kwCount <= 128);

// Words that end a routine's header as its directives.
constexpr TWordSet Directives{kwOverload, kwVirtual, kwOverride, kwAbstract, kwCdecl, kwStdcall, kwInline, kwForward, kwExternal, kwReintroduce, kwStatic, kwDynamic, kwMessage, kwRegister, kwPascal, kwSafecall, kwAssembler, kwExport, kwDeprecated, kwPlatform, kwExperimental, kwUnimplemented, kwVarargs, kwNoreturn, kwLocal, kwNostackframe, kwInterrupt, kwIocheck, kwHardfloat, kwFinal, kwCompilerproc, kwInternproc, kwRtlproc, kwWeakexternal, kwAlias, kwMwpascal, kwVectorcall, kwWinapi, kwFar, kwNear, kwPublic, kwSaveregisters, kwSoftfloat, kwOldfpccall, kwSyscall, kwEnumerator, kwDispid, kwMsAbiDefault, kwSysvAbiDefault, kwMsAbiCdecl, kwSysvAbiCdecl, kwNoinline, kwCppdecl, kwInternconst};

struct TToken;
// Room for tokens, left uninitialised: a token is written before it is read.
struct TTokenBuffer {
    std::unique_ptr<TToken[]> Data;
    size_t Capacity = 0;
};

struct TToken {
    enum TKind : quint8 { Word, Symbol, Literal } Kind;
    // A word's TWord, a symbol's byte, a literal's style (adjacent literals
    // of one style are one token, as the editor colours them).
    quint8 Key;
    // Where in the file; the line and column come from the lines' starts
    // when asked (for a declaration), which keeps a token at 12 bytes.
    int Offset;
    int Length;
};

// The words of TWord by their folded spelling: an open hash table filled
// once, looked up with the hash the tokenizer computes while it reads a
// word, so telling a keyword from a name costs one probe in most cases.
class TWordTable {
public:
    static constexpr int MaxLength = 16;

    // The hash of a word of at least two bytes, the same in any letter case
    // (bit 5 set folds letters and keeps digits and "_" apart): its length
    // and three of its bytes, so most words are not read twice.
    static quint32 Hash(const char* word, int length)
    {
        return quint32(length) * 0x01000193u ^ quint32(quint8(word[0] | 0x20)) << 16
               ^ quint32(quint8(word[1] | 0x20)) << 8 ^ quint32(quint8(word[length - 1] | 0x20));
    }

    TWordTable()
    {
        for (int w = 1; w < kwCount; ++w) {
            const std::string_view text = WordTexts[w];
            quint32 slot = Slot(Hash(text.data(), int(text.size())));
            while (entries_[slot].Length)
                slot = (slot + 1) & Mask;
            TEntry& e = entries_[slot];
            e.Length = quint8(text.size());
            e.Word = TWord(w);
            for (size_t i = 0; i < text.size(); ++i)
                e.Folded[i] = char(text[i] | 0x20);
        }
    }

    TWord Find(const char* word, int length) const
    {
        if (length < 2 || length > MaxLength)
            return kwNone;
        for (quint32 slot = Slot(Hash(word, length));; slot = (slot + 1) & Mask) {
            const TEntry& e = entries_[slot];
            if (!e.Length)
                return kwNone;
            if (e.Length == length && Equal(e.Folded, word, length))
                return e.Word;
        }
    }

private:
    static constexpr quint32 Mask = 511;
    static quint32 Slot(quint32 hash) { return (hash * 0x9E3779B1u) >> 23; }
    static bool Equal(const char* folded, const char* word, int length)
    {
        for (int i = 0; i < length; ++i)
            if (folded[i] != char(word[i] | 0x20))
                return false;
        return true;
    }
    struct TEntry {
        char Folded[MaxLength] = {};
        quint8 Length = 0; // 0: empty slot
        TWord Word = kwNone;
    };
    TEntry entries_[Mask + 1];
};

const TWordTable& Words()
{
    static const TWordTable table;
    return table;
}

// The file's tokens: words, one-byte symbols and literals, by the Pascal
// highlighter's rules (the same words, strings, numbers, comments and
// assembler blocks the editor colours), read straight from the bytes.
// Comments and assembler text are left out, include directives noted.
class TTokenizer {
public:
    // Reads the tokens into the first elements of buffer (grown as
    // needed): how many, and whether the file has a block (a "begin" or an
    // "asm").
    static std::pair<size_t, bool> Read(const QByteArray& source, TTokenBuffer& buffer, QStringList& includes,
                                        std::vector<int>& includeLines, std::vector<int>& lineStarts)
    {
        TTokenizer t(buffer, includes);
        lineStarts.clear();
        const char* const text = source.constData();
        const int size = int(source.size());
        for (int start = 0; start < size; ++t.line_) {
            const void* newline = std::memchr(text + start, '\n', size_t(size - start));
            const int end = newline ? int(static_cast<const char*>(newline) - text) : size;
            int length = end - start;
            if (length > 0 && text[start + length - 1] == '\r')
                --length;
            lineStarts.push_back(start);
            t.lineStart_ = start;
            t.ReadLine(reinterpret_cast<const quint8*>(text + start), length, start);
            includeLines.resize(size_t(includes.size()), t.line_);
            start = end + 1;
        }
        return {t.Count(), t.hasBlocks_};
    }

private:
    // Where a line ends up: in source text, in an assembler block, or
    // inside a comment left open (and which closer ends it).
    enum TState : quint8 { Source, BraceComment, ParenComment, SlashComment, Asm, AsmBraceComment, AsmParenComment };

    TTokenizer(TTokenBuffer& tokens, QStringList& includes) : tokens_(tokens), includes_(includes) {}

    // The buffer only grows; the tokens up to next_ are the file's.
    TTokenBuffer& tokens_;
    TToken* next_ = tokens_.Data.get();
    TToken* end_ = tokens_.Data.get() + tokens_.Capacity;
    const TWordTable& words_ = Words();
    QStringList& includes_;
    bool hasBlocks_ = false;
    TState state_ = Source;
    int line_ = 0;
    int lineStart_ = 0; // the line's offset in the file

    // Past the closer from i, or -1 when the line has none.
    static int Past(const quint8* p, int length, int i, char first, char second)
    {
        while (i < length) {
            const void* at = std::memchr(p + i, first, size_t(length - i));
            if (!at)
                return -1;
            i = int(static_cast<const quint8*>(at) - p) + 1;
            if (!second)
                return i;
            if (i < length && p[i] == quint8(second))
                return i + 1;
        }
        return -1;
    }

    // A comment from after its opener: the line goes on past the closer,
    // or the comment stays open into the next line in open.
    int Comment(const quint8* p, int length, int i, char first, char second, TState open)
    {
        const int past = Past(p, length, i, first, second);
        if (past >= 0)
            return past;
        state_ = open;
        return length;
    }

    Q_NEVER_INLINE void Grow()
    {
        const size_t used = Count();
        const size_t capacity = std::max<size_t>(4096, tokens_.Capacity * 2);
        std::unique_ptr<TToken[]> data(new TToken[capacity]);
        if (used)
            std::memcpy(data.get(), tokens_.Data.get(), used * sizeof(TToken));
        tokens_.Data = std::move(data);
        tokens_.Capacity = capacity;
        next_ = tokens_.Data.get() + used;
        end_ = tokens_.Data.get() + capacity;
    }
    size_t Count() const { return tokens_.Data ? size_t(next_ - tokens_.Data.get()) : 0; }

    void Push(TToken::TKind kind, quint8 key, int offset, int length)
    {
        // Field by field into place: a token built aside and copied in
        // would be stored in four parts and loaded whole, which stalls.
        if (next_ == end_)
            Grow();
        TToken& t = *next_++;
        t.Kind = kind;
        t.Key = key;
        t.Offset = offset;
        t.Length = length;
    }

    // A literal: one token with the literal just before it when they touch
    // and have the same style.
    void PushLiteral(quint8 style, int offset, int length)
    {
        if (Count()) {
            TToken& last = next_[-1];
            if (last.Kind == TToken::Literal && last.Key == style && last.Offset >= lineStart_
                && last.Offset + last.Length == offset) {
                last.Length += length;
                return;
            }
        }
        Push(TToken::Literal, style, offset, length);
    }

    void ReadLine(const quint8* p, int length, int offset)
    {
        for (int i = 0; i < length;)
            i = state_ >= Asm ? ReadAsm(p, length, i) : ReadSource(p, length, i, offset);
    }

    // From i in source text (or a comment carried into the line), up to a
    // change of state or the line's end.
    int ReadSource(const quint8* p, int length, int i, int offset)
    {
        if (state_ != Source) {
            const bool brace = state_ == BraceComment;
            const char first = brace ? '}' : '*';
            const char second = brace ? 0 : state_ == ParenComment ? ')' : '/';
            const int past = Past(p, length, i, first, second);
            if (past < 0)
                return length;
            state_ = Source;
            i = past;
        }
        while (i < length) {
            const quint8 c = p[i];
            if (c <= ' ') {
                ++i;
            } else if (Has(c, ccWordStart)) {
                int j = i + 1;
                while (j < length && Has(p[j], ccWord))
                    ++j;
                const TWord word = words_.Find(reinterpret_cast<const char*>(p + i), j - i);
                Push(TToken::Word, word, offset + i, j - i);
                i = j;
                if (word == kwBegin || word == kwAsm) {
                    hasBlocks_ = true;
                    if (word == kwAsm) {
                        state_ = Asm;
                        return i;
                    }
                }
            } else if (Has(c, ccDigit)) {
                TLineScan scan{p, length, i, 0};
                const quint8 style = ScanDecimalNumber(scan) ? tsFloat : tsInteger;
                PushLiteral(style, offset + i, scan.Pos - i);
                i = scan.Pos;
            } else if (c == '$') {
                int j = i + 1;
                while (j < length && Has(p[j], ccHexDigit))
                    ++j;
                PushLiteral(tsInteger, offset + i, j - i);
                i = j;
            } else if (c == '\'' || c == '#') {
                TLineScan scan{p, length, i, 0};
                PascalText::SkipStringLiteral(scan);
                PushLiteral(tsString, offset + i, scan.Pos - i);
                i = scan.Pos;
            } else if (c == '{') {
                if (i + 2 < length && p[i + 1] == '$')
                    ReadInclude(p + i + 2, length - i - 2);
                i = Comment(p, length, i + 1, '}', 0, BraceComment);
            } else if (c == '(' && i + 1 < length && p[i + 1] == '*') {
                i = Comment(p, length, i + 2, '*', ')', ParenComment);
            } else if (c == '/' && i + 1 < length && p[i + 1] == '*') {
                i = Comment(p, length, i + 2, '*', '/', SlashComment);
            } else if ((c == '/' || c == '-') && i + 1 < length && p[i + 1] == c) {
                i = length; // "//" or "--" to the line's end
            } else {
                Push(TToken::Symbol, c, offset + i, 1);
                ++i;
            }
            if (state_ != Source)
                return length;
        }
        return i;
    }

    // From i in an assembler block (or a comment carried into the line):
    // comments are skipped, the rest is assembler text up to an "end"
    // standing alone, which is read as a word and ends the block.
    int ReadAsm(const quint8* p, int length, int i)
    {
        if (state_ != Asm) {
            const int past = state_ == AsmBraceComment ? Past(p, length, i, '}', 0) : Past(p, length, i, '*', ')');
            if (past < 0)
                return length;
            state_ = Asm;
            i = past;
        }
        while (i < length) {
            const quint8 c = p[i];
            if (c <= ' ') {
                ++i;
            } else if (c == '{') {
                if (i + 2 < length && p[i + 1] == '$') // directives count in assembler blocks too
                    ReadInclude(p + i + 2, length - i - 2);
                i = Comment(p, length, i + 1, '}', 0, AsmBraceComment);
            } else if (c == '(' && i + 1 < length && p[i + 1] == '*') {
                i = Comment(p, length, i + 2, '*', ')', AsmParenComment);
            } else if ((c == '/' || c == '-') && i + 1 < length && p[i + 1] == c) {
                i = length;
            } else if (c == '(' || c == '/' || c == '-') {
                ++i; // alone: assembler text
            } else if (PascalText::EndStandsAlone(p, length, i)) {
                state_ = Source;
                return i;
            } else {
                // An assembler run: up to a blank, a comment's opener or an
                // "end" standing alone.
                int j = i + 1;
                for (; j < length; ++j) {
                    const quint8 b = p[j];
                    if (b <= ' ' || b == '{' || (b == '(' && j + 1 < length && p[j + 1] == '*')
                        || (b == '/' && j + 1 < length && p[j + 1] == '/'))
                        break;
                    if ((b | 0x20) == 'e' && PascalText::EndStandsAlone(p, length, j))
                        break;
                }
                i = j;
            }
            if (state_ != Asm)
                return length;
        }
        return i;
    }

    // "{$I name}" or "{$INCLUDE name}" from after the "$".
    void ReadInclude(const quint8* p, int length)
    {
        int n = 0;
        while (n < length && Has(p[n], ccLetter))
            ++n;
        const bool include = (n == 1 && FoldCase(p[0]) == 'i')
                             || (n == 7 && FoldCase(p[0]) == 'i' && FoldCase(p[2]) == 'c' && FoldCase(p[6]) == 'e');
        if (!include || n >= length || (p[n] != ' ' && p[n] != '\t'))
            return;
        int end = n;
        while (end < length && p[end] != '}')
            ++end;
        QString name = QString::fromUtf8(reinterpret_cast<const char*>(p + n), end - n).trimmed();
        if (name.startsWith(QLatin1Char('\'')) && name.endsWith(QLatin1Char('\'')) && name.size() >= 2)
            name = name.mid(1, name.size() - 2);
        if (!name.isEmpty() && !name.startsWith(QLatin1Char('%')))
            includes_ << name;
    }
};

class TScanner {
public:
    explicit TScanner(const QByteArray& source) : source_(source)
    {
        TTokenBuffer& buffer = Buffer();
        const auto [count, hasBlocks] = TTokenizer::Read(source, buffer, out_.Includes, includeLines_, lineStarts_);
        tokens_ = buffer.Data.get();
        count_ = count;
        hasBlocks_ = hasBlocks;
        out_.InterfaceIncludes = int(out_.Includes.size());
    }

    TSourceDeclarations Run()
    {
        while (!AtEnd()) {
            const size_t before = pos_;
            TopLevel();
            if (pos_ == before)
                ++pos_; // whatever it was, it is passed
        }
        return std::move(out_);
    }

private:
    using K = TDeclarationKind;

    // The tokens' memory stays with the thread from file to file: most
    // files of an index fit in what the largest before them needed, so
    // the tokens are written to memory already at hand.
    static TTokenBuffer& Buffer()
    {
        thread_local TTokenBuffer tokens;
        return tokens;
    }

public:
    // The memory a very large file needed is not kept.
    static void ReleaseLargeBuffer()
    {
        if (Buffer().Capacity > KeptTokens)
            Buffer() = TTokenBuffer();
    }

private:
    // 48 MB: the tokens of the largest sources (the thread that builds an
    // index ends with it, and its buffer with it).
    static constexpr size_t KeptTokens = size_t(1) << 22;
    const QByteArray& source_;
    const TToken* tokens_ = nullptr;
    size_t count_ = 0;
    size_t pos_ = 0;
    TSourceDeclarations out_;
    bool interfacePart_ = false;
    bool isUnit_ = false;
    std::vector<int> includeLines_;
    std::vector<int> lineStarts_; // each line's offset in the file

    int LineOf(const TToken& t) const
    {
        return int(std::upper_bound(lineStarts_.begin(), lineStarts_.end(), t.Offset) - lineStarts_.begin()) - 1;
    }
    // A file without any block (an include file of routine headers) has no
    // routine bodies: a header followed by another is not nesting.
    bool hasBlocks_ = false;
    // Nested structures and routines deeper than this are read flat, so
    // no input can exhaust the stack.
    static constexpr int MaxNesting = 32;
    int nesting_ = 0;
    struct TNest {
        int& Depth;
        explicit TNest(int& depth) : Depth(++depth) {}
        ~TNest() { --Depth; }
    };

    // --- Tokens ---
    bool AtEnd() const { return pos_ >= count_; }
    const TToken* Peek(size_t ahead = 0) const
    {
        return pos_ + ahead < count_ ? &tokens_[pos_ + ahead] : nullptr;
    }
    static bool IsWord(const TToken* t, TWord word) { return t && t->Kind == TToken::Word && t->Key == word; }
    static bool IsWordAny(const TToken* t, TWordSet words)
    {
        return t && t->Kind == TToken::Word && words.Contains(TWord(t->Key));
    }
    static bool IsSymbol(const TToken* t, char c)
    {
        return t && t->Kind == TToken::Symbol && t->Key == quint8(c);
    }
    // The kind a word stands for in a table of (word, kind), else otherwise.
    struct TWordKind {
        TWord Word;
        K Kind;
    };
    static K KindOfWord(const TToken* t, std::initializer_list<TWordKind> kinds, K otherwise)
    {
        for (const TWordKind& k : kinds)
            if (IsWord(t, k.Word))
                return k.Kind;
        return otherwise;
    }
    bool PeekWord(TWord word, size_t ahead = 0) const { return IsWord(Peek(ahead), word); }
    bool PeekSymbol(char c, size_t ahead = 0) const { return IsSymbol(Peek(ahead), c); }
    // A word is ASCII (the tokenizer's words are), read without decoding.
    QString Text(const TToken& t) const
    {
        const char* p = source_.constData() + t.Offset;
        return t.Kind == TToken::Word ? QString::fromLatin1(p, t.Length) : QString::fromUtf8(p, t.Length);
    }
    bool IsName(const TToken* t) const { return t && t->Kind == TToken::Word && !IsStructureWord(t); }

    // Words that begin a new part of the file: a declaration list ends
    // before them.
    bool IsStructureWord(const TToken* t) const
    {
        static constexpr TWordSet words{kwBegin, kwConst, kwType, kwVar, kwThreadvar, kwResourcestring, kwLabel,
                                        kwProcedure, kwFunction, kwConstructor, kwDestructor, kwOperator, kwClass,
                                        kwImplementation, kwInterface, kwInitialization, kwFinalization, kwEnd,
                                        kwUses, kwAsm, kwProperty, kwPrivate, kwProtected, kwPublic, kwPublished,
                                        kwStrict, kwCase, kwGeneric};
        return IsWordAny(t, words);
    }
    bool IsRoutineWord(const TToken* t) const
    {
        return IsWordAny(t, {kwProcedure, kwFunction, kwConstructor, kwDestructor, kwOperator});
    }

    // Skips to the ";" that ends a declaration (outside brackets) and past
    // it; stops before a word that cannot be inside one when brackets are
    // left open (unfinished code).
    void SkipPastSemicolon()
    {
        int depth = 0;
        while (!AtEnd()) {
            const TToken* t = Peek();
            if (t->Kind == TToken::Symbol) {
                const char c = char(t->Key);
                if (c == '(' || c == '[')
                    ++depth;
                else if ((c == ')' || c == ']') && depth > 0)
                    --depth;
                else if (c == ';' && depth == 0) {
                    ++pos_;
                    return;
                }
            } else if (depth == 0 && IsWordAny(t, {kwBegin, kwImplementation, kwEnd, kwRecord, kwClass,
                                                     kwObject, kwProcedure, kwFunction, kwConstructor,
                                                     kwDestructor, kwProperty})
                       && !IsWordAny(Peek(), {kwProcedure, kwFunction})) {
                return; // a ";" left out: what follows is read on its own
            } else if (depth == 0 && IsWordAny(t, {kwProcedure, kwFunction}) && pos_ > 0
                       && !IsWord(&tokens_[pos_ - 1], kwOf) && !IsSymbol(&tokens_[pos_ - 1], '=')
                       && !IsSymbol(&tokens_[pos_ - 1], ':')) {
                return;
            }
            ++pos_;
        }
    }

    // Skips a bracketed run from its "(" or "[".
    void SkipBrackets()
    {
        int depth = 0;
        while (!AtEnd()) {
            const TToken* t = Peek();
            if (t->Kind == TToken::Symbol) {
                const char c = char(t->Key);
                if (c == '(' || c == '[')
                    ++depth;
                else if (c == ')' || c == ']') {
                    if (--depth <= 0) {
                        ++pos_;
                        return;
                    }
                }
            } else if (IsWordAny(t, {kwBegin, kwEnd, kwImplementation})) {
                return;
            }
            ++pos_;
        }
    }

    // Skips a statement block from its opening word to its "end", counting
    // the blocks inside; returns the line of that "end".
    int SkipBlock()
    {
        if (AtEnd())
            return 0;
        int depth = 0;
        while (!AtEnd()) {
            const TToken* t = Peek();
            if (t->Kind == TToken::Word) {
                if (IsWordAny(t, {kwBegin, kwCase, kwTry, kwAsm, kwInitialization}))
                    ++depth;
                else if (IsWord(t, kwEnd) && --depth <= 0) {
                    ++pos_;
                    return LineOf(*t);
                }
            }
            ++pos_;
        }
        return LineOf(tokens_[count_ - 1]);
    }

    // Name[.Name...] from a word: the parts, joined with ".".
    QString DottedName()
    {
        QString name;
        while (IsName(Peek()) || (Peek() && Peek()->Kind == TToken::Word && name.isEmpty())) {
            name += Text(*Peek());
            ++pos_;
            if (!PeekSymbol('.') || !(Peek(1) && Peek(1)->Kind == TToken::Word))
                break;
            name += QLatin1Char('.');
            ++pos_;
        }
        return name;
    }

    TDeclaration& Add(const TToken& at, const QString& name, K kind, const QString& owner)
    {
        TDeclaration d;
        d.Name = name;
        d.Kind = kind;
        d.Line = LineOf(at);
        d.Column = at.Offset - lineStarts_[size_t(d.Line)];
        d.Owner = owner;
        d.Public = interfacePart_ || !isUnit_;
        out_.Declarations.push_back(std::move(d));
        return out_.Declarations.back();
    }

    // The source text from a token to the one before pos_, blanks squeezed.
    QString Squeezed(size_t from) const
    {
        if (from >= pos_ || from >= count_)
            return {};
        const TToken& first = tokens_[from];
        const TToken& last = tokens_[qMin(pos_, count_) - 1];
        const int length = qMin(last.Offset + last.Length - first.Offset, MaxSignature * 2);
        const char* p = source_.constData() + first.Offset;
        // ASCII text (nearly every header) is squeezed as it is copied;
        // other text goes through the Unicode rules for blanks.
        char squeezed[MaxSignature * 2];
        int n = 0;
        bool blank = false;
        for (int i = 0; i < length; ++i) {
            const char c = p[i];
            if (quint8(c) >= 0x80)
                return QString::fromUtf8(p, length).simplified().left(MaxSignature);
            if (c == ' ' || (c >= '\t' && c <= '\r')) {
                blank = n > 0;
            } else {
                if (blank)
                    squeezed[n++] = ' ';
                blank = false;
                squeezed[n++] = c;
            }
        }
        return QString::fromLatin1(squeezed, qMin(n, MaxSignature));
    }

    // --- The file ---
    void TopLevel()
    {
        const TToken* t = Peek();
        if (IsWordAny(t, {kwUnit, kwProgram, kwLibrary})) {
            const K kind = IsWord(t, kwUnit) ? K::Unit : IsWord(t, kwProgram) ? K::Program : K::Library;
            isUnit_ = kind == K::Unit;
            ++pos_;
            if (const TToken* at = Peek(); at && at->Kind == TToken::Word) {
                const TToken nameToken = *at;
                out_.ModuleName = DottedName();
                Add(nameToken, out_.ModuleName, kind, {}).Public = true;
            }
            SkipPastSemicolon();
        } else if (IsWord(t, kwUses)) {
            ++pos_;
            Uses();
        } else if (IsWord(t, kwInterface)) {
            interfacePart_ = true;
            ++pos_;
        } else if (IsWord(t, kwImplementation)) {
            interfacePart_ = false;
            if (isUnit_)
                out_.InterfaceIncludes = int(std::count_if(includeLines_.begin(), includeLines_.end(),
                                                           [line = LineOf(*t)](int l) { return l <= line; }));
            ++pos_;
        } else if (IsWordAny(t, {kwBegin, kwInitialization, kwFinalization, kwAsm})) {
            SkipBlock();
        } else if (IsSectionWord(t)) {
            Section({}, nullptr);
        } else if (IsRoutineWord(t) || (IsWord(t, kwClass) && IsRoutineWord(Peek(1)))
                   || (IsWord(t, kwGeneric) && IsRoutineWord(Peek(1)))) {
            Routine({}, false, nullptr);
        } else {
            ++pos_;
        }
    }

    void Uses()
    {
        while (!AtEnd() && !PeekSymbol(';')) {
            if (Peek()->Kind == TToken::Word && !IsWord(Peek(), kwIn)) {
                if (IsStructureWord(Peek()))
                    return; // unfinished: the clause has no ";"
                out_.Uses << DottedName();
            } else {
                ++pos_;
            }
        }
        ++pos_;
    }

    bool IsSectionWord(const TToken* t) const
    {
        return IsWordAny(t, {kwConst, kwType, kwVar, kwThreadvar, kwResourcestring, kwLabel});
    }

    // A declaration section from its word: names up to the next part.
    // locals collects what a routine declares.
    void Section(const QString& owner, std::vector<size_t>* locals)
    {
        const K kind = KindOfWord(Peek(),
                                  {{kwConst, K::Const},
                                   {kwType, K::Type},
                                   {kwResourcestring, K::ResourceString},
                                   {kwLabel, K::Label}},
                                  K::Var);
        ++pos_;
        if (kind == K::Label) {
            SkipPastSemicolon();
            return;
        }
        while (!AtEnd()) {
            if (PeekWord(kwGeneric))
                ++pos_;
            const TToken* t = Peek();
            if (!IsName(t)) {
                if (PeekSymbol(';')) {
                    ++pos_;
                    continue;
                }
                return;
            }
            Declaration(kind, owner, locals);
        }
    }

    // One "A, B: T;" or "A = ...;" of a section.
    void Declaration(K kind, const QString& owner, std::vector<size_t>* locals)
    {
        QVarLengthArray<TToken, 8> names; // on the stack: one per declaration
        while (IsName(Peek())) {
            names.append(*Peek());
            ++pos_;
            if (PeekSymbol('<')) // generic parameters
                while (!AtEnd() && !PeekSymbol('>') && !PeekSymbol(';'))
                    ++pos_;
            if (PeekSymbol('>'))
                ++pos_;
            if (!PeekSymbol(','))
                break;
            ++pos_;
        }
        if (!PeekSymbol(':') && !PeekSymbol('=')) {
            if (names.empty())
                ++pos_;
            else
                SkipPastSemicolon();
            return;
        }
        for (const TToken& n : names) {
            Add(n, Text(n), kind, owner);
            if (locals)
                locals->push_back(out_.Declarations.size() - 1);
        }
        const bool typed = PeekSymbol(':');
        ++pos_; // ":" or "="
        if (PeekWord(kwPacked) || PeekWord(kwBitpacked))
            ++pos_;
        const QString declaredType = DeclaredTypeAhead(typed || kind == K::Type);
        for (size_t i = out_.Declarations.size() - size_t(names.size()); i < out_.Declarations.size(); ++i)
            out_.Declarations[i].TypeName = declaredType;
        const QString typeName = names.empty() ? QString() : Text(names.front());
        if (PeekSymbol('(') && kind == K::Type) {
            Enumeration(typeName, locals);
            SkipPastSemicolon();
        } else if (PeekWord(kwRecord) || (kind == K::Type && IsWordAny(Peek(), {kwObject, kwClass, kwInterface,
                                                                               kwDispinterface}))) {
            Structure(typeName, locals);
        } else {
            SkipPastSemicolon();
        }
    }

    // The plain type name at pos_ ("T", "Unit.T"), or for a class or
    // object its ancestor's; "" for anything else. Reads ahead only.
    QString DeclaredTypeAhead(bool named) const
    {
        size_t at = pos_;
        auto word = [&](size_t i) { return i < count_ && tokens_[i].Kind == TToken::Word; };
        if (!named)
            return {};
        if (IsWordAny(at < count_ ? &tokens_[at] : nullptr, {kwClass, kwObject})) {
            ++at;
            if (IsWordAny(at < count_ ? &tokens_[at] : nullptr, {kwAbstract, kwSealed}))
                ++at;
            if (!(at + 1 < count_ && IsSymbol(&tokens_[at], '(') && word(at + 1)))
                return {};
            ++at;
        } else if (at < count_ && IsWord(&tokens_[at], kwType)) {
            ++at; // "type T" makes a new type of T
        }
        if (!word(at) || IsStructureWord(&tokens_[at]) || IsWord(&tokens_[at], kwRecord))
            return {};
        QString name = Text(tokens_[at]);
        for (const char* structured : {"array", "set", "file", "specialize"})
            if (name.compare(QLatin1String(structured), Qt::CaseInsensitive) == 0)
                return {};
        while (at + 2 < count_ && IsSymbol(&tokens_[at + 1], '.') && word(at + 2)) {
            at += 2;
            name += QLatin1Char('.') + Text(tokens_[at]);
        }
        return name;
    }

    // The names of an enumerated type: constants of the type.
    void Enumeration(const QString& typeName, std::vector<size_t>* locals)
    {
        ++pos_;
        while (!AtEnd() && !PeekSymbol(')') && !PeekSymbol(';')) {
            if (IsName(Peek())) {
                Add(*Peek(), Text(*Peek()), K::Const, typeName);
                if (locals)
                    locals->push_back(out_.Declarations.size() - 1);
            }
            ++pos_;
            if (PeekSymbol('=')) // an explicit value
                while (!AtEnd() && !PeekSymbol(',') && !PeekSymbol(')') && !PeekSymbol(';'))
                    ++pos_;
            if (PeekSymbol(','))
                ++pos_;
        }
        if (PeekSymbol(')'))
            ++pos_;
    }

    // A class, object, interface or record type from its word, up to its
    // "end"; a forward declaration or a class reference ends at ";".
    void Structure(const QString& typeName, std::vector<size_t>* locals)
    {
        const TNest nest(nesting_);
        if (nesting_ > MaxNesting) {
            SkipPastSemicolon();
            return;
        }
        const bool record = PeekWord(kwRecord);
        ++pos_;
        if (!record) {
            if (PeekSymbol(';') || PeekWord(kwOf)) {
                SkipPastSemicolon();
                return;
            }
            if (PeekWordAny({kwAbstract, kwSealed, kwHelper})) {
                ++pos_;
                if (PeekWord(kwFor)) {
                    pos_ += 2;
                }
            }
            if (PeekSymbol('(')) {
                SkipBrackets();
                if (PeekSymbol(';')) { // the whole declaration: "E = class(Exception);"
                    ++pos_;
                    return;
                }
            }
            if (PeekSymbol('['))
                SkipBrackets(); // an interface's GUID
        } else if (PeekWord(kwHelper)) {
            pos_ += 3; // "helper for T"
        }
        Members(typeName, locals);
        if (PeekWord(kwEnd)) {
            ++pos_;
            SkipPastSemicolon();
        }
    }

    bool PeekWordAny(TWordSet words) const { return IsWordAny(Peek(), words); }

    // The members of a structure up to its "end" (not taken).
    void Members(const QString& owner, std::vector<size_t>* locals)
    {
        while (!AtEnd() && !PeekWord(kwEnd)) {
            const size_t before = pos_;
            const TToken* t = Peek();
            if (IsWordAny(t, {kwPrivate, kwProtected, kwPublic, kwPublished, kwStrict, kwAutomated})) {
                ++pos_;
            } else if (IsWord(t, kwCase)) {
                Variants(owner, locals);
            } else if (IsSectionWord(t) || (IsWord(t, kwClass) && IsSectionWord(Peek(1)))) {
                if (IsWord(t, kwClass))
                    ++pos_;
                Section(owner, locals);
            } else if (IsRoutineWord(t) || (IsWordAny(t, {kwClass, kwGeneric}) && IsRoutineWord(Peek(1)))) {
                Routine(owner, true, locals);
            } else if (IsWord(t, kwProperty) || (IsWord(t, kwClass) && IsWord(Peek(1), kwProperty))) {
                Property(owner, locals);
            } else if (IsName(t)) {
                Declaration(K::Field, owner, locals);
            } else if (IsWordAny(t, {kwImplementation, kwBegin, kwInitialization})) {
                return; // unfinished: no "end"
            } else {
                ++pos_;
            }
            if (pos_ == before)
                ++pos_;
        }
    }

    // A record's variant part: "case [Tag:] T of" then "labels: (fields);".
    void Variants(const QString& owner, std::vector<size_t>* locals)
    {
        const TNest nest(nesting_);
        ++pos_;
        if (nesting_ > MaxNesting)
            return;
        if (IsName(Peek()) && PeekSymbol(':', 1)) {
            Add(*Peek(), Text(*Peek()), K::Field, owner);
            if (locals)
                locals->push_back(out_.Declarations.size() - 1);
        }
        while (!AtEnd() && !PeekWord(kwOf) && !PeekWord(kwEnd))
            ++pos_;
        if (PeekWord(kwOf))
            ++pos_;
        while (!AtEnd() && !PeekWord(kwEnd)) {
            if (PeekSymbol('(')) {
                ++pos_;
                while (!AtEnd() && !PeekSymbol(')') && !PeekWord(kwEnd)) {
                    const size_t before = pos_;
                    if (PeekWord(kwCase))
                        Variants(owner, locals);
                    else if (IsName(Peek()))
                        FieldInParens(owner, locals);
                    if (pos_ == before)
                        ++pos_;
                }
                if (PeekSymbol(')'))
                    ++pos_;
            } else if (IsWordAny(Peek(), {kwImplementation, kwBegin})) {
                return;
            } else {
                ++pos_;
            }
        }
    }

    // "A, B: T" inside a variant's brackets, up to ";" or the ")".
    void FieldInParens(const QString& owner, std::vector<size_t>* locals)
    {
        QVarLengthArray<TToken, 8> names; // on the stack: one per declaration
        while (IsName(Peek())) {
            names.append(*Peek());
            ++pos_;
            if (!PeekSymbol(','))
                break;
            ++pos_;
        }
        if (!PeekSymbol(':'))
            return;
        for (const TToken& n : names) {
            Add(n, Text(n), K::Field, owner);
            if (locals)
                locals->push_back(out_.Declarations.size() - 1);
        }
        int depth = 0;
        while (!AtEnd()) {
            if (PeekSymbol('(') || PeekSymbol('['))
                ++depth;
            else if (PeekSymbol(']'))
                --depth;
            else if (PeekSymbol(')')) {
                if (depth == 0)
                    return;
                --depth;
            } else if (PeekSymbol(';') && depth == 0) {
                ++pos_;
                return;
            } else if (PeekWord(kwRecord) && nesting_ < MaxNesting) {
                const TNest nest(nesting_);
                ++pos_;
                Members(owner, locals);
                if (PeekWord(kwEnd))
                    ++pos_;
                continue;
            } else if (PeekWord(kwEnd)) {
                return;
            }
            ++pos_;
        }
    }

    void Property(const QString& owner, std::vector<size_t>* locals)
    {
        const size_t start = pos_;
        if (PeekWord(kwClass))
            ++pos_;
        ++pos_;
        if (!IsName(Peek()) && !(Peek() && Peek()->Kind == TToken::Word))
            return;
        const TToken name = *Peek();
        ++pos_;
        size_t end = pos_;
        // The signature runs to the ";" (an indexed property's brackets
        // included), without the read and write specifiers.
        int depth = 0;
        while (!AtEnd()) {
            if (PeekSymbol('[') || PeekSymbol('('))
                ++depth;
            else if (PeekSymbol(']') || PeekSymbol(')'))
                --depth;
            else if (depth <= 0 && (PeekSymbol(';') || PeekWordAny({kwRead, kwWrite, kwDefault, kwStored,
                                                                    kwImplements, kwIndex, kwNodefault})))
                break;
            else if (depth <= 0 && IsStructureWord(Peek()))
                break;
            ++pos_;
            end = pos_;
        }
        const size_t stop = pos_;
        pos_ = end;
        TDeclaration& d = Add(name, Text(name), K::Property, owner);
        d.Signature = Squeezed(start);
        if (locals)
            locals->push_back(out_.Declarations.size() - 1);
        pos_ = stop;
        SkipPastSemicolon();
        if (PeekWord(kwDefault)) // "property Items[..]: T read Get; default;"
            SkipPastSemicolon();
    }

    bool PeekDirective(bool inStructure) const
    {
        const TToken* t = Peek();
        // In a class "public" is a visibility, not the routine's directive.
        if (inStructure && IsWord(t, kwPublic))
            return false;
        return IsWordAny(t, Directives);
    }

    // A routine from its word (or "class"): the header, its directives and,
    // in an implementation part or a program, its body.
    void Routine(const QString& owner, bool inStructure, std::vector<size_t>* locals)
    {
        const size_t start = pos_;
        if (PeekWordAny({kwClass, kwGeneric}))
            ++pos_;
        const K kind = KindOfWord(Peek(),
                                  {{kwFunction, K::Function},
                                   {kwConstructor, K::Constructor},
                                   {kwDestructor, K::Destructor},
                                   {kwOperator, K::Operator}},
                                  K::Procedure);
        ++pos_;
        // The name: Name, Class.Name (a method's body), or an operator's
        // symbol or word.
        const TToken* at = Peek();
        if (!at)
            return;
        QString name;
        QString nameOwner = owner;
        TToken nameToken = *at;
        if (kind == K::Operator && at->Kind == TToken::Symbol) {
            while (Peek() && Peek()->Kind == TToken::Symbol && !PeekSymbol('('))
                name += Text(*Peek()), ++pos_;
        } else if (at->Kind == TToken::Word && !IsStructureWord(at)) {
            name = Text(*at);
            ++pos_;
            for (;;) {
                if (PeekSymbol('<')) // generic parameters
                    while (!AtEnd() && !PeekSymbol('>') && !PeekSymbol(';') && !PeekSymbol('('))
                        ++pos_;
                if (PeekSymbol('>'))
                    ++pos_;
                if (!(PeekSymbol('.') && Peek(1) && Peek(1)->Kind == TToken::Word))
                    break;
                nameOwner = name;
                ++pos_;
                nameToken = *Peek();
                name = Text(nameToken);
                ++pos_;
            }
        } else {
            return; // unfinished: "procedure" and nothing yet
        }
        if (PeekSymbol('('))
            SkipBrackets();
        if (PeekSymbol(':')) { // a result type (or an operator's result name and type)
            while (!AtEnd() && !PeekSymbol(';') && !IsStructureWord(Peek()))
                ++pos_;
        } else if (kind == K::Operator && IsName(Peek()) && PeekSymbol(':', 1)) {
            while (!AtEnd() && !PeekSymbol(';') && !IsStructureWord(Peek()))
                ++pos_;
        }
        TDeclaration& d = Add(nameToken, name, kind, nameOwner);
        d.Signature = Squeezed(start);
        const size_t index = out_.Declarations.size() - 1;
        if (locals)
            locals->push_back(index);
        if (PeekSymbol(';'))
            ++pos_;
        const TNest nest(nesting_);
        bool body = !inStructure && !interfacePart_ && hasBlocks_ && nesting_ <= MaxNesting;
        // Directives, each up to its ";".
        for (;;) {
            if (PeekDirective(inStructure)) {
                if (PeekWordAny({kwForward, kwExternal}))
                    body = false;
                SkipPastSemicolon();
            } else if (PeekSymbol('[')) { // [public, alias: 'x'];
                SkipBrackets();
                if (PeekSymbol(';'))
                    ++pos_;
            } else {
                break;
            }
        }
        if (body)
            Body(index);
    }

    // A routine's local declarations and its block; locals get the
    // routine's lines as their scope.
    void Body(size_t routine)
    {
        const QString name = out_.Declarations[routine].Name;
        const int first = out_.Declarations[routine].Line;
        std::vector<size_t> locals;
        int last = first;
        while (!AtEnd()) {
            const TToken* t = Peek();
            if (IsSectionWord(t)) {
                Section(name, &locals);
            } else if (IsRoutineWord(t)) {
                Routine(name, false, &locals);
            } else if (IsWordAny(t, {kwBegin, kwAsm})) {
                last = SkipBlock();
                if (PeekSymbol(';'))
                    ++pos_;
                break;
            } else {
                break; // not a body after all (or unfinished)
            }
        }
        if (last == first && !AtEnd())
            last = LineOf(*Peek());
        for (size_t i : locals) {
            TDeclaration& d = out_.Declarations[i];
            d.Public = false;
            if (d.ScopeFirst < 0 || d.ScopeFirst < first) {
                d.ScopeFirst = first;
                d.ScopeLast = last;
            }
        }
    }
};

} // namespace

TSourceDeclarations ScanPascalSource(const QByteArray& source)
{
    TSourceDeclarations declarations = TScanner(source).Run();
    TScanner::ReleaseLargeBuffer();
    return declarations;
}
