#pragma once
// The primary file and the compiler configuration in force, as the build
// module sees them now: the choice the Compiler Options dialog edits,
// applied to the active editor window of the workbench.

#include <QString>

#include "buildrun/PrimaryFileChoice.h"
#include "settings/CompilerConfig.h"

// The choice the Compiler Options dialog edits; the one record every
// reader of the primary file uses.
TPrimaryFileChoice& PrimaryFileChoice();

QString PrimaryFileName();
// 0 Pascal, 1 resource script, 2 HTML, 3 other.
int PrimaryFileKind();
// Named in the compiler options rather than following the active window.
bool PrimaryFileFixed();

// The configuration used while no editor window is open.
extern TCFGInfo GlobalConfig;
// The configuration in force: the active window's, or the global one.
TCFGInfo& CurrentConfig();
// The configuration file of the primary file (empty without one).
QString PrimaryConfigFileName();
