/*
 * Colours Pascal source one line at a time, driven by handlers chosen by the line's state and the
 * byte at the scan position. Each handler moves s.Pos past what it read and returns that text's
 * style. A comment or assembler block left open sets s.State, so the next line resumes in the
 * matching rest handler. When folding is on, a comment that spans lines opens a fold, and the rest
 * handler closes it. FContext records which opener began the comment, so psComment knows its
 * closer. TPascalRules is a friend, so its static handlers cast the parser to TPascalParser to
 * reach these private members.
 */
#include "editor/PascalParser.h"

#include "editor/PascalFolding.h"

#include "settings/TextStyles.h"

#include <array>

using namespace DCScan;

bool PascalText::EndStandsAlone(const quint8* text, int length, int i)
{
    // The length test comes before any of the three bytes is read, and FoldCase lets "END" or
    // "End" match as well.
    if (i + 3 > length || FoldCase(text[i]) != 'e' || FoldCase(text[i + 1]) != 'n' || FoldCase(text[i + 2]) != 'd')
        return false;
    // A word-start byte, a "$" or an "@" directly before the "e" makes it part of a longer token,
    // so "@end" is not taken.
    if (i > 0 && (Has(text[i - 1], ccWordStart) || text[i - 1] == '$' || text[i - 1] == '@'))
        return false;
    // The "end" may close the line or be followed by any non-word byte, as in "end;".
    return i + 3 == length || !Has(text[i + 3], ccWord);
}

void PascalText::SkipStringLiteral(TLineScan& s)
{
    // Each pass takes one piece, so 'a'#13#10'b' is read as one literal; the first byte that is
    // neither a quote nor "#" ends it.
    for (;;) {
        if (s.Is(s.Pos, '\'')) {
            ++s.Pos;
            for (;;) {
                if (!ScanPast(s, "'"))
                    return;
                // After a closing quote, another quote makes the pair a doubled quote and the
                // string goes on: in 'it''s' the quote after "it" is followed by a second one, so
                // scanning resumes before "s".
                if (!s.Is(s.Pos, '\''))
                    break;
                ++s.Pos; // a doubled quote stands for one
            }
        } else if (s.Is(s.Pos, '#')) {
            ++s.Pos;
            // "#$0D" takes hex digits and "#13" decimal ones.
            if (s.Is(s.Pos, '$')) {
                ++s.Pos;
                Skip(s, ccHexDigit);
            } else {
                Skip(s, ccDigit);
            }
        } else {
            return;
        }
    }
}

// The handlers; a struct so that they may keep the parser's opener.
struct TPascalRules {
    using P = TPascalParser;

    static bool EndStandsAlone(const TLineScan& s, int i) { return PascalText::EndStandsAlone(s.Text, s.Length, i); }

    static int Text(TStringsParser&, TLineScan& s)
    {
        PascalText::SkipStringLiteral(s);
        return tsString;
    }

    static int Hex(TStringsParser&, TLineScan& s)
    {
        ++s.Pos;
        Skip(s, ccHexDigit);
        return tsInteger;
    }

    static int LineComment(TLineScan& s)
    {
        s.Pos = s.Length;
        return tsComment;
    }

    // A comment from its opener (openerLength bytes) to closer, else to the
    // end of the line in openState; one left open folds.
    static int Comment(TStringsParser& parser, TLineScan& s, int openerLength, std::string_view closer,
                       int openState)
    {
        // The opener's position is kept before Pos moves on, because DropHeaderBefore checks what
        // comes before the comment on its line.
        const int at = s.Pos;
        s.Pos += openerLength;
        // A comment closed on its own line folds nothing. Only one left open changes the state and
        // opens a block, after any waiting routine header has been settled.
        if (!ScanPast(s, closer)) {
            s.State = openState;
            if (parser.Folding()) {
                static_cast<P&>(parser).DropHeaderBefore(s.Text, at);
                static_cast<P&>(parser).OpenFold(TFoldState::fkBlock);
            }
        }
        return tsComment;
    }

    // A comment carried over from the line before, up to closer.
    static int CommentRest(TStringsParser& parser, TLineScan& s, std::string_view closer, int closedState)
    {
        // If the closer is not on this line, the state stays as it is and the comment carries on
        // into the next line.
        if (ScanPast(s, closer)) {
            s.State = closedState;
            if (parser.Folding())
                static_cast<P&>(parser).CloseFold();
        }
        return tsComment;
    }

