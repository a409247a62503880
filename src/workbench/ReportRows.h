#pragma once
// Reading a source position out of a report row: an optional prefix such as
// "[Error] ", the file's path, "(", the line, optionally ":" and the column,
// ")", then free text. Rows carry their position only in their text, so this
// is all there is to know about a row.

#include <QString>

struct TReportPosition {
    // Length of the recognised prefix: 0, 8, 10, 17 or 23.
    int PrefixLength = 0;
    // The text between the prefix and the first "(", as written (it may end
    // in blanks). Without a "(" it is everything after the prefix but the
    // last character.
    QString File;
    // The numbers as written, counted from 1; 0 when absent.
    int Line = 0;
    int Column = 0;

    // The caret's line and column, counted from 0 (never negative).
    int LineIndex() const { return Line > 0 ? Line - 1 : 0; }
    int ColumnIndex() const { return Column > 0 ? Column - 1 : 0; }
};

// The prefix length, file, line and column of a row. Each scan stops at the
// end of the text, so a row cut short gives an empty file name or 0 for the
// numbers it lacks.
TReportPosition ParseReportRow(const QString& row);
