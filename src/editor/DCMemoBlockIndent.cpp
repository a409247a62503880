// Block indent in the editor control (part of TDCMemo): the lines the rule
// of BlockIndent.h picks get their new indentation in one undo step.

#include <QList>

#include "editor/BlockIndent.h"
#include "editor/DCMemo.h"

void TDCMemo::IndentLines(long start, long end, bool outdent)
{
    if (isReadOnly())
        return;
    const int endLine = int(SendScintilla(SCI_LINEFROMPOSITION, end));
    const TLineSpan span = BlockIndentLines(int(SendScintilla(SCI_LINEFROMPOSITION, start)), endLine,
                                            SendScintilla(SCI_POSITIONFROMLINE, endLine) == end);
    struct TChange {
        int Line;
        int Indentation;
    };
    QList<TChange> changes;
    for (int line = span.First; line <= span.Last; ++line) {
        const int now = int(SendScintilla(SCI_GETLINEINDENTATION, line));
        const bool empty = SendScintilla(SCI_POSITIONFROMLINE, line) == SendScintilla(SCI_GETLINEENDPOSITION, line);
        const int wanted = BlockIndentedColumn(now, empty, BlockIndent, outdent);
        if (wanted != now)
            changes << TChange{line, wanted};
    }
    // Nothing to shift makes no undo step and no change report.
    if (changes.isEmpty())
        return;
    ChangeInBulk([&] {
        SendScintilla(SCI_BEGINUNDOACTION);
        for (const TChange& change : changes)
            SendScintilla(SCI_SETLINEINDENTATION, change.Line, change.Indentation);
        SendScintilla(SCI_ENDUNDOACTION);
    });
}

void TDCMemo::IndentSelection(bool outdent)
{
    // Without a selection both ends are the caret: its line is the block.
    IndentLines(SendScintilla(SCI_GETSELECTIONSTART), SendScintilla(SCI_GETSELECTIONEND), outdent);
}

bool TDCMemo::SelectionSpansLines() const
{
    return hasSelectedText()
           && SendScintilla(SCI_LINEFROMPOSITION, SendScintilla(SCI_GETSELECTIONSTART))
                  != SendScintilla(SCI_LINEFROMPOSITION, SendScintilla(SCI_GETSELECTIONEND));
}
