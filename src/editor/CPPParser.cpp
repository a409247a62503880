/*
 * Colours C and C++ source for the shared C-style scanner: each handler is installed for the
 * character that starts a token, consumes the token and returns its style. The constructor sets
 * case-sensitive keywords and the common C-style rules, then installs its own handlers for
 * letters, "_", digits and ".". Numbers, prefixed strings and raw strings are read within one
 * line. SetFolding switches the brace handlers between plain delimiters and handlers that open and
 * close block folds, so it must run again whenever folding is switched.
 */
#include "editor/CPPParser.h"

#include <cstring>

#include "settings/TextStyles.h"

using namespace DCScan;

namespace {

// Digits of one class; a "'" between two of them separates groups.
void SkipDigits(TLineScan& s, quint8 digitClass)
{
    // A separator is consumed only together with the digit after it, so "1'000" is read whole
    // while "1'" stops before the quote.
    while (s.Pos < s.Length) {
        const quint8 c = s.Text[s.Pos];
        if (Has(c, digitClass))
            ++s.Pos;
        else if (c == '\'' && s.Pos > 0 && Has(s.Text[s.Pos - 1], digitClass) && s.Pos + 1 < s.Length
                 && Has(s.Text[s.Pos + 1], digitClass))
            s.Pos += 2;
        else
            break;
    }
}

// An exponent mark (e or p), an optional sign and a digit: consumed with
// the digits after it.
bool SkipExponent(TLineScan& s, char mark)
{
    // OR-ing with 0x20 lowers an upper-case E or P, so both cases match; a mark without a digit
    // (1e, 1e+) is left to the suffix and leaves the number as it was.
    if (s.Pos >= s.Length || (s.Text[s.Pos] | 0x20) != mark)
        return false;
    int digit = s.Pos + 1;
    if (s.Is(digit, '+') || s.Is(digit, '-'))
        ++digit;
    if (digit >= s.Length || !Has(s.Text[digit], ccDigit))
        return false;
    s.Pos = digit;
    SkipDigits(s, ccDigit);
    return true;
}

// A number starting with a digit, or with "." and a digit. Any letters,
// digits and "_" after it are its suffix (u, ll, f, z, user-defined).
int Number(TStringsParser&, TLineScan& s)
{
    bool isFloat = false;
    // base is the lower-cased character after a leading 0, or 0 if none: "0X1F" gives 'x', while
    // "017" takes the decimal path, which accepts its digits.
    const quint8 base = s.Is(s.Pos, '0') && s.Pos + 1 < s.Length ? quint8(s.Text[s.Pos + 1] | 0x20) : 0;
    if (base == 'x' || base == 'b') {
        s.Pos += 2;
        const quint8 digits = base == 'x' ? ccHexDigit : ccBinDigit;
        SkipDigits(s, digits);
        if (base == 'x' && s.Is(s.Pos, '.')) {
            ++s.Pos;
            SkipDigits(s, digits);
            isFloat = true;
        }
        // A p exponent or a fraction makes a hex number a float: 0x1p4 and 0x1.8 are floats, 0x1F
        // stays an integer.
        if (base == 'x')
            isFloat = SkipExponent(s, 'p') || isFloat;
    } else {
        SkipDigits(s, ccDigit);
        if (s.Is(s.Pos, '.')) {
            ++s.Pos;
            SkipDigits(s, ccDigit);
            isFloat = true;
        }
        // A fraction or an exponent makes a float: 12.5, 3. and 1e9 are floats, 12 is an integer.
        isFloat = SkipExponent(s, 'e') || isFloat;
    }
    // Any suffix is consumed as part of the token, so 10ms or 1.0f stays one token, and the suffix
    // does not change the style.
    Skip(s, ccWord);
    return isFloat ? tsFloat : tsInteger;
}

int Dot(TStringsParser& parser, TLineScan& s)
{
    // A dot before a digit starts a number such as .5; any other dot is a one-character delimiter.
    if (s.Pos + 1 < s.Length && Has(s.Text[s.Pos + 1], ccDigit))
        return Number(parser, s);
    ++s.Pos;
    return tsDelimeters;
}

bool IsStringPrefix(std::string_view word, quint8 quote)
{
    // Encoding prefixes are accepted before either quote, raw prefixes only before a double quote.
    constexpr std::string_view Prefixes[] = {"L", "u", "U", "u8"};
    constexpr std::string_view RawPrefixes[] = {"R", "LR", "uR", "UR", "u8R"};
    for (std::string_view p : Prefixes)
        if (word == p)
            return true;
    if (quote == '"')
        for (std::string_view p : RawPrefixes)
            if (word == p)
                return true;
    return false;
}

// R"delim(...)delim" at Pos (the quote). Raw strings are coloured within
// one line: without the closing sequence the string runs to the line's end.
// A malformed delimiter makes it an ordinary string.
void ScanRawString(TLineScan& s)
{
    constexpr int MaxDelimiter = 16;
    const int delimiter = s.Pos + 1;
    int open = delimiter;
    constexpr std::string_view NotInDelimiter = " ()\\\t\v\f\"";
    // The scan stops at the first character that may not be in a delimiter, or once it has gone
    // past the limit.
    while (open < s.Length && open - delimiter <= MaxDelimiter
           && NotInDelimiter.find(char(s.Text[open])) == std::string_view::npos)
        ++open;
    // With no "(" after at most 16 delimiter characters, as in R"abc", the quote starts an escaped
    // string.
    if (!s.Is(open, '(') || open - delimiter > MaxDelimiter) {
        ScanEscapedText(s);
        return;
    }
    const int delimiterLength = open - delimiter;
    s.Pos = open + 1;
    // Each ")" is tested for the delimiter and a quote after it, so R"x(a)b)x" ends after the
    // second ")x" and its quote, not at the first ")".
    while (ScanPast(s, ")")) {
        if (s.Pos + delimiterLength < s.Length
            && std::memcmp(s.Text + s.Pos, s.Text + delimiter, size_t(delimiterLength)) == 0
            && s.Text[s.Pos + delimiterLength] == '"') {
            s.Pos += delimiterLength + 1;
            return;
        }
    }
}

// A word, or a prefixed string or character literal (u8"...", LR"(...)").
int Word(TStringsParser& parser, TLineScan& s)
{
    const int start = s.Pos;
    Skip(s, ccWord);
    const std::string_view word(reinterpret_cast<const char*>(s.Text + start), size_t(s.Pos - start));
    if (s.Pos < s.Length && (s.Text[s.Pos] == '"' || s.Text[s.Pos] == '\'') && IsStringPrefix(word, s.Text[s.Pos])) {
        // Only raw prefixes end in R, and they pass only before a double quote, so ScanRawString
        // always starts at a '"'.
        if (word.back() == 'R')
            ScanRawString(s);
        else
            ScanEscapedText(s);
        return tsString;
    }
    // A plain word, or one followed by a quote that is not a prefix, is styled by the keyword
    // lookup.
    return parser.WordStyle(s.Text + start, s.Pos - start);
}

int OpenBrace(TStringsParser& parser, TLineScan& s)
{
    parser.OpenFold(TFoldState::fkBlock);
    return TStringsParser::DelimiterToken(parser, s);
}

int CloseBrace(TStringsParser& parser, TLineScan& s)
{
    parser.CloseFold();
    return TStringsParser::DelimiterToken(parser, s);
}

} // namespace

