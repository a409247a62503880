#pragma once
// The build module's entry point: the Build menu (Execute, Parameters,
// Compile, Make, Build, the targets), the build settings of the Options
// menu (Directories/Conditionals, Output Directory, Compiler) with their
// dialogs, and when each of these commands can run. The frame installs it
// once; the module reaches the frame only through the workbench.

#include "buildrun/BuildCaptions.h"
#include "workbench/CommandTable.h"

class IWorkbench;
class QWidget;

namespace BuildModule {

// Makes the build settings dialogs (children of the main window) and
// declares the module's commands in the table.
void Install(IWorkbench& workbench, TCommandTable& commands);

// The main window is going: nothing reaches it from here on.
void Uninstall();

// How a build command looks and whether it can run now, by the build
// rules (the debugger's Run/Debug follows them too).
TCommandLook CommandLook(TBuildCommandId id, const TCommandContext& context);

// The workbench the module is installed in; null before and after.
IWorkbench* Workbench();
bool HasEditWindows();
// The workbench's main window (null without one): the parent of the
// module's boxes, and whose input a build blocks.
QWidget* MainWindow();
// Tells the workbench that the commands' states may have changed.
void CommandStatesChanged();

// A build command after the checks on the active window: an untitled
// window, or one whose primary file is not on disk, is saved first (the
// command does not run when that is cancelled); with no window only a fixed
// primary file runs. Does nothing while a build runs.
void RunBuildCommand(void (*command)());

} // namespace BuildModule
