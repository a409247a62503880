#pragma once
// The fixed texts of the editor windows.

inline constexpr const char* SaveChangesQuestion = "Save changes to %1?";
inline constexpr const char* OverwriteQuestionSuffix = " is already exists! Overwrite?";
inline constexpr const char* ReloadQuestion = "Edited file has been changed. Reload from disk?";
inline constexpr const char* BackupSuffix = ".bak";
// %1 file name, %2 the character, %3 its code point in hex.
inline constexpr const char* EncodingQuestion =
    "%1 is a Windows-1252 file, and Windows-1252 has no character \"%2\" (U+%3).\n\n"
    "Save it as UTF-8? No goes back to the character, so that you can change it.";
// %1 backup file name.
inline constexpr const char* EncodingBackupNote = "\n\nThe backup %1 keeps the original.";
inline constexpr const char* SaveFileFilter =
    "Pascal source file (*.pas)|*.pas|Include file (*.inc)|*.inc|Bactch file (*.bat)|*.bat|"
    "Text file (*.txt)|*.txt|Resource script file (*.rc)|*.rc|HTML file (*.htm)|*.htm|"
    "Any file (*.*)|*";
inline constexpr const char* SaveFileDefaultExt = "pas";
inline constexpr const char* EditorDelimeters = "{}+-/*():=,;><.#[]^@&~|%'";
inline constexpr const char* CaretPanelFormat = "%1:%2"; // each number padded to 4

// --- Editor commands ---
// Open File at Cursor: "." and "/" do not end a word while the file name is
// taken, so a name with its extension and a relative path are one word.
inline constexpr const char* FileNameDelimeters = "\"{}+-*():=,;><$#[]^@&~|%'";
// The set a window keeps after its first Open File at Cursor.
inline constexpr const char* AfterOpenAtCursorDelimeters = "\"{}+-/*():=,;><$.#[]^@&~|%'";
inline constexpr const char* PascalExtension = ".pas";
inline constexpr const char* SearchNotFound = "Search string '%1' not found";
inline constexpr const char* ReplaceThisQuestion = "Replace this occurrence of '%1'?";
inline constexpr const char* ReplacedCount = "%1 occurrence(s) of '%2' replaced.";
inline constexpr const char* InvalidExpression = "Invalid regular expression '%1': %2";
inline constexpr const char* SearchProgressText = "Searching for '%1'...";
inline constexpr const char* SearchProgressCaption = "Search";
inline constexpr const char* CancelSearchCaption = "Cancel";
inline constexpr const char* GotoLineCaption = "Go to line Number";
inline constexpr const char* GotoLinePrompt = "&Enter new line number:";
inline constexpr const char* LineOutOfRange = "Line number must be between 1 and %1.";
inline constexpr const char* NotALineNumber = "'%1' is not a valid line number.";
inline constexpr const char* FindCaption = "Find Text";
inline constexpr const char* ReplaceCaption = "Replace Text";
inline constexpr const char* HtmlExportDefaultExt = "htm";
inline constexpr const char* HtmlExportFilter = "HTML file (*.htm)|*.htm";
inline constexpr const char* HtmlExportTitle = "Export to HTML file";
inline constexpr const char* RtfExportDefaultExt = "rtf";
inline constexpr const char* RtfExportFilter = "RTF file (*.rtf)|*.rtf";
inline constexpr const char* RtfExportTitle = "Export to RTF file";
inline constexpr const char* PrintHeaderPage = "Page %1";
inline constexpr const char* PrintFailed = "The document could not be printed.";
inline constexpr const char* PdfExtension = ".pdf";

// The status bar panels the window fills.
inline constexpr const char* ModifiedPanelText = "Modified";
inline constexpr const char* OverwritePanelText = "Overwrite";
inline constexpr const char* InsertPanelText = "Insert";
// Panel 3 stays empty unless the file has a line so long that editing it is
// slow; the tip names the line.
inline constexpr const char* LongLinePanelText = "Long line";
inline constexpr const char* LongLinePanelTip = "Line %1 is longer than %2 characters: typing in it is slow.";