void TCPPParser::SetFolding(bool on)
{
    TStringsParser::SetFolding(on);
    // Folding() is read after the base call, so the handlers follow the state that call just set.
    SetHandler(csSource, '{', Folding() ? OpenBrace : DelimiterToken);
    SetHandler(csSource, '}', Folding() ? CloseBrace : DelimiterToken);
}

TCPPParser::TCPPParser()
{
    // Keywords match only in their exact case, so "_Bool" is a keyword and "BOOL" is not.
    SetCaseSensitive(true);
    SetKeywords({
        // C++20
        "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case", "catch",
        "char", "char8_t", "char16_t", "char32_t", "class", "co_await", "co_return", "co_yield", "compl",
        "concept", "const", "const_cast", "consteval", "constexpr", "constinit", "continue", "decltype",
        "default", "delete", "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern",
        "false", "float", "for", "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new",
        "noexcept", "not", "not_eq", "nullptr", "operator", "or", "or_eq", "private", "protected", "public",
        "register", "reinterpret_cast", "requires", "return", "short", "signed", "sizeof", "static",
        "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local", "throw", "true",
        "try", "typedef", "typeid", "typename", "union", "unsigned", "using", "virtual", "void", "volatile",
        "wchar_t", "while", "xor", "xor_eq",
        // identifiers with a special meaning in places
        "final", "override", "import", "module",
        // C only
        "restrict", "_Alignas", "_Alignof", "_Atomic", "_Bool", "_Complex", "_Generic", "_Imaginary",
        "_Noreturn", "_Static_assert", "_Thread_local",
    });
    InstallCStyleRules();
    SetHandlers(csSource, 'A', 'Z', Word);
    SetHandlers(csSource, 'a', 'z', Word);
    SetHandler(csSource, '_', Word);
    SetHandlers(csSource, '0', '9', Number);
    SetHandler(csSource, '.', Dot);
}
