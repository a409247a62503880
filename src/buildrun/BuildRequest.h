#pragma once
// What a build command works on, taken once when Compile, Make, Build or
// Execute starts: the primary file, its kind and folder, a copy of the
// configuration, the switch string, the compiler's command and the
// executable's name. Every line of that build and the start of the program
// use it, whatever the user does with the windows meanwhile.

#include <QString>

#include "buildrun/CompilerCommand.h"
#include "settings/CompilerConfig.h"
#include "buildrun/CompilerOutput.h"

struct TEnvironmentSettings;

// Debug builds with Build's switches and debug information.
enum class TBuildCommand { Compile, Make, Build, Execute, Debug };

struct TBuildRequest {
    TBuildCommand Command = TBuildCommand::Compile;
    QString Verb;            // "Compiling ", "Making " or "Building "
    QString PrimaryFileName; // full path
    int PrimaryFileKind = 3; // 0 Pascal, 1 resource script, 2 HTML, 3 other
    QString Folder;          // the primary file's folder, where the compiler runs
    // A copy of the configuration in force: the stub filled in when empty,
    // the output folder with its trailing separator.
    TCFGInfo Config;
    QString Switches;        // CompileOpt, MakeOpt or BuildOpt
    TCompilerCommand CompilerCommand;
    QString ExecutableName;  // what Execute starts after a good build
    QString LauncherName;    // BIN/executer of the installation
    QString RunParameters;
    // The header row of the build report once the preparation added it
    // (its id with the report service); -1 before, and for other kinds.
    qint64 HeaderRowId = -1;

    // The header row's text (before the target caption).
    QString Header() const { return Verb + PrimaryFileName; }
    bool IsPascal() const;
    // The compiler runs for Make, Build and Execute, and for Compile only
    // on a Pascal primary file.
    bool RunsCompiler() const;
    // Where the compiler's lines are read: the primary file and its folder.
    TCompilerContext Context() const;
};

// The request for a command on the primary file with the configuration and
// settings in force now. The configuration is copied; the caller's record
// gets the same stub and output folder fixes as the copy.
TBuildRequest MakeBuildRequest(TBuildCommand command, const QString& primaryFileName, int primaryFileKind,
                               TCFGInfo& config, const TEnvironmentSettings& settings,
                               const QString& runParameters);
