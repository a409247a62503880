#pragma once
// Filling the output pane's report lists and following a row to its source
// position. All act on the frame FrameForm and do nothing without one.

#include <QString>

// A row on the "Build/Debug" page, which becomes the active page. The first
// row of the run shows a hidden pane, once. The user-interface thread only;
// the row is in the list when the call returns. Streams of rows go through
// TReportService::AddRows instead.
void AddBuildReportRow(const QString& text);

// A row in the find-in-files list; neither the page nor the pane changes.
// Callable from any thread: rows made elsewhere are appended on the
// user-interface thread in the order they were made, in batches.
void AddFindReportRow(const QString& text);

// Opens or brings to the front the file a row names, puts the caret on its
// line and column and marks the line as the error line (not line 1, which
// leaves the mark where it was), and gives the editor the focus. False, with
// nothing changed, when the row is empty or its file cannot be found.
bool GotoReportPosition(const QString& row);
