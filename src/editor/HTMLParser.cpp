/*
 * Highlights HTML through byte handlers that the constructor registers per line state: in text,
 * "<" and "&" start tags, comments and references; in a tag, names, "=", quoted values, ">" and
 * "/>" are read. A tag, comment or quoted value left open at a line's end is carried to the next
 * line by the state. With folding on, FoldTag opens a block fold at each folding start tag and
 * closes it at the end tag. The Context marks a start tag still being read and the inside of a
 * script or style.
 */
#include "editor/HTMLParser.h"

#include "settings/TextStyles.h"

#include <algorithm>
#include <array>
#include <string_view>

using namespace DCScan;

namespace {

using P = THTMLParser;

bool IsTagNameByte(quint8 c)
{
    return Has(c, ccWord) || c == '-' || c == ':' || c == '.';
}

// Elements without an end tag, and those whose end tag is often left out:
// neither folds.
constexpr std::array<std::string_view, 30> UnfoldedElements = {
    "area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param", "source", "track", "wbr",
    "p", "li", "dt", "dd", "option", "optgroup", "rt", "rp", "tr", "td", "th", "thead", "tbody", "tfoot",
    "colgroup", "caption",
};

bool FoldsElement(const quint8* name, int length)
{
    // The longest listed names have 8 letters, so a longer name folds without a lookup, and any
    // name that is looked up fits lower[8].
    if (length > 8)
        return true;
    char lower[8];
    // Each byte goes through FoldCase before the comparison with the lower-case list: "<td" gives
    // "td", which is found, so it does not fold; "<section" is not found, so it folds.
    for (int i = 0; i < length; ++i)
        lower[i] = char(FoldCase(name[i]));
    const std::string_view word(lower, size_t(length));
    return std::find(UnfoldedElements.begin(), UnfoldedElements.end(), word) == UnfoldedElements.end();
}

bool IsScriptElement(const quint8* name, int length)
{
    return WordIs(name, length, "script") || WordIs(name, length, "style");
}

// A start tag (element) or an end tag of the element name.
void FoldTag(TStringsParser& parser, bool end, bool element, const quint8* name, int length)
{
    const int context = parser.Context();
    const bool script = IsScriptElement(name, length);
    // Inside a script or style only its own end tag counts: it clears hcScript and goes on to
    // close the element's fold.
    if (context & P::hcScript) {
        if (!(end && script))
            return; // "<" in a script
        parser.SetContext(context & ~P::hcScript);
    } else if (script && element && !end) {
        parser.SetContext(context | P::hcScript);
    }
    if (!element || !FoldsElement(name, length))
        return;
    if (end) {
        parser.CloseFold();
    } else {
        parser.OpenFold(TFoldState::fkBlock);
        // Lets Slash close this fold again if the tag ends in "/>".
        parser.SetContext(parser.Context() | P::hcFoldingTag);
    }
}

// "<!--" starts a comment; "<name", "</name", "<!DOCTYPE" and "<?xml" a
// tag; any other "<" is a delimiter.
int Open(TStringsParser& parser, TLineScan& s)
{
    if (s.Is(s.Pos + 1, '!') && s.Is(s.Pos + 2, '-') && s.Is(s.Pos + 3, '-')) {
        s.Pos += 4;
        if (!ScanPast(s, "-->")) {
            s.State = P::hsComment;
            if (parser.Folding())
                parser.OpenFold(TFoldState::fkBlock);
        }
        return tsComment;
    }
    int name = s.Pos + 1;
    const quint8 mark = name < s.Length ? s.Text[name] : 0;
    if (mark == '/' || mark == '!' || mark == '?')
        ++name;
    // With no letter after "<" and its mark, as in "a < b", only the "<" is taken, as a delimiter.
    if (name >= s.Length || !Has(s.Text[name], ccLetter)) {
        ++s.Pos;
        return tsDelimeters;
    }
    s.Pos = name;
    while (s.Pos < s.Length && IsTagNameByte(s.Text[s.Pos]))
        ++s.Pos;
    s.State = P::hsTag;
    if (parser.Folding())
        FoldTag(parser, mark == '/', mark != '!' && mark != '?', s.Text + name, s.Pos - name);
    return tsHtmlTags;
}

// "&name;", "&#123;" or "&#x7B;", the ";" optional; "&" alone otherwise.
int Reference(TStringsParser&, TLineScan& s)
{
    const int start = s.Pos++;
    if (s.Is(s.Pos, '#')) {
        ++s.Pos;
        // OR-ing 0x20 accepts "x" or "X": "&#x7B;" steps over "#", "x", "7B" and ";".
        const bool hex = s.Pos < s.Length && (s.Text[s.Pos] | 0x20) == 'x';
        s.Pos += hex;
        const int digits = s.Pos;
        Skip(s, hex ? ccHexDigit : ccDigit);
        // With no digits, as in "&#;", only the "&" is taken.
        if (s.Pos == digits)
            s.Pos = start + 1;
    } else if (s.Pos < s.Length && Has(s.Text[s.Pos], ccLetter)) {
        Skip(s, ccLetter | ccDigit);
    }
    if (s.Pos > start + 1 && s.Is(s.Pos, ';'))
        ++s.Pos;
    return tsDelimeters;
}

int Close(TStringsParser& parser, TLineScan& s)
{
    ++s.Pos;
    s.State = P::hsText;
    // The start tag has ended, so "/>" can no longer close its fold; hcScript stays set for the
    // element's contents.
    parser.SetContext(parser.Context() & ~P::hcFoldingTag);
    return tsHtmlTags;
}

int QuotedValueRest(TLineScan& s, char quote, int openState)
{
    // With no closing quote on this line, the state stays open and the next line resumes inside
    // the value.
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
int Attribute(TStringsParser& parser, TLineScan& s)
{
    const int start = s.Pos;
    // Attribute is registered only from "!" up, where the stoppers have handlers of their own, and
    // Slash calls here only when no ">" follows, so the first byte is not a stopper.
    do {
        const quint8 c = s.Text[s.Pos];
        if (c <= ' ' || c == '=' || c == '"' || c == '\'' || c == '>' || (c == '/' && s.Is(s.Pos + 1, '>')))
            break;
    } while (++s.Pos < s.Length);
    // A script's "<" read as a tag can swallow the script's end tag.
    if ((parser.Context() & P::hcScript) && s.Text[start] == '<' && s.Is(start + 1, '/')
        && IsScriptElement(s.Text + start + 2, s.Pos - start - 2)) {
        // For example, in "a <b </script>" inside a script, "<b" opened a tag and "</script"
        // arrives here as a single token.
        parser.SetContext(parser.Context() & ~P::hcScript);
        parser.CloseFold();
    }
    return tsHtmlParams;
}

int Slash(TStringsParser& parser, TLineScan& s)
{
    if (!s.Is(s.Pos + 1, '>'))
        return Attribute(parser, s);
    s.Pos += 2;
    s.State = P::hsText;
    // An element closed in its start tag (a script too).
    if (parser.Context() & P::hcFoldingTag) {
        parser.CloseFold();
        // Clearing the whole Context drops hcScript too, which covers "<script/>".
        parser.SetContext(0);
    }
    return tsHtmlTags;
}

int CommentRest(TStringsParser& parser, TLineScan& s)
{
    // Until "-->" shows up, the whole line is comment; once it does, the fold opened in Open is
    // closed.
    if (ScanPast(s, "-->")) {
        s.State = P::hsText;
        if (parser.Folding())
            parser.CloseFold();
    }
    return tsComment;
}

} // namespace

THTMLParser::THTMLParser()
{
    // In text, every byte from "!" up except "<" and "&" gets a null handler.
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
