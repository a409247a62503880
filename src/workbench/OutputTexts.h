#pragma once
// The fixed texts and numbers of the output pane: page and menu captions,
// the prefixes of report rows, the mark, the row cap, the clipboard
// history's look. (The pane's height and column widths, which the frame
// uses, are in ShellTexts.h.)

// Pages, in tab order.
inline constexpr const char* BuildPageCaption = "Build/Debug";
inline constexpr const char* CompilerReportPageCaption = "Detailed Compiler Report";
inline constexpr const char* FindInFilesPageCaption = "Find in Files";
inline constexpr const char* ClipboardHistoryPageCaption = "Clipboard History";
// The debugger's first page, after the pane's own.
inline constexpr const char* WatchesPageCaption = "Watches";

// The four clear commands, in menu order, and the copy item.
inline constexpr const char* ClearCompilerMessagesCaption = "Clear &Compiler Messages";
inline constexpr const char* ClearSearchResultsCaption = "&Clear Search results";
inline constexpr const char* ClearDetailedCompilerMessagesCaption = "Clear &Detailed Compiler Messages";
inline constexpr const char* ClearClipboardHistoryCaption = "Clear Clip&board History";
inline constexpr const char* CopyCaption = "&Copy";

// The prefixes a report row may start with. The compiler driver writes the
// first two; the others are only recognised.
inline constexpr const char* ErrorRowPrefix = "[Error] ";
inline constexpr const char* WarningRowPrefix = "[Warning] ";
inline constexpr const char* RunTimeErrorRowPrefix = "[Run-time Error] ";
inline constexpr const char* HardcodedBreakpointRowPrefix = "[Hardcoded Breakpoint] ";

// Report lists.
inline constexpr char16_t ReportRowMark = u'\u2022'; // bullet in the row clicked last
// A list keeps this many rows; past them one last row counts the others.
inline constexpr int ReportRowCap = 1000000;
inline constexpr const char* UnlistedRowsText = "%1 more rows not listed";
inline constexpr const char* UnlistedRowText = "1 more row not listed";
inline constexpr int ReportRowHeight = 16;
inline constexpr int ReportListMinHeight = 18;

// The compiler's full text.
inline constexpr const char* CompilerReportFontName = "Courier New";
inline constexpr int CompilerReportFontPixels = 12;

// The clipboard history view.
inline constexpr const char* HistoryFontName = "Courier New";
inline constexpr int HistoryFontPixels = 13;
inline constexpr int HistoryGutterWidth = 5;
// The clipboard format that marks text copied out of the history itself,
// so that the history does not record it again.
inline constexpr const char* HistoryOwnTextFormat = "application/x-orx-clipboard-history";
