#pragma once
// The debugger's entry point: the Run/Debug command and the commands of a
// debug session (Continue, Step Over, Step Into, Step Out, Run to Cursor,
// Pause, Stop), breakpoints in the editors' gutters, the current line, and
// the pages Watches, Call Stack and Program of the output pane. The frame
// installs it once; it reaches the frame only through the workbench.

#include <functional>
#include <optional>

#include <QString>

class IWorkbench;
class QWidget;
class TCommandTable;
class TEditForm;
class TGdbSession;
class TBreakpointList;

namespace DebugModule {

// Declares the commands and makes the pages (the workbench places them).
void Install(IWorkbench& workbench, TCommandTable& commands);
// The main window is going: the session ends, nothing reaches it any more.
void Uninstall();

// An editor window was made: its gutter toggles breakpoints and its file's
// breakpoints are shown once its text is there.
void AttachEditWindow(TEditForm* form);

// The session and the breakpoints, for the tests and the benchmark.
TGdbSession* Session();
TBreakpointList& Breakpoints();

// Asks for a watch expression (Add Watch, Edit Watch); nothing when the
// user cancels. Tests replace it.
extern std::function<std::optional<QString>(QWidget* parent, const QString& title, const QString& text)>
    AskExpression;

} // namespace DebugModule
