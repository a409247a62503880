#pragma once
// The fixed texts and names of the compiler driver: what it runs, the line
// shapes the IDE reads, and its own messages.

// Free Pascal's front end, looked up on the PATH.
inline constexpr const char* FpcProgramName = "fpc";

// The line shapes the IDE reads from the driver's output.
inline constexpr const char* ErrorLinePrefix = "E ";
inline constexpr const char* WarningLinePrefix = "W ";
inline constexpr const char* InvalidSwitchPrefix = "invalid switch: ";

// The driver's own messages (written after ErrorLinePrefix).
inline constexpr const char* FpcMissingText =
    "Free Pascal (fpc) was not found. Install it with: sudo apt-get install fp-compiler fp-units-rtl";
inline constexpr const char* FpcNotStartedText = "Free Pascal (fpc) could not be started: ";
inline constexpr const char* FpcCrashedText = "Free Pascal (fpc) stopped unexpectedly.";
// For a failed run whose output named no error, so the IDE never counts it
// as a success; the exit code follows.
inline constexpr const char* FpcFailedText = "Free Pascal (fpc) failed with exit code ";
inline constexpr const char* NoSourceFileText = "No source file to compile.";
inline constexpr const char* SecondSourceFileText = "Only one source file can be compiled: ";

// Shown before Free Pascal's own output, so the detailed report says what ran.
inline constexpr const char* FpcCommandPrefix = "Free Pascal: ";

// Exit codes of the driver's own failures; otherwise it exits with fpc's code.
inline constexpr int DriverFailureExitCode = 1;
inline constexpr int BadCommandLineExitCode = 2;
