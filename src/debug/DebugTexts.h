#pragma once
// The fixed texts and numbers of the debugger.

// GDB and how it is started. Its own start-up files stay unread so that
// its answers have the form this program reads; debuginfod would stop to
// ask or download the system libraries' sources on the first run.
inline constexpr const char* GdbProgram = "gdb";
inline constexpr const char* GdbPackage = "gdb";
inline constexpr int MinGdbMajor = 12;
inline constexpr int GdbExitWaitMs = 2000;

// The Free Pascal run-time library's routine that every run-time error
// passes through: its first argument is the error's number.
inline constexpr const char* RunErrorRoutine = "SYSTEM_$$_HANDLEERRORADDRFRAME$LONGINT$POINTER$POINTER";

// Messages.
inline constexpr const char* GdbMissingMessage =
    "The debugger cannot start: the program \"gdb\" was not found (%1).\n\n"
    "Install the package \"gdb\" (for example: sudo apt-get install gdb).";
inline constexpr const char* GdbTooOldMessage =
    "The debugger cannot start: GDB %1 is too old; version %2 or later is needed.\n\n"
    "Install a newer version of the package \"gdb\".";
inline constexpr const char* GdbEndedMessage = "The debugger ended unexpectedly.";
inline constexpr const char* ArgumentWithBlankMessage =
    "The run parameter \"%1\" contains a blank or a line break. The debugger starts the program "
    "without a shell and cannot pass such a parameter.\n\nChange the run parameters to debug the program.";

// Rows of the Build/Debug list.
inline constexpr const char* DebugBuildNote =
    "Note: %1 now holds a debug build (-g -gl); Build makes the release build again.";
inline constexpr const char* DebugStartedRow = "Debugging %1";
inline constexpr const char* DebugEndedRow = "Program ended with exit code %1.";
inline constexpr const char* DebugStoppedRow = "Debugging stopped.";
inline constexpr const char* RunErrorRowFormat = "%1(%2): Run-time error %3: %4";


// The watches and the call stack.
inline constexpr const char* WatchNotAvailable = "not available here";
inline constexpr const char* WatchNotRunning = "not available (no program is stopped)";
inline constexpr const char* AddWatchTitle = "Add Watch";
inline constexpr const char* EditWatchTitle = "Edit Watch";
inline constexpr const char* WatchPrompt = "Expression:";
inline constexpr const char* CallStackPageCaption = "Call Stack";
inline constexpr const char* ProgramPageCaption = "Program";
inline constexpr const char* LocalsCaption = "Locals";
inline constexpr const char* InputPlaceholder = "Input for the program; Enter sends the line";

// The watches' pop-up menu, its items' names, and the program's page.
inline constexpr const char* WatchMenuCaptions[5] = {"&Add Watch", "&Edit Watch", "&Inspect...",
                                                     "&Delete Watch", "&Remove All Watches"};
inline constexpr const char* WatchMenuNames[5] = {"AddWatchPopupItem", "EditWatchPopupItem", "InspectWatchPopupItem",
                                                  "DeleteWatchPopupItem", "RemoveAllWatchesPopupItem"};
inline constexpr const char* ProgramFontName = "Courier New";
inline constexpr int ProgramOutputLineLimit = 10000;
inline constexpr int HoverDelayMs = 500;
inline constexpr const char* InspectTitle = "Inspect";
