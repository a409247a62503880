#pragma once
// The build commands on the primary file, after the frame's checks: prepare
// (reports, saving, header row, folder, configuration file, old executable),
// run the compiler and read its report, and for Execute start the program.

#include <QString>

struct TCompilerCommand;

void ExecutePrimary();
void CompilePrimary();
void MakePrimary();
void BuildPrimary();

// True when the file exists; otherwise a "not found" row.
bool CheckPrimaryExists(const QString& fileName);
// The preparation; false when the command must stop (already ended).
bool PrepareBuild(const QString& header);
// Restores the folder the last preparation left and the normal cursor.
void EndBuild();
// Takes back every busy cursor the build commands showed.
void RestoreNormalCursor();
// Runs the compiler and reads its report; true when it ran and no line
// failed the compile.
bool RunCompiler(const TCompilerCommand& command);

// The run parameters of Execute (the Run Parameters dialog's box).
extern QString RunParameters;
// The folder that was current when the last preparation began.
extern QString SavedBuildDir;
// True while the compiler runs (the windows stay painted meanwhile).
extern bool CompilerRunning;
