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
