#pragma once
// The process-wide record of environment settings. Read from the settings
// store once at start-up and written once at shutdown; in between this record
// is the only truth, so a part reads a setting at the moment it acts.

#include <array>
#include <QString>

#include "settings/EnvironmentRows.h"

// The sixteen colourable syntax elements, indexing the colour blocks.
constexpr int SyntaxElementCount = 16;
constexpr int FontStyleElementCount = 12; // elements 0..11 have a style byte

enum TSyntaxElement {
    seReservedWord = 0, seIdentifier, seComment, seNumber, seString, seDelimiter,
    seAssembler, seWhitespace, seHtmlTags, seHtmlParams, seUrl, seDefines,
    seSelected, seSearchMatch, seBreakpoint, seErrorLine
};

const std::array<const char*, SyntaxElementCount>& SyntaxElementCaptions();

// Window states as stored: 0 normal, 1 minimized, 2 maximized.
enum TWindowStateValue : quint8 { wsNormal = 0, wsMinimized = 1, wsMaximized = 2 };

// The fields of the ordinary settings come from their rows; the installation
// root and the colour blocks are the record's own.
#define ORX_SETTING_FIELD(type, field, key, defaultValue, control) type field{defaultValue};

struct TEnvironmentSettings {
    // Machine-wide part. The root's default is found at run time.
    QString RootDir;
    ORX_MACHINE_ROWS(ORX_SETTING_FIELD)

    // Per-user part.
    ORX_WORKBENCH_ROWS(ORX_SETTING_FIELD)
    std::array<quint32, SyntaxElementCount> EditorForegroundColors{};
    std::array<quint32, SyntaxElementCount> EditorBackgroundColors{};
    std::array<quint8, FontStyleElementCount> EditorFontStyles{};
    ORX_PREFERENCE_PAGE_ROWS(ORX_SETTING_FIELD)
    ORX_EDITOR_PAGE_ROWS(ORX_SETTING_FIELD)
    ORX_DISPLAY_PAGE_ROWS(ORX_SETTING_FIELD)
};

#undef ORX_SETTING_FIELD

extern TEnvironmentSettings EnvironmentSettings;

// The installation root for a program in programFolder: drop the folder's
// last four characters with the trailing separator ("BIN/"), then a trailing
// separator. "/x/BIN" gives "/x".
QString InstallationRootOf(const QString& programFolder);

// The installation root of the running program.
QString InstallationRoot();

// Fills the record with the defaults of every setting.
void SetDefaultSettings();

// RootDir + BinSubdir: the folder of the compiler and the data files.
QString BinFolder();
