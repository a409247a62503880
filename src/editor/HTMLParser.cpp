#include "editor/HTMLParser.h"

#include "settings/TextStyles.h"

using namespace DCScan;

namespace {

using P = THTMLParser;

bool IsTagNameByte(quint8 c)
{
    return Has(c, ccWord) || c == '-' || c == ':' || c == '.';
}

// "<!--" starts a comment; "<name", "</name", "<!DOCTYPE" and "<?xml" a
// tag; any other "<" is a delimiter.
int Open(TStringsParser&, TLineScan& s)
{
    if (s.Is(s.Pos + 1, '!') && s.Is(s.Pos + 2, '-') && s.Is(s.Pos + 3, '-')) {
        s.Pos += 4;
        if (!ScanPast(s, "-->"))
            s.State = P::hsComment;
        return tsComment;
    }
    int name = s.Pos + 1;
    if (s.Is(name, '/') || s.Is(name, '!') || s.Is(name, '?'))
        ++name;
    if (name >= s.Length || !Has(s.Text[name], ccLetter)) {
        ++s.Pos;
        return tsDelimeters;
    }
    s.Pos = name;
    while (s.Pos < s.Length && IsTagNameByte(s.Text[s.Pos]))
        ++s.Pos;
    s.State = P::hsTag;
    return tsHtmlTags;
}

// "&name;", "&#123;" or "&#x7B;", the ";" optional; "&" alone otherwise.
int Reference(TStringsParser&, TLineScan& s)
{
    const int start = s.Pos++;
    if (s.Is(s.Pos, '#')) {
        ++s.Pos;
        const bool hex = s.Pos < s.Length && (s.Text[s.Pos] | 0x20) == 'x';
        s.Pos += hex;
        const int digits = s.Pos;
        Skip(s, hex ? ccHexDigit : ccDigit);
        if (s.Pos == digits)
            s.Pos = start + 1;
    } else if (s.Pos < s.Length && Has(s.Text[s.Pos], ccLetter)) {
        Skip(s, ccLetter | ccDigit);
    }
    if (s.Pos > start + 1 && s.Is(s.Pos, ';'))
        ++s.Pos;
    return tsDelimeters;
}

int Close(TStringsParser&, TLineScan& s)
{
    ++s.Pos;
    s.State = P::hsText;
    return tsHtmlTags;
}

int QuotedValueRest(TLineScan& s, char quote, int openState)
{
    s.State = ScanPast(s, std::string_view(&quote, 1)) ? int(P::hsTag) : openState;
    return tsHtmlParams;
}

int QuotedValue(TStringsParser&, TLineScan& s)
{
    const char quote = char(s.Text[s.Pos++]);
    return QuotedValueRest(s, quote, quote == '"' ? P::hsDoubleQuoted : P::hsSingleQuoted);
}

int DoubleQuotedRest(TStringsParser&, TLineScan& s) { return QuotedValueRest(s, '"', P::hsDoubleQuoted); }
int SingleQuotedRest(TStringsParser&, TLineScan& s) { return QuotedValueRest(s, '\'', P::hsSingleQuoted); }

int Equals(TStringsParser&, TLineScan& s)
{
    ++s.Pos;
    return tsHtmlParams;
}

// An attribute name or an unquoted value: up to a blank, "=", a quote, ">"
// or "/>".
int Attribute(TStringsParser&, TLineScan& s)
{
    do {
        const quint8 c = s.Text[s.Pos];
        if (c <= ' ' || c == '=' || c == '"' || c == '\'' || c == '>' || (c == '/' && s.Is(s.Pos + 1, '>')))
            break;
    } while (++s.Pos < s.Length);
    return tsHtmlParams;
}

int Slash(TStringsParser& parser, TLineScan& s)
{
    if (!s.Is(s.Pos + 1, '>'))
        return Attribute(parser, s);
    s.Pos += 2;
    s.State = P::hsText;
    return tsHtmlTags;
}

int CommentRest(TStringsParser&, TLineScan& s)
{
    if (ScanPast(s, "-->"))
        s.State = P::hsText;
    return tsComment;
}

} // namespace

THTMLParser::THTMLParser()
{
    SetHandlers(hsText, '!', 255, nullptr);
    SetHandler(hsText, '<', Open);
    SetHandler(hsText, '&', Reference);

    SetHandlers(hsTag, '!', 255, Attribute);
    SetHandler(hsTag, '>', Close);
    SetHandler(hsTag, '/', Slash);
    SetHandler(hsTag, '=', Equals);
    SetHandler(hsTag, '"', QuotedValue);
    SetHandler(hsTag, '\'', QuotedValue);

    SetHandlers(hsComment, '!', 255, CommentRest);
    SetHandlers(hsDoubleQuoted, '!', 255, DoubleQuotedRest);
    SetHandlers(hsSingleQuoted, '!', 255, SingleQuotedRest);
}
