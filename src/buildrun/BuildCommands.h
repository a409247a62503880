#pragma once
// The build commands on the primary file, after the frame's checks. Each
// takes its build request when it starts (the primary file, its kind and
// folder, the configuration, the command line), then prepares (reports,
// saving, header row, folder, configuration file, old executable), runs the
// compiler and reads its report, and for Execute starts the program. The
// request's values hold for the whole command whatever happens to the
// windows meanwhile.

#include <QString>

struct TBuildRequest;

void ExecutePrimary();
void CompilePrimary();
void MakePrimary();
void BuildPrimary();
// Builds the primary file with debug information into its usual
// executable; true with the request that built it when the program is
// there to be debugged.
bool BuildForDebugging(TBuildRequest* built);

// True when the file exists; otherwise a "not found" row.
bool CheckPrimaryExists(const QString& fileName);
// The preparation; false when the command must stop. Sets the request's
// header row.
bool PrepareBuild(TBuildRequest& request);
// Restores the folder the last preparation left and the normal cursor.
void EndBuild();
// Takes back every busy cursor the build commands showed.
void RestoreNormalCursor();

// The run parameters of Execute (the Run Parameters dialog's box).
extern QString RunParameters;
// True while a build command runs: a second one and closing the frame wait.
bool CompilerRunning();
