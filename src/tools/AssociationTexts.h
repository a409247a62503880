#pragma once
// The fixed texts and names of the file associations.

inline constexpr const char* ShellIntCaption = "ORX Pascal Shell Integration";
inline constexpr const char* FailedToSetData = "Failed to set data for '%1'";
inline constexpr const char* FailedToDeleteKey = "Failed to delete key '%1'";
// The Open command's arguments: the shell's placeholder in double quotes.
inline constexpr const char* OpenParamsText = "\"%1\"";

// The desktop's side: our desktop entry (hidden from menus: it only carries
// the associations), our MIME package for the kinds that have no shared type,
// and the marker that tells our entry from anybody else's.
inline constexpr const char* AssocDesktopId = "orxide-open.desktop";
inline constexpr const char* AssocMimePackage = "orx-pascal-lite.xml";
inline constexpr const char* AssocMarkerKey = "X-ORX-Pascal-Associations";
inline constexpr const char* AssocAppName = "ORX Pascal Lite";
inline constexpr const char* AssocAppComment = "Edit, compile and run Pascal programs";
inline constexpr int AssocToolTimeoutMs = 30000;
// An installation's menu entry and MIME package, beside the per-user ones
// above: an installation to ~/.local shares their folders, and the dialog
// removes its own package when the last kind is unticked.
inline constexpr const char* MenuDesktopId = "orxide.desktop";
inline constexpr const char* MenuMimePackage = "orxide.xml";
inline constexpr const char* MenuGenericName = "Pascal IDE";
inline constexpr const char* MenuIconName = "orxide";
inline constexpr const char* MenuKeywords = "Pascal;Free Pascal;fpc;compiler;editor;";

inline constexpr const char* MimeAppsMalformed =
    "The file %1 was not changed: its line %2 is neither a group, an entry nor a comment.";
inline constexpr const char* AssocCannotWrite = "Cannot write %1: %2";
inline constexpr const char* AssocCannotMakeFolder = "Cannot make the folder %1.";
inline constexpr const char* AssocBadProgramPath = "The program's path %1 cannot be written in a desktop entry.";
inline constexpr const char* AssocToolFailed = "%1 failed: %2";
