#pragma once
// The process-wide record of environment settings. Read from the settings
// store once at start-up and written once at shutdown; in between this record
// is the only truth, so a part reads a setting at the moment it acts.

#include <array>
#include <QString>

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

struct TEnvironmentSettings {
    // Machine-wide part.
    QString RootDir;
    QString BinSubdir;
    QString HelpSubdir;
    QString Compiler;
    QString RCPath;
    QString DebugSearchDir;
    QString CompileOpt;
    QString MakeOpt;
    QString BuildOpt;

    // Per-user part, workbench.
    quint8 EditorWindowState = wsNormal;
    int ColorScheme = 0;

    // Colours.
    std::array<quint32, SyntaxElementCount> EditorForegroundColors{};
    std::array<quint32, SyntaxElementCount> EditorBackgroundColors{};
    std::array<quint8, FontStyleElementCount> EditorFontStyles{};

    // Printing and files.
    bool PrintWrapLines = false;
    bool PrintInColor = false;
    bool PrintHeader = true;
    bool PrintSelection = false;
    bool PrintSyntaxHighlight = true;
    bool SaveAsMacFile = false;
    bool SaveAsUnixFile = false;
    bool AutoSaveMode = false;
    bool CreateBackups = true;
    QString PascalSyntaxExtensions;
    QString RCSyntaxExtensions;
    QString CPPSyntaxExtensions;
    QString HTMLSyntaxExtensions;
    bool HideScrollBars = false;
    bool AutoclearBuildReport = true;

    // Editor behaviour.
    int KeystrokeMapping = 0;
    bool OverwriteBlocks = true;
    bool LimitEOL = false;
    bool ForceCutAndCopy = false;
    bool UndoAfterSave = true;
    bool FindAtCursor = true;
    bool HighlightURLs = false;
    bool DoubleClickLine = false;
    bool AutoIndentMode = true;
    bool BackspaceUnindents = true;
    bool SmartTabs = true;
    bool DisableDragging = false;
    bool PersistentBlocks = false;
    bool SyntaxHighlight = true;
    bool AllowOverwriteCaret = false;
    bool GroupUndo = true;
    bool SelectTextOnly = false;
    bool CaretBeyondEF = false;
    bool UseSystemClipboard = false;
    int MaxHorizontalPos = 512;
    int SpacesInTab = 2;
    int BlockIndent = 2;
    int TabStops1 = 9;
    int TabStops2 = 17;

    // Display.
    bool ShowRightMargin = true;
    bool UseMonochromeFonts = true;
    bool ShowGutter = true;
    int RightMarginPos = 80;
    int GutterWidth = 24;
    quint32 RightMarginColor = 0x8000000F;
    quint32 GutterColor = 0x8000000F;
    int LeftIndentSize = 2;
    QString FontName;
    int FontSize = 10;
};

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