    // "{", a compiler directive when "$" follows.
    static int BraceComment(TStringsParser& parser, TLineScan& s, int openState)
    {
        // A directive such as {$region} is passed to the folding code first and is still coloured
        // as a comment up to its "}".
        if (parser.Folding() && s.Is(s.Pos + 1, '$'))
            static_cast<P&>(parser).FoldDirective(s.Text, s.Length, s.Pos);
        return Comment(parser, s, 1, "}", openState);
    }

    // Source text: "{", "(*", "/*", "//", "--", else one delimiter.

    static int Brace(TStringsParser& parser, TLineScan& s) { return BraceComment(parser, s, P::psBraceComment); }

    static int Paren(TStringsParser& parser, TLineScan& s)
    {
        // A "(" without "*" is a single delimiter byte.
        if (!s.Is(s.Pos + 1, '*'))
            return Lone(s, tsDelimeters);
        static_cast<P&>(parser).FContext = P::opParenStar;
        return Comment(parser, s, 2, "*)", P::psComment);
    }

    static int Slash(TStringsParser& parser, TLineScan& s)
    {
        if (s.Is(s.Pos + 1, '/'))
            return LineComment(s);
        if (!s.Is(s.Pos + 1, '*'))
            return Lone(s, tsDelimeters);
        static_cast<P&>(parser).FContext = P::opSlashStar;
        return Comment(parser, s, 2, "*/", P::psComment);
    }

    static int Minus(TStringsParser&, TLineScan& s)
    {
        return s.Is(s.Pos + 1, '-') ? LineComment(s) : Lone(s, tsDelimeters);
    }

    static int Lone(TLineScan& s, int style)
    {
        ++s.Pos;
        return style;
    }

    static int BraceRest(TStringsParser& parser, TLineScan& s) { return CommentRest(parser, s, "}", P::psSource); }

    static int ParenOrSlashRest(TStringsParser& parser, TLineScan& s)
    {
        // One psComment state serves both openers; FContext chooses the closer.
        const bool slashStar = static_cast<P&>(parser).FContext == P::opSlashStar;
        return CommentRest(parser, s, slashStar ? "*/" : "*)", P::psSource);
    }

    // Assembler blocks: comments as in source text but "/*" is no opener
    // there, and everything else is an assembler run.

    static int AsmBrace(TStringsParser& parser, TLineScan& s)
    {
        return BraceComment(parser, s, P::psAsmBraceComment);
    }

    static int AsmParen(TStringsParser& parser, TLineScan& s)
    {
        // A separate state for "(*" inside assembler, so that closing it returns to psAsm rather
        // than to source text.
        return s.Is(s.Pos + 1, '*') ? Comment(parser, s, 2, "*)", P::psAsmParenComment) : Lone(s, tsAssembler);
    }

    static int AsmSlash(TStringsParser&, TLineScan& s)
    {
        return s.Is(s.Pos + 1, '/') ? LineComment(s) : Lone(s, tsAssembler);
    }

    static int AsmMinus(TStringsParser&, TLineScan& s)
    {
        return s.Is(s.Pos + 1, '-') ? LineComment(s) : Lone(s, tsAssembler);
    }

    // The bytes an assembler run may stop at: blanks, the first bytes of
    // comment openers and the "e" of an "end".
    static constexpr std::array<bool, 256> AsmRunStops = [] {
        // Control bytes and the space, the first bytes of comment openers and both cases of "e"
        // are the only bytes the run loop checks further; every other byte continues the run.
        std::array<bool, 256> stops{};
        for (int c = 0; c <= ' '; ++c)
            stops[size_t(c)] = true;
        for (char c : {'{', '(', '/', 'e', 'E'})
            stops[quint8(c)] = true;
        return stops;
    }();

    // Bytes above the space up to a comment opener or an "end" standing
    // alone; that "end" leaves the block and is read as the reserved word.
    static int AsmRun(TStringsParser& parser, TLineScan& s)
    {
        // A run that starts with a lone "end" leaves the block at once, and "end" is read as a
        // word in source text.
        if (EndStandsAlone(s, s.Pos)) {
            s.State = P::psSource;
            return TStringsParser::WordToken(parser, s);
        }
        int i = s.Pos + 1;
        for (; i < s.Length; ++i) {
            const quint8 c = s.Text[i];
            if (!AsmRunStops[c])
                continue;
            // Some stop bytes do not end the run: "(" without "*", a single "/", and an "e" that
            // is not a lone "end". In "mov eax,ebx" the run goes on past each "e" and stops at the
            // blank.
            if (c <= ' ' || c == '{' || (c == '(' && s.Is(i + 1, '*')) || (c == '/' && s.Is(i + 1, '/')))
                break;
            // Pos stays before the "end", so with the state now psSource the next call reads it as
            // a word.
            if (FoldCase(c) == 'e' && EndStandsAlone(s, i)) {
                s.State = P::psSource;
                break;
            }
        }
        s.Pos = i;
        return tsAssembler;
    }

