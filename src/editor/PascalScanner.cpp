#include "editor/PascalScanner.h"

#include <algorithm>
#include <cstring>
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

struct TToken {
    enum TKind : quint8 { Word, Symbol, Literal } Kind;
    int Offset;
    int Length;
    int Line;
    int Column;
};

// The file's tokens, read through the Pascal highlighter line by line:
// words (reserved or not), one-byte symbols and literals; comments and
// assembler text are left out, include directives noted.
class TTokenizer {
public:
    static std::vector<TToken> Read(const QByteArray& source, QStringList& includes, std::vector<int>& includeLines)
    {
        std::vector<TToken> tokens;
        tokens.reserve(size_t(source.size() / 6));
        TPascalParser parser;
        std::vector<quint8> styles;
        const char* const text = source.constData();
        const int size = int(source.size());
        int state = 0;
        int line = 0;
        for (int start = 0; start < size; ++line) {
            const void* newline = std::memchr(text + start, '\n', size_t(size - start));
            const int end = newline ? int(static_cast<const char*>(newline) - text) : size;
            int length = end - start;
            if (length > 0 && text[start + length - 1] == '\r')
                --length;
            if (styles.size() < size_t(length))
                styles.resize(size_t(length));
            const int lineStartState = state;
            state = parser.ColorLine(text + start, length, state, styles.data());
            ReadLine(text + start, length, styles.data(), lineStartState, start, line, tokens, includes);
            includeLines.resize(size_t(includes.size()), line);
            start = end + 1;
        }
        return tokens;
    }

private:
    static void ReadLine(const char* p, int length, const quint8* styles, int startState, int offset, int line,
                         std::vector<TToken>& tokens, QStringList& includes)
    {
        int i = 0;
        while (i < length) {
            const quint8 style = styles[i];
            int j = i + 1;
            switch (style) {
            case tsIdentifier:
            case tsReservedWords:
                while (j < length && styles[j] == style && Has(quint8(p[j]), ccWord))
                    ++j;
                if (Has(quint8(p[i]), ccWordStart))
                    tokens.push_back({TToken::Word, offset + i, j - i, line, i});
                break;
            case tsDelimeters:
                tokens.push_back({TToken::Symbol, offset + i, 1, line, i});
                break;
            case tsString:
            case tsInteger:
            case tsFloat:
                while (j < length && styles[j] == style)
                    ++j;
                tokens.push_back({TToken::Literal, offset + i, j - i, line, i});
                break;
            case tsComment: {
                const bool opens = i == 0 ? startState == TPascalParser::psSource : styles[i - 1] != tsComment;
                if (opens && p[i] == '{' && i + 2 < length && p[i + 1] == '$')
                    ReadInclude(p + i + 2, length - i - 2, includes);
                while (j < length && styles[j] == style)
                    ++j;
                break;
            }
            default:
                while (j < length && styles[j] == style)
                    ++j;
                break;
            }
            i = j;
        }
    }

    // "{$I name}" or "{$INCLUDE name}" from after the "$".
    static void ReadInclude(const char* p, int length, QStringList& includes)
    {
        int n = 0;
        while (n < length && Has(quint8(p[n]), ccLetter))
            ++n;
        const std::string_view word(p, size_t(n));
        const bool include = (n == 1 && FoldCase(quint8(p[0])) == 'i')
                             || (n == 7 && FoldCase(quint8(p[0])) == 'i' && FoldCase(quint8(p[2])) == 'c'
                                 && FoldCase(quint8(p[6])) == 'e');
        if (!include || n >= length || (p[n] != ' ' && p[n] != '\t'))
            return;
        int end = n;
        while (end < length && p[end] != '}')
            ++end;
        QString name = QString::fromUtf8(p + n, end - n).trimmed();
        if (name.startsWith(QLatin1Char('\'')) && name.endsWith(QLatin1Char('\'')) && name.size() >= 2)
            name = name.mid(1, name.size() - 2);
        if (!name.isEmpty() && !name.startsWith(QLatin1Char('%')))
            includes << name;
    }
};

