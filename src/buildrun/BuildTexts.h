#pragma once
// The fixed texts of the build commands.

inline constexpr const char* CompilingVerb = "Compiling ";
inline constexpr const char* MakingVerb = "Making ";
inline constexpr const char* BuildingVerb = "Building ";
inline constexpr const char* RunningPrefix = "Running ";
// What a build for the debugger adds to Build's switches: debug
// information with line numbers.
inline constexpr const char* DebugBuildSwitches = " -g -gl";
inline constexpr const char* RunErrorPrefix = "[Run Error]: ";
inline constexpr const char* RunErrorSuffix = " is not found.";
inline constexpr const char* CannotDeletePrefix = "Can`t create ";
inline constexpr const char* CompilerStoppedRow = "[Compilation Error]: the compiler was stopped by the user";
inline constexpr const char* WaitingForCompiler = "Waiting for the compiler...";
inline constexpr const char* StopCompiler = "&Stop";
inline constexpr const char* LauncherName = "executer";
inline constexpr const char* TempFilePrefix = "tempfile";
// The executable may appear a moment after the compiler has finished.
inline constexpr int ExecutableWaitMs = 2000;
// The stop box shows only for a compiler that takes a while.
inline constexpr int StopBoxDelayMs = 700;
// How often the stop box is looked at for a Stop.
inline constexpr int StopBoxWatchMs = 20;
