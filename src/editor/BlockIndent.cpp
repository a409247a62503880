/*
 * Pure helpers for choosing which lines a block shift moves and how far each moves.
 */
#include "editor/BlockIndent.h"

#include <algorithm>

TLineSpan BlockIndentLines(int firstLine, int lastLine, bool endsAtLineStart)
{
    if (endsAtLineStart && lastLine > firstLine)
        --lastLine;
    return {firstLine, lastLine};
}

int BlockIndentedColumn(int indentation, bool emptyLine, int blockIndent, bool outdent)
{
    if (blockIndent <= 0)
        return indentation;
    if (outdent)
        return std::max(0, indentation - blockIndent);
    return emptyLine ? indentation : indentation + blockIndent;
}
