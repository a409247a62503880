/*
 * Holds the one process-wide settings record and fills it with defaults. The installation root is
 * found from the program's folder. The ordinary fields get their own initializers, and the
 * editor's colour and style blocks come from a sixteen-row table. BinFolder joins RootDir with
 * BinSubdir, so it gives a usable folder only once SetDefaultSettings or a load has set RootDir;
 * before that it yields BinSubdir alone.
 */
#include "settings/EnvironmentSettings.h"

#include "settings/TextStyles.h"
#include "platform/PathHelpers.h"

#include <QCoreApplication>
#include <QDir>

TEnvironmentSettings EnvironmentSettings;

namespace {

// The program lives in the BIN folder of its installation.
constexpr qsizetype BinFolderNameLength = 4; // "BIN/"

// One row of defaults per syntax element: the editor's foreground and background colour plus a
// font style byte.
struct TElementColors {
    quint32 Foreground;
    quint32 Background;
    quint8 Style; // used by the first FontStyleElementCount elements only
};

// Rows run in TSyntaxElement order, so row e holds the defaults of element e and the table's size
// must stay SyntaxElementCount.
constexpr std::array<TElementColors, SyntaxElementCount> DefaultColors = {{
    {clBlue, clWhite, fsBold},       // Reserved Word
    {clBlack, clWhite, fsNone},      // Identifier
    {clGreen, clWhite, fsItalic},    // Comment
    {clBlack, clWhite, fsNone},      // Number
    {clRed, clWhite, fsNone},        // String
    {clBlack, clWhite, fsNone},      // Delimiter
    {clNavy, clWhite, fsNone},       // Assembler
    {clBlack, clWhite, fsNone},      // Whitespace
    {clBlue, clWhite, fsNone},       // Html tags
    {clBlue, clWhite, fsNone},       // Html params
    {clBlue, clWhite, fsUnderline},  // Url
    {clGreen, clWhite, fsNone},      // Defines
    {clWhite, clNavy, fsNone},       // Selected
    {clWhite, clBlack, fsNone},      // Search match
    {clBlack, clSilver, fsNone},     // Breakpoint
    {clWhite, clMaroon, fsNone},     // Error line
}};

} // namespace

const std::array<const char*, SyntaxElementCount>& SyntaxElementCaptions()
{
    static constexpr std::array<const char*, SyntaxElementCount> captions = {
        "Reserved Word", "Identifier", "Comment", "Number", "String", "Delimiter",
        "Assembler", "Whitespace/plain text", "Html tags  (HTML)", "Html params  (HTML)",
        "Url  (HTML)", "Defines  (C/C++)", "Selected", "Search match", "Breakpoint", "Error line",
    };
    return captions;
}

QString InstallationRootOf(const QString& programFolder)
{
    QString root = AddBackslash(programFolder);
    // The folder first gets a trailing separator, then its last four characters go: "/x/BIN"
    // becomes "/x/BIN/", then "/x/". qMin keeps the chop within the string's length.
    root.chop(qMin(BinFolderNameLength, root.size()));
    // The separator left in front of "BIN" is removed too, so "/x/" ends as "/x".
    if (root.endsWith(u'/'))
        root.chop(1);
    return root;
}

QString InstallationRoot()
{
    // Without a QCoreApplication the application's folder cannot be asked for, so the current
    // directory is taken as the program folder.
    if (!QCoreApplication::instance())
        return InstallationRootOf(QDir::currentPath());
    return InstallationRootOf(QCoreApplication::applicationDirPath());
}

void SetDefaultSettings()
{
    // The rows give the defaults of the ordinary settings.
    EnvironmentSettings = TEnvironmentSettings{};
    TEnvironmentSettings& s = EnvironmentSettings;
    s.RootDir = InstallationRoot();
    for (size_t e = 0; e < DefaultColors.size(); ++e) {
        s.EditorForegroundColors[e] = DefaultColors[e].Foreground;
        s.EditorBackgroundColors[e] = DefaultColors[e].Background;
        // Only the first FontStyleElementCount elements have a style slot, so the Style bytes of
        // elements 12 to 15 are not copied.
        if (e < s.EditorFontStyles.size())
            s.EditorFontStyles[e] = DefaultColors[e].Style;
    }
}

QString BinFolder()
{
    // No separator is added here, so BinSubdir must carry its own leading one.
    return EnvironmentSettings.RootDir + EnvironmentSettings.BinSubdir;
}
