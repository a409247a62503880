#pragma once
// The primary file: the file the build commands work on. It is the active
// window's file, or a file named in the compiler options ("fixed").

#include <QString>

#include "buildrun/CompilerConfig.h"

// The compiler options' "Active window" check box and primary file box; the
// compiler options dialog shows and edits them.
struct TPrimaryFileChoice {
    bool ActiveWindow = true;
    QString FileBox;
    QString RememberedPrimary;
};
extern TPrimaryFileChoice PrimaryFileChoice;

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
