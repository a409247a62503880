#pragma once
// Block indent: Indent Block and Outdent Block of the Edit menu, Ctrl+K I
// and Ctrl+K U of the key mapping, and Tab and Shift+Tab on a selection of
// several lines all shift whole lines by the Block indent setting. Which
// lines move and how far is decided here, for all of them alike.

// Lines First to Last; none when Last < First.
struct TLineSpan {
    int First = 0;
    int Last = -1;
};

// The lines a block from firstLine to lastLine shifts. A block of several
// lines that ends at the start of its last line leaves that line alone:
// none of its text is in the block.
TLineSpan BlockIndentLines(int firstLine, int lastLine, bool endsAtLineStart);

// The indentation, in columns, that a line of the block gets: blockIndent
// columns more, or fewer but never below 0. An empty line stays empty, as
// indenting it would only leave trailing blanks. A Block indent of 0 (or
// less) leaves every line as it is: the setting says how far lines move,
// and the options allow 0.
int BlockIndentedColumn(int indentation, bool emptyLine, int blockIndent, bool outdent);
