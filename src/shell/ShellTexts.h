/*
 * Fixed captions, messages, filters and sizes of the shell, kept as inline constants so every
 * translation unit shares one definition.
 */
#pragma once
// The fixed texts of the workbench shell: captions, messages, filters.

inline constexpr const char* FrameCaption = "ORX Pascal Lite";
inline constexpr const char* ApplicationTitle = "ORX Pascal IDE";
inline constexpr const char* EditionLabelText = "MS-DOS Edition";
inline constexpr const char* NoSplashScreenSwitch = "--no-splash-screen";

inline constexpr const char* LongFileNameQuestion =
    "Long file names are not supported by ORX Pascal Compiler!\nOpen it anyway?";
inline constexpr int LongFileNameLimit = 14;
inline constexpr const char* FileNotFoundTitle = "Warning!";
inline constexpr const char* FileNotFoundText =
    "File not found. Blank file with same name will be created instead.";
inline constexpr const char* ChangeDirectoryCaption = "Change current directory";

// Pairs separated by '|': a description, then its patterns joined by ';'; the last pair's lone '*'
// matches any name.
inline constexpr const char* OpenFileFilter =
    "Source file (*.pas;*.inc;*.inp;*.int)|*.pas;*.inc;*.inp;*.int|"
    "Pascal source file (*.pas)|*.pas|"
    "Include file (*.inc;*.inp)|*.inc;*.inp|"
    "Interface file (*.int)|*.int|"
    "Backup file (*.bak)|*.bak|"
    "Text file (*.txt)|*.txt|"
    "Resource script file (*.rc)|*.rc|"
    "Batch file (*.bat)|*.bat|"
    "C/C++ files (*c;*.cpp;*.h;*.hpp)|*c;*.cpp;*.h;*.hpp|"
    "HTML files (*.htm;*.html)|*.htm;*.htm|"
    "Assembler files (*.asm;*.mac)|*.asm;*.mac|"
    "Any file (*.*)|*";

// Status bar panels: widths and the caret format.
inline constexpr int StatusPanelWidths[5] = {68, 72, 72, 76, 50};
// The output pane.
inline constexpr int ReportPagerHeight = 82;
// Least height of the output pane, below its default ReportPagerHeight.
inline constexpr int ReportPagerMinHeight = 48;
inline constexpr int SplitterHeight = 4;
inline constexpr int ReportColumn0Width = 8;
// Column 1 is made far wider than any pane, so long report texts run on to the right instead of
// being cut.
inline constexpr int ReportColumn1Width = 2048;

// Start-up.
inline constexpr int LoadingBoxPauseMs = 2000;
// Times in milliseconds; LoadingBoxPauseMs is how long start-up holds while the loading box stays
// drawn.
inline constexpr int LoadingBoxRepaintMs = 100;
inline constexpr int ExternalChangeTimerMs = 1000;
