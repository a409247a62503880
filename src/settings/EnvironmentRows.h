#pragma once
// The ordinary settings, one row each: its type, its field of the settings
// record, the name it is stored under, its default and the object name of
// the options dialog's control that shows it (nullptr when no control does).
// The record declares its fields from these rows, the settings store reads
// and writes them by them and the options dialog fills and reads its
// controls by them; a new setting is a row here and a line where it takes
// effect.
//
// The stored names and defaults are what earlier runs left in users'
// settings files: changing one loses the users' values.
//
// Each list expands ROW(type, field, stored name, default, control).

// The machine-wide part after RootDir: the installation layout and the
// compiler switches.
#define ORX_MACHINE_ROWS(ROW) \
    ROW(QString, BinSubdir, "BinSubdir", "/BIN/", nullptr) \
    ROW(QString, HelpSubdir, "HelpSubdir", "/HELP/", nullptr) \
    ROW(QString, Compiler, "Compiler", "ORXPC.IDE", nullptr) \
    ROW(QString, RCPath, "RCPath", "RC.EXE", nullptr) \
    ROW(QString, DebugSearchDir, "DebugSearchDir", "", nullptr) \
    ROW(QString, CompileOpt, "CompileOpt", "-ide- -$mw+ -c", nullptr) \
    ROW(QString, MakeOpt, "MakeOpt", "-ide- -$mw+ -m -cinf", nullptr) \
    ROW(QString, BuildOpt, "BuildOpt", "-ide- -$mw+ -b -cinf", nullptr)

// Per-user settings no options page shows.
#define ORX_WORKBENCH_ROWS(ROW) \
    ROW(quint8, EditorWindowState, "Editor Window State", wsNormal, nullptr) \
    ROW(QString, Breakpoints, "Breakpoints", "", nullptr)

// The options page "Preference": printing, files, highlighter extensions.
#define ORX_PREFERENCE_PAGE_ROWS(ROW) \
    ROW(bool, PrintWrapLines, "Print Wrap Lines", false, "PrnWrapLinesBox") \
    ROW(bool, PrintInColor, "Print In Color", false, "PrnUseColorBox") \
    ROW(bool, PrintHeader, "Print Header", true, "PrnPrintHdrBox") \
    ROW(bool, PrintSelection, "Print Selection", false, "PrnPrintSelBox") \
    ROW(bool, PrintSyntaxHighlight, "Print Syntax Highlight", true, "PrnAllowSyntaxBox") \
    ROW(bool, SaveAsMacFile, "Save As Mac File", false, "SaveAsMacBox") \
    ROW(bool, SaveAsUnixFile, "Save As Unix File", false, "SaveAsUnixBox") \
    ROW(bool, AutoSaveMode, "AutoSave Mode", false, "AutoSaveBox") \
    ROW(bool, CreateBackups, "Create Backups", true, "BackupBox") \
    ROW(QString, PascalSyntaxExtensions, "Pascal Syntax Extensions", "pas;inc;int;inp;bak", "PascalSyntaxExtEdit") \
    ROW(QString, RCSyntaxExtensions, "RC Syntax Extensions", "rc", "RcSyntaxExtEdit") \
    ROW(QString, CPPSyntaxExtensions, "CPP Syntax Extensions", "c;cpp;h;hpp", "CPPSyntaxExtEdit") \
    ROW(QString, HTMLSyntaxExtensions, "HTML Syntax Extensions", "htm;html", "HTMLSyntaxExtEdit") \
    ROW(bool, HideScrollBars, "Hide ScrollBars", false, "HideSBarsBox") \
    ROW(bool, AutoclearBuildReport, "Autoclear Build Report", true, "ClearBuildReportBox")

