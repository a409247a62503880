// Folding in the editor control: the fold margin and the fold commands. The
// fold levels are set line by line as the lexer colours (DCLexer.cpp).

#include "editor/DCLexer.h"
#include "editor/DCMemo.h"
#include "editor/DCParser.h"

namespace {

constexpr int FoldMargin = 2;

// The caret must not stay in a hidden line: it goes to the header of the
// closed fold that hides it.
void KeepCaretVisible(TDCMemo& memo)
{
    int line = int(memo.SendScintilla(TDCMemo::SCI_LINEFROMPOSITION, memo.SendScintilla(TDCMemo::SCI_GETCURRENTPOS)));
    const int caretLine = line;
    while (line > 0 && !memo.SendScintilla(TDCMemo::SCI_GETLINEVISIBLE, line))
        line = int(memo.SendScintilla(TDCMemo::SCI_GETFOLDPARENT, line));
    if (line != caretLine)
        memo.SendScintilla(TDCMemo::SCI_GOTOLINE, qMax(0, line));
}

} // namespace

bool TDCMemo::FoldingOn() const
{
    return syntaxParser_ && syntaxParser_->Folds() && Options.testFlag(moColorSyntax)
           && Options.testFlag(moFoldMargin);
}

void TDCMemo::ApplyFolding()
{
    const bool on = FoldingOn();
    if (!on && lexer_->Folding()) {
        // Nothing stays hidden without a margin to open it from, and the
        // levels of the highlighter before must not fold the text anew.
        SendScintilla(SCI_FOLDALL, long(SC_FOLDACTION_EXPAND));
        for (int line = 0, count = lines(); line < count; ++line)
            SendScintilla(SCI_SETFOLDLEVEL, line, long(SC_FOLDLEVELBASE));
    }
    lexer_->SetFolding(on);
    setFolding(on ? BoxedTreeFoldStyle : NoFoldStyle, FoldMargin);
    if (on)
        setFoldMarginColors(GutterBrush, GutterBrush);
}

void TDCMemo::ToggleFoldAtCaret()
{
    if (!FoldingOn())
        return;
    ColourWholeText(); // the levels of the lines after the caret decide the fold
    const int caretLine = int(SendScintilla(SCI_LINEFROMPOSITION, SendScintilla(SCI_GETCURRENTPOS)));
    int header = caretLine;
    if (!(SendScintilla(SCI_GETFOLDLEVEL, header) & SC_FOLDLEVELHEADERFLAG))
        header = int(SendScintilla(SCI_GETFOLDPARENT, caretLine));
    if (header < 0)
        return;
    SendScintilla(SCI_TOGGLEFOLD, header);
    KeepCaretVisible(*this);
}

void TDCMemo::FoldAllBlocks(bool fold)
{
    if (!FoldingOn())
        return;
    if (fold)
        ColourWholeText(); // every line's level, not only those seen so far
    SendScintilla(SCI_FOLDALL, long(fold ? SC_FOLDACTION_CONTRACT : SC_FOLDACTION_EXPAND));
    KeepCaretVisible(*this);
}