    static int AsmBraceRest(TStringsParser& parser, TLineScan& s)
    {
        return CommentRest(parser, s, "}", P::psAsm);
    }
    static int AsmParenRest(TStringsParser& parser, TLineScan& s)
    {
        return CommentRest(parser, s, "*)", P::psAsm);
    }
};

TPascalParser::TPascalParser()
{
    using R = TPascalRules;
    // Words coloured as reserved words. "try" and "class" are left out here but still fold,
    // through SetFoldWords.
    SetKeywords({
        "__convert", "__reader", "__writer", "absolute", "and", "array", "asm", "assembler", "begin", "case",
        "cdecl", "code", "conv", "const", "constructor", "declare", "destructor", "div", "do", "downto", "else",
        "end", "export", "exports", "external", "file", "for", "forward", "function", "goto", "if",
        "implementation", "in", "inherited", "inline", "interface", "interrupt", "label", "library", "mod", "nil",
        "not", "object", "of", "on", "or", "out", "overload", "packed", "pascal", "postlude", "procedure",
        "program", "private", "public", "record", "repeat", "set", "shl", "shr", "stdcall", "string", "then",
        "to", "type", "unit", "until", "uses", "var", "virtual", "while", "with", "xor",
    });

    SetHandler(psSource, '\'', R::Text);
    SetHandler(psSource, '#', R::Text);
    SetHandler(psSource, '{', R::Brace);
    SetHandler(psSource, '(', R::Paren);
    SetHandler(psSource, '/', R::Slash);
    SetHandler(psSource, '-', R::Minus);
    // After "asm" the line goes on in psAsm until a lone "end".
    SetKeywordState("asm", psAsm);
    // "try" and "class" fold but are coloured as identifiers.
    SetFoldWords({
        {"begin", pfBody},  {"asm", pfBody},    {"repeat", pfOpen},
        {"try", pfOpen | FoldAsIdentifier},     {"case", pfCase}, {"record", pfRecord},
        {"class", pfType | FoldAsIdentifier},   {"object", pfType}, {"interface", pfType},
        {"end", pfClose},   {"until", pfClose},
        {"procedure", pfRoutine}, {"function", pfRoutine}, {"constructor", pfRoutine}, {"destructor", pfRoutine},
        {"forward", pfNoBody}, {"external", pfNoBody}, {"implementation", pfImplementation},
    });
    SetHandlers(psSource, 'A', 'Z', WordToken);
    SetHandlers(psSource, 'a', 'z', WordToken);
    SetHandler(psSource, '_', WordToken);
    SetHandler(psSource, '$', R::Hex);
    SetHandlers(psSource, '0', '9', DecimalToken);
    SetQuotedText(psSource, '\'', tsString, '#');
    SetLoneByte(psSource, '(', tsDelimeters, "*");
    SetLoneByte(psSource, '/', tsDelimeters, "/*");
    SetLoneByte(psSource, '-', tsDelimeters, "-");

    // Every byte from "!" up goes to the rest handler, which looks for the closer from that point.
    SetHandlers(psBraceComment, '!', 255, R::BraceRest);
    SetHandlers(psComment, '!', 255, R::ParenOrSlashRest);

    // Any non-blank byte in an assembler block starts a run. The four bytes that may open a
    // comment get their own handlers over this range.
    SetHandlers(psAsm, '!', 255, R::AsmRun);
    SetHandler(psAsm, '/', R::AsmSlash);
    SetHandler(psAsm, '-', R::AsmMinus);
    SetHandler(psAsm, '{', R::AsmBrace);
    SetHandler(psAsm, '(', R::AsmParen);
    SetLoneByte(psAsm, '(', tsAssembler, "*");
    SetLoneByte(psAsm, '/', tsAssembler, "/");
    SetLoneByte(psAsm, '-', tsAssembler, "-");
    // Both rest handlers return to psAsm, not psSource, when their comment closes.
    SetHandlers(psAsmBraceComment, '!', 255, R::AsmBraceRest);
    SetHandlers(psAsmParenComment, '!', 255, R::AsmParenRest);
}

