#pragma once
// The primary file: the file the build commands work on. It is the active
// window's file, or a file named in the compiler options ("fixed"): the
// Compiler Options dialog's "Active window" box and primary file box hold
// that choice.

#include <QString>

#include "settings/CompilerConfig.h"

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