class TScanner {
public:
    explicit TScanner(const QByteArray& source) : source_(source)
    {
        tokens_ = TTokenizer::Read(source, out_.Includes, includeLines_);
        out_.InterfaceIncludes = int(out_.Includes.size());
        for (const TToken& t : tokens_)
            if (IsWordAny(&t, {"begin", "asm"})) {
                hasBlocks_ = true;
                break;
            }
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

    const QByteArray& source_;
    std::vector<TToken> tokens_;
    size_t pos_ = 0;
    TSourceDeclarations out_;
    bool interfacePart_ = false;
    bool isUnit_ = false;
    std::vector<int> includeLines_;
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
    bool AtEnd() const { return pos_ >= tokens_.size(); }
    const TToken* Peek(size_t ahead = 0) const
    {
        return pos_ + ahead < tokens_.size() ? &tokens_[pos_ + ahead] : nullptr;
    }
    bool IsWord(const TToken* t, std::string_view lower) const
    {
        if (!t || t->Kind != TToken::Word || size_t(t->Length) != lower.size())
            return false;
        const char* p = source_.constData() + t->Offset;
        for (size_t i = 0; i < lower.size(); ++i)
            if (FoldCase(quint8(p[i])) != quint8(lower[i]))
                return false;
        return true;
    }
    bool IsWordAny(const TToken* t, std::initializer_list<std::string_view> words) const
    {
        for (std::string_view w : words)
            if (IsWord(t, w))
                return true;
        return false;
    }
    bool IsSymbol(const TToken* t, char c) const
    {
        return t && t->Kind == TToken::Symbol && source_.at(t->Offset) == c;
    }
    bool PeekWord(std::string_view lower, size_t ahead = 0) const { return IsWord(Peek(ahead), lower); }
    bool PeekSymbol(char c, size_t ahead = 0) const { return IsSymbol(Peek(ahead), c); }
    QString Text(const TToken& t) const { return QString::fromUtf8(source_.constData() + t.Offset, t.Length); }
    bool IsName(const TToken* t) const { return t && t->Kind == TToken::Word && !IsStructureWord(t); }

    // Words that begin a new part of the file: a declaration list ends
    // before them.
    bool IsStructureWord(const TToken* t) const
    {
        return IsWordAny(t, {"begin", "const", "type", "var", "threadvar", "resourcestring", "label", "procedure",
                             "function", "constructor", "destructor", "operator", "class", "implementation",
                             "interface", "initialization", "finalization", "end", "uses", "asm", "property",
                             "private", "protected", "public", "published", "strict", "case", "generic"});
    }
    bool IsRoutineWord(const TToken* t) const
    {
        return IsWordAny(t, {"procedure", "function", "constructor", "destructor", "operator"});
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
                const char c = source_.at(t->Offset);
                if (c == '(' || c == '[')
                    ++depth;
                else if ((c == ')' || c == ']') && depth > 0)
                    --depth;
                else if (c == ';' && depth == 0) {
                    ++pos_;
                    return;
                }
            } else if (depth == 0 && IsWordAny(t, {"begin", "implementation", "end", "record", "class",
                                                     "object", "procedure", "function", "constructor",
                                                     "destructor", "property"})
                       && !IsWordAny(Peek(), {"procedure", "function"})) {
                return; // a ";" left out: what follows is read on its own
            } else if (depth == 0 && IsWordAny(t, {"procedure", "function"}) && pos_ > 0
                       && !IsWord(&tokens_[pos_ - 1], "of") && !IsSymbol(&tokens_[pos_ - 1], '=')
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
                const char c = source_.at(t->Offset);
                if (c == '(' || c == '[')
                    ++depth;
                else if (c == ')' || c == ']') {
                    if (--depth <= 0) {
                        ++pos_;
                        return;
                    }
                }
            } else if (IsWordAny(t, {"begin", "end", "implementation"})) {
                return;
            }
            ++pos_;
        }
    }

    // Skips a statement block from its opening word to its "end", counting
    // the blocks inside; returns the line of that "end".
    int SkipBlock()
    {
        int depth = 0;
        int lastLine = Peek() ? Peek()->Line : 0;
        while (!AtEnd()) {
            const TToken* t = Peek();
            lastLine = t->Line;
            if (t->Kind == TToken::Word) {
                if (IsWordAny(t, {"begin", "case", "try", "asm", "initialization"}))
                    ++depth;
                else if (IsWord(t, "end") && --depth <= 0) {
                    ++pos_;
                    return lastLine;
                }
            }
            ++pos_;
        }
        return lastLine;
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
        d.Line = at.Line;
        d.Column = at.Column;
        d.Owner = owner;
        d.Public = interfacePart_ || !isUnit_;
        out_.Declarations.push_back(std::move(d));
        return out_.Declarations.back();
    }

    // The source text from a token to the one before pos_, blanks squeezed.
    QString Squeezed(size_t from) const
    {
        if (from >= pos_ || from >= tokens_.size())
            return {};
        const TToken& first = tokens_[from];
        const TToken& last = tokens_[qMin(pos_, tokens_.size()) - 1];
        QByteArray bytes = source_.mid(first.Offset, qMin(last.Offset + last.Length - first.Offset, MaxSignature * 2));
        return QString::fromUtf8(bytes).simplified().left(MaxSignature);
    }

    // --- The file ---
    void TopLevel()
    {
        const TToken* t = Peek();
        if (IsWordAny(t, {"unit", "program", "library"})) {
            const K kind = IsWord(t, "unit") ? K::Unit : IsWord(t, "program") ? K::Program : K::Library;
            isUnit_ = kind == K::Unit;
            ++pos_;
            if (const TToken* at = Peek(); at && at->Kind == TToken::Word) {
                const TToken nameToken = *at;
                out_.ModuleName = DottedName();
                Add(nameToken, out_.ModuleName, kind, {}).Public = true;
            }
            SkipPastSemicolon();
        } else if (IsWord(t, "uses")) {
            ++pos_;
            Uses();
        } else if (IsWord(t, "interface")) {
            interfacePart_ = true;
            ++pos_;
        } else if (IsWord(t, "implementation")) {
            interfacePart_ = false;
            if (isUnit_)
                out_.InterfaceIncludes = int(std::count_if(includeLines_.begin(), includeLines_.end(),
                                                           [t](int line) { return line <= t->Line; }));
            ++pos_;
        } else if (IsWordAny(t, {"begin", "initialization", "finalization", "asm"})) {
            SkipBlock();
        } else if (IsSectionWord(t)) {
            Section({}, nullptr);
        } else if (IsRoutineWord(t) || (IsWord(t, "class") && IsRoutineWord(Peek(1)))
                   || (IsWord(t, "generic") && IsRoutineWord(Peek(1)))) {
            Routine({}, false, nullptr);
        } else {
            ++pos_;
        }
    }

    void Uses()
    {
        while (!AtEnd() && !PeekSymbol(';')) {
            if (Peek()->Kind == TToken::Word && !IsWord(Peek(), "in")) {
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
        return IsWordAny(t, {"const", "type", "var", "threadvar", "resourcestring", "label"});
    }

    // A declaration section from its word: names up to the next part.
    // locals collects what a routine declares.
    void Section(const QString& owner, std::vector<size_t>* locals)
    {
        const TToken* word = Peek();
        K kind = K::Var;
        if (IsWord(word, "const"))
            kind = K::Const;
        else if (IsWord(word, "type"))
            kind = K::Type;
        else if (IsWord(word, "resourcestring"))
            kind = K::ResourceString;
        else if (IsWord(word, "label"))
            kind = K::Label;
        ++pos_;
        if (kind == K::Label) {
            SkipPastSemicolon();
            return;
        }
        while (!AtEnd()) {
            if (PeekWord("generic"))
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
        std::vector<TToken> names;
        while (IsName(Peek())) {
            names.push_back(*Peek());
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
        ++pos_; // ":" or "="
        if (PeekWord("packed") || PeekWord("bitpacked"))
            ++pos_;
        const QString typeName = names.empty() ? QString() : Text(names.front());
        if (PeekSymbol('(') && kind == K::Type) {
            Enumeration(typeName, locals);
            SkipPastSemicolon();
        } else if (PeekWord("record") || (kind == K::Type && IsWordAny(Peek(), {"object", "class", "interface",
                                                                               "dispinterface"}))) {
            Structure(typeName, locals);
        } else {
            SkipPastSemicolon();
        }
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
        const bool record = PeekWord("record");
        ++pos_;
        if (!record) {
            if (PeekSymbol(';') || PeekWord("of")) {
                SkipPastSemicolon();
                return;
            }
            if (PeekWordAny({"abstract", "sealed", "helper"})) {
                ++pos_;
                if (PeekWord("for")) {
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
        } else if (PeekWord("helper")) {
            pos_ += 3; // "helper for T"
        }
        Members(typeName, locals);
        if (PeekWord("end")) {
            ++pos_;
            SkipPastSemicolon();
        }
    }

    bool PeekWordAny(std::initializer_list<std::string_view> words) const { return IsWordAny(Peek(), words); }

    // The members of a structure up to its "end" (not taken).
    void Members(const QString& owner, std::vector<size_t>* locals)
    {
        while (!AtEnd() && !PeekWord("end")) {
            const size_t before = pos_;
            const TToken* t = Peek();
            if (IsWordAny(t, {"private", "protected", "public", "published", "strict", "automated"})) {
                ++pos_;
            } else if (IsWord(t, "case")) {
                Variants(owner, locals);
            } else if (IsSectionWord(t) || (IsWord(t, "class") && IsSectionWord(Peek(1)))) {
                if (IsWord(t, "class"))
                    ++pos_;
                Section(owner, locals);
            } else if (IsRoutineWord(t) || (IsWordAny(t, {"class", "generic"}) && IsRoutineWord(Peek(1)))) {
                Routine(owner, true, locals);
            } else if (IsWord(t, "property") || (IsWord(t, "class") && IsWord(Peek(1), "property"))) {
                Property(owner, locals);
            } else if (IsName(t)) {
                Declaration(K::Field, owner, locals);
            } else if (IsWordAny(t, {"implementation", "begin", "initialization"})) {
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
        while (!AtEnd() && !PeekWord("of") && !PeekWord("end"))
            ++pos_;
        if (PeekWord("of"))
            ++pos_;
        while (!AtEnd() && !PeekWord("end")) {
            if (PeekSymbol('(')) {
                ++pos_;
                while (!AtEnd() && !PeekSymbol(')') && !PeekWord("end")) {
                    const size_t before = pos_;
                    if (PeekWord("case"))
                        Variants(owner, locals);
                    else if (IsName(Peek()))
                        FieldInParens(owner, locals);
                    if (pos_ == before)
                        ++pos_;
                }
                if (PeekSymbol(')'))
                    ++pos_;
            } else if (IsWordAny(Peek(), {"implementation", "begin"})) {
                return;
            } else {
                ++pos_;
            }
        }
    }

    // "A, B: T" inside a variant's brackets, up to ";" or the ")".
    void FieldInParens(const QString& owner, std::vector<size_t>* locals)
    {
        std::vector<TToken> names;
        while (IsName(Peek())) {
            names.push_back(*Peek());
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
            } else if (PeekWord("record") && nesting_ < MaxNesting) {
                const TNest nest(nesting_);
                ++pos_;
                Members(owner, locals);
                if (PeekWord("end"))
                    ++pos_;
                continue;
            } else if (PeekWord("end")) {
                return;
            }
            ++pos_;
        }
    }

    void Property(const QString& owner, std::vector<size_t>* locals)
    {
        const size_t start = pos_;
        if (PeekWord("class"))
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
            else if (depth <= 0 && (PeekSymbol(';') || PeekWordAny({"read", "write", "default", "stored",
                                                                    "implements", "index", "nodefault"})))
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
        if (PeekWord("default")) // "property Items[..]: T read Get; default;"
            SkipPastSemicolon();
    }

    static bool IsDirective(std::string_view w)
    {
        static const std::string_view directives[] = {
            "overload", "virtual", "override", "abstract", "cdecl", "stdcall", "inline", "forward", "external",
            "reintroduce", "static", "dynamic", "message", "register", "pascal", "safecall", "assembler",
            "export", "deprecated", "platform", "experimental", "unimplemented", "varargs", "noreturn", "local",
            "nostackframe", "interrupt", "iocheck", "hardfloat", "final", "compilerproc", "internproc",
            "rtlproc", "weakexternal", "alias", "mwpascal", "vectorcall", "winapi", "far", "near", "public",
            "saveregisters", "softfloat", "oldfpccall", "syscall", "enumerator", "dispid", "ms_abi_default",
            "sysv_abi_default", "ms_abi_cdecl", "sysv_abi_cdecl", "noinline", "cppdecl", "internconst"};
        for (std::string_view d : directives)
            if (d == w)
                return true;
        return false;
    }

    bool PeekDirective(bool inStructure) const
    {
        const TToken* t = Peek();
        if (!t || t->Kind != TToken::Word || t->Length > 20)
            return false;
        char lower[21];
        for (int i = 0; i < t->Length; ++i)
            lower[i] = char(FoldCase(quint8(source_.at(t->Offset + i))));
        const std::string_view w(lower, size_t(t->Length));
        // In a class "public" is a visibility, not the routine's directive.
        if (inStructure && w == "public")
            return false;
        return IsDirective(w);
    }

    // A routine from its word (or "class"): the header, its directives and,
    // in an implementation part or a program, its body.
    void Routine(const QString& owner, bool inStructure, std::vector<size_t>* locals)
    {
        const size_t start = pos_;
        if (PeekWordAny({"class", "generic"}))
            ++pos_;
        const TToken* word = Peek();
        K kind = K::Procedure;
        if (IsWord(word, "function"))
            kind = K::Function;
        else if (IsWord(word, "constructor"))
            kind = K::Constructor;
        else if (IsWord(word, "destructor"))
            kind = K::Destructor;
        else if (IsWord(word, "operator"))
            kind = K::Operator;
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
                if (PeekWordAny({"forward", "external"}))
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
            } else if (IsWordAny(t, {"begin", "asm"})) {
                last = SkipBlock();
                if (PeekSymbol(';'))
                    ++pos_;
                break;
            } else {
                break; // not a body after all (or unfinished)
            }
        }
        if (last == first && !AtEnd())
            last = Peek()->Line;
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
    return TScanner(source).Run();
}
