// Folding in the editor control: the fold margin and the fold commands. The
// fold levels are set line by line as the lexer colours (DCLexer.cpp).

#include <algorithm>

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
        // Both only when there is something to undo: the control colours
        // the whole text before it opens all folds, and a file just loaded
        // as plain text has no levels yet.
        if (SendScintilla(SCI_CONTRACTEDFOLDNEXT, 0L) >= 0)
            SendScintilla(SCI_FOLDALL, long(SC_FOLDACTION_EXPAND));
        if (lexer_->GaveLevels())
            for (int line = 0, count = lines(); line < count; ++line)
                if (SendScintilla(SCI_GETFOLDLEVEL, line) != SC_FOLDLEVELBASE)
                    SendScintilla(SCI_SETFOLDLEVEL, line, long(SC_FOLDLEVELBASE));
        lexer_->ForgetLevels();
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

void TDCMemo::FoldLevelsChanging()
{
    if (foldLevelsChanging_++ == 0)
        lostHeaders_.clear();
}

void TDCMemo::FoldLevelChanged(int line, int now, int previous)
{
    const bool was = previous & SC_FOLDLEVELHEADERFLAG;
    const bool is = now & SC_FOLDLEVELHEADERFLAG;
    if (was == is || SendScintilla(SCI_GETFOLDEXPANDED, line))
        return;
    if (is)
        SendScintilla(SCI_SETFOLDEXPANDED, line, 1L);
    else
        lostHeaders_.push_back(line);
}

void TDCMemo::FoldLevelsChanged()
{
    if (--foldLevelsChanging_ > 0)
        return;
    std::vector<int> headers;
    headers.swap(lostHeaders_);
    for (const int line : headers)
        OpenFoldOfLostHeader(line);
}

// A closed fold whose header goes would leave its lines hidden with no mark
// to open them. They are shown once all the levels are set, not when the
// header's level changes: a routine's heading that stops folding gives the
// line after it a level of its own first, and which lines were under the
// header cannot be told then. Folds inside that are closed stay closed.
void TDCMemo::OpenFoldOfLostHeader(int line)
{
    SendScintilla(SCI_SETFOLDEXPANDED, line, 1L);
    if (!SendScintilla(SCI_GETLINEVISIBLE, line))
        return; // a closed fold around it still hides it, and its lines
    const int count = lines();
    int last = line;
    while (last + 1 < count && !SendScintilla(SCI_GETLINEVISIBLE, last + 1))
        ++last;
    if (last == line)
        return;
    SendScintilla(SCI_SHOWLINES, line + 1, last);
    for (int at = line + 1; at <= last; ++at) {
        const long level = SendScintilla(SCI_GETFOLDLEVEL, at);
        if ((level & SC_FOLDLEVELHEADERFLAG) && !SendScintilla(SCI_GETFOLDEXPANDED, at)) {
            const int child = int(SendScintilla(SCI_GETLASTCHILD, at, -1L));
            if (child > at)
                SendScintilla(SCI_HIDELINES, at + 1, child);
            at = std::max(at, child);
        }
    }
}
