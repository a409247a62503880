#pragma once
// Fold levels of Pascal source, read off a line as the highlighter coloured
// it: the styles tell code from comments and strings, and the states the
// line starts and ends in tell a comment that runs over several lines.
// Blocks that fold: begin, case, try, asm, repeat, record, class, object
// and interface types (up to their end or until), comments over several
// lines, {$region}/{$endregion} and {$if...}/{$else}/{$endif} groups.

#include "editor/DCParser.h"

// styles are the line's styles as the Pascal highlighter wrote them;
// startState and endState the highlighter states around the line.
TFoldLine FoldPascalLine(const char* text, int length, const quint8* styles, int startState, int endState,
                         TFoldState start);
