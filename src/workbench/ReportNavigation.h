#pragma once
// Following a report row to its source position: the row's file comes to
// the front in its editor window with the caret on the row's line and
// column.

#include <QString>

class IWorkbench;

// Opens or brings to the front the file a row names, puts the caret on its
// line and column and marks the line as the error line (not line 1, which
// leaves the mark where it was), and gives the editor the focus. False, with
// nothing changed, when the row is empty or its file cannot be found.
bool GotoReportPosition(IWorkbench& workbench, const QString& row);
