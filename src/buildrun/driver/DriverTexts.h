#pragma once
// The fixed texts and names of the compiler driver: what it runs, the line
// shapes the IDE reads, and its own messages.

// Free Pascal's front end, looked up on the PATH.
inline constexpr const char* FpcProgramName = "fpc";

// The line shapes the IDE reads from the driver's output.
inline constexpr const char* ErrorLinePrefix = "E ";
inline constexpr const char* WarningLinePrefix = "W ";
inline constexpr const char* InvalidSwitchPrefix = "invalid switch: ";
// The line and column of a message that names no place.
inline constexpr const char* PlacelessLine = "0";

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

// A warning of the driver's own, on line 1 of the source file: that is
// where a directive the warning asks for goes. %1 is the file, %2 the text.
inline constexpr const char* SourceWarningLine = "W \"%1\" L1/C1: %2";

// Switches fpc cannot be given on its command line: the warning names the
// switch and its state, then the reason.
inline constexpr const char* SwitchShortfallWarning = "%1 is %2, but %3.";
inline constexpr const char* SwitchOnWord = "on";
inline constexpr const char* SwitchOffWord = "off";
// The tip of the switch's box: the state, then the reason.
inline constexpr const char* SwitchShortfallTip = "When %1, %2.";
inline constexpr const char* TickedWord = "ticked";
inline constexpr const char* UntickedWord = "unticked";

inline constexpr const char* BooleanEvalShortfall =
    "Free Pascal takes it only from the source: write {$B+} at the start of the program or unit";
inline constexpr const char* ExtendedSyntaxShortfall =
    "Free Pascal takes it only from the source: write {$X-} at the start of the program or unit";
inline constexpr const char* StrictVarStringsShortfall =
    "Free Pascal takes it only from the source: write {$V+} at the start of the program or unit";
inline constexpr const char* OpenStringsShortfall =
    "Free Pascal takes it only from the source: write {$P+} at the start of the program or unit";
inline constexpr const char* RecordAlignShortfall =
    "Free Pascal takes it only from the source: write {$PACKRECORDS C} at the start of the program or unit";
inline constexpr const char* CppCommentsShortfall = "Free Pascal always reads // as the start of a comment";
inline constexpr const char* AdaCommentsShortfall =
    "Free Pascal has no Ada-style comments: write { } or // comments instead";
inline constexpr const char* MmxShortfall = "Free Pascal always accepts MMX instructions in assembler blocks";
inline constexpr const char* ThreeDNowShortfall = "Free Pascal always accepts 3DNow! instructions in assembler blocks";
inline constexpr const char* TypedIncDecShortfall =
    "Free Pascal always steps a typed pointer by the size of what it points to: write Inc(PByte(p)) to step by bytes";
inline constexpr const char* ProcBasedShortfall = "Free Pascal has no such procedure types";
inline constexpr const char* ExtenderLogoNote =
    "Has no effect here: Free Pascal makes Linux programs, which have no DOS extender and so no logo.";

// A define fpc would refuse ("malformed parameter") is left out.
inline constexpr const char* DefineSkippedWarning =
    "The conditional define \"%1\" is not an identifier and was left out: correct it in Options, "
    "Directories/Conditionals.";

// Free Pascal's summary lines of a failed compile (parts of their texts).
inline constexpr const char* FpcClosingTexts[] = {"errors compiling module", "Compilation aborted",
                                                  "returned an error exitcode"};

// Characters Free Pascal's linker script cannot hold in a path, and what
// the driver says when a link failed for them. Its link script files
// (link*.res) are then removed rather than left in the user's folder.
inline constexpr const char* LinkScriptUnquotable = ";\"";
inline constexpr const char* LinkPathText =
    "Free Pascal cannot link a program whose path holds ';' or '\"'; rename it or set an output folder without them";
inline constexpr const char* LinkScriptPattern = "link*.res";

// Shown before Free Pascal's own output, so the detailed report says what ran.
inline constexpr const char* FpcCommandPrefix = "Free Pascal: ";

// Exit codes of the driver's own failures; otherwise it exits with fpc's code.
inline constexpr int DriverFailureExitCode = 1;
inline constexpr int BadCommandLineExitCode = 2;
