#pragma once
// The fixed texts of the editor windows.

inline constexpr const char* SaveChangesQuestion = "Save changes to %1?";
inline constexpr const char* OverwriteQuestionSuffix = " is already exists! Overwrite?";
inline constexpr const char* ReloadQuestion = "Edited file has been changed. Reload from disk?";
inline constexpr const char* BackupSuffix = ".bak";
inline constexpr const char* SaveFileFilter =
    "Pascal source file (*.pas)|*.pas|Include file (*.inc)|*.inc|Bactch file (*.bat)|*.bat|"
    "Text file (*.txt)|*.txt|Resource script file (*.rc)|*.rc|HTML file (*.htm)|*.htm|"
    "Any file (*.*)|*";
inline constexpr const char* SaveFileDefaultExt = "pas";
inline constexpr const char* EditorDelimeters = "{}+-/*():=,;><.#[]^@&~|%'";
inline constexpr const char* CaretPanelFormat = "%1:%2"; // each number padded to 4