// The options page "Editor": the key mapping, the editing options and the
// editing numbers.
#define ORX_EDITOR_PAGE_ROWS(ROW) \
    ROW(int, KeystrokeMapping, "Keystroke Mapping", 0, "KeyMappingListBox") \
    ROW(bool, OverwriteBlocks, "Overwrite Blocks", true, "OverwriteBlocksBox") \
    ROW(bool, LimitEOL, "Limit EOL", false, "LimitEOLBox") \
    ROW(bool, ForceCutAndCopy, "Force Cut And Copy", false, "ForceCutCopyBox") \
    ROW(bool, UndoAfterSave, "Undo After Save", true, "UndoAfterSaveBox") \
    ROW(bool, FindAtCursor, "Find At Cursor", true, "FindAtCurBox") \
    ROW(bool, HighlightURLs, "Highlight URLs", false, "HighlightURLsBox") \
    ROW(bool, DoubleClickLine, "Double Click Line", false, "DblClickLineBox") \
    ROW(bool, AutoIndentMode, "Auto Indent Mode", true, "AutoIndentBox") \
    ROW(bool, BackspaceUnindents, "Backspace Unindents", true, "BackUnindentsBox") \
    ROW(bool, SmartTabs, "Smart Tabs", true, "SmartTabsBox") \
    ROW(bool, DisableDragging, "Disable Dragging", false, "DisableDragBox") \
    ROW(bool, PersistentBlocks, "Persistent Blocks", false, "PersistentBlocksBox") \
    ROW(bool, SyntaxHighlight, "Syntax Highlight", true, "UseSyntaxBox") \
    ROW(bool, AllowOverwriteCaret, "Allow Overwrite Caret", false, "AllowOverwriteBox") \
    ROW(bool, GroupUndo, "Group Undo", true, "GroupUndoBox") \
    ROW(bool, SelectTextOnly, "Select Text Only", false, "SelectTextOnlyBox") \
    ROW(bool, CaretBeyondEF, "Caret Beyond EF", false, "BeyondFileEndBox") \
    ROW(bool, UseSystemClipboard, "Use System Clipboard", false, "SystemClipBoardBox") \
    ROW(int, MaxHorizontalPos, "Max Horizontal Pos", 512, "HorizontalPosUpDown") \
    ROW(int, SpacesInTab, "Spaces In Tab", 2, "SpacesInTabsUpDown") \
    ROW(int, BlockIndent, "Block Indent", 2, "BlockIndentUpDown") \
    ROW(int, TabStops1, "Tab Stops 1", 9, "TabStopsEdit1") \
    ROW(int, TabStops2, "Tab Stops 2", 17, "TabStopsEdit2")

// The options page "Display": margin, gutter, font and the colour scheme.
// The colours of the syntax elements are byte blocks of their own.
#define ORX_DISPLAY_PAGE_ROWS(ROW) \
    ROW(bool, ShowRightMargin, "Show Right Margin", true, "VisibleMarginBox") \
    ROW(bool, UseMonochromeFonts, "Use Monochrome Fonts", true, "UseMonoFontBox") \
    ROW(bool, ShowGutter, "Show Gutter", true, "VisibleGutterBox") \
    ROW(bool, ShowFoldMargin, "Show Fold Margin", true, "VisibleFoldMarginBox") \
    ROW(int, RightMarginPos, "Right Margin Pos", 80, "MarginWidthUpDown") \
    ROW(int, GutterWidth, "Gutter Width", 24, "GutterWidthUpDown") \
    ROW(quint32, RightMarginColor, "Right Margin Color", 0x8000000F, "MarginColorEdit") \
    ROW(quint32, GutterColor, "Gutter Color", 0x8000000F, "GutterColorEdit") \
    ROW(int, LeftIndentSize, "Left Indent Size", 2, "LeftIndentUpDown") \
    ROW(QString, FontName, "Font Name", "Courier New", "FontNameDropBox") \
    ROW(int, FontSize, "Font Size", 10, "SizeEditUpDown") \
    ROW(int, ColorScheme, "Color Scheme", 0, "SpeedColorBox")
