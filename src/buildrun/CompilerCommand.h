#pragma once
// The compiler's command line: the program, the command's switch words, the
// options that express the configuration, and the primary file's name. It
// is passed as an argument list (no shell), one argument per option, so a
// value with blanks stays whole.

#include <QString>
#include <QStringList>

#include "settings/CompilerConfig.h"

struct TCompilerCommand {
    QString Program;
    QStringList Arguments;
    // The command as one line, as the detailed report shows it.
    QString Text() const;
};

// The configuration's options in their order ("-STACK:131072", ...,
// "-$TPO+", "-USES:...", "-D:..."). An output folder without a trailing
// separator gets one, in the record too.
QStringList CompilerOptions(TCFGInfo& config);

// The whole command for a switch string (split into words as a shell would,
// without running one) and a primary file, given the compiler's path.
TCompilerCommand CompilerCommandLine(const QString& compilerPath, const QString& switches,
                                     TCFGInfo& config, const QString& primaryFileName);

// The program the build makes of a primary file: the same folder and name
// without its extension (plus the platform's executable suffix), or the
// output folder followed by that name when one is set.
QString ExecutableName(const QString& primaryFileName, const TCFGInfo& config);

// The executable the build would replace in the primary file's own folder;
// empty when that would be the primary file itself (a source without an
// extension), which must never be deleted.
QString PreviousExecutableName(const QString& primaryFileName);
