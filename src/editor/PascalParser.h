#pragma once
// Pascal highlighting: reserved words, strings joined with character codes,
// numbers, the three kinds of comments and assembler blocks.

#include "editor/DCParser.h"

// Rules of Pascal's text that the highlighter and the declaration scanner
// read alike.
namespace PascalText {

// "end" stands alone at i: not glued to a word, a hex number or an address
// before it, nor to a word after it. Such an "end" closes an assembler block.
bool EndStandsAlone(const quint8* text, int length, int i);

// Moves Pos past the strings and "#" character codes that follow each other
// directly from it, which form one literal: 'it''s'#13#10. An unclosed
// string ends with the line.
void SkipStringLiteral(TLineScan& s);

} // namespace PascalText

class TPascalParser : public TStringsParser {
public:
    // The states a line can end in.
    enum TState {
        psSource = 0,
        psBraceComment = 1,    // "{" left open
        psComment = 2,         // "(*" or "/*" left open
        psAsm = 4,             // after "asm", up to "end"
        psAsmBraceComment = 5, // "{" left open in an assembler block
        psAsmParenComment = 7, // "(*" left open in an assembler block
    };
    // The opener of the comment last begun in source text; it decides which
    // closer ends a comment carried over in psComment. This is the Context;
    // any value but opSlashStar reads as opParenStar.
    enum TOpener { opParenStar = 0, opSlashStar = 1 };

    TPascalParser();

    bool Folds() const override { return true; }
    void FoldWord(const quint8* line, int length, int start, int end, int action) override;

private:
    friend struct TPascalRules;
    // A compiler directive "{$name" at at.
    void FoldDirective(const quint8* line, int length, int at);
    void FoldLineEnd(const char* text, int length, const quint8* styles) override;
    // A routine header at [start, end).
    void FoldRoutine(const quint8* line, int length, int start, int end);
    // Closes the innermost block, and first the headers left without a body.
    void CloseBlock();
    // Closes the headers still waiting for their body: all of them, or the
    // innermost one if it has no local declarations.
    void DropHeaders();
    void DropHeader();
    void EndHeader();
    // A comment or directive group that opens at at: when only blanks come
    // before it in a line right after a header (before any local
    // declaration), the header was a declaration, as with a comment line.
    void DropHeaderBefore(const quint8* line, int at);

};
