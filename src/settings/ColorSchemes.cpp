/*
 * Holds the six colour schemes as a compile-time table and copies a chosen scheme into the
 * environment settings. It also maps each syntax element to the text styles it colours. It
 * snapshots and restores the three colour and style blocks, so a dialog can undo changes made
 * while a scheme is being previewed.
 */
#include "settings/ColorSchemes.h"

#include "settings/TextStyles.h"

namespace {

// The sixteen standard colours as 0x00BBGGRR numbers.
constexpr quint32 Black = 0x000000, Maroon = 0x000080, Green = 0x008000, Olive = 0x008080,
                  Navy = 0x800000, Gray = 0x808080, Silver = 0xC0C0C0, Red = 0x0000FF,
                  Lime = 0x00FF00, Yellow = 0x00FFFF, Blue = 0xFF0000, Fuchsia = 0xFF00FF,
                  Aqua = 0xFFFF00, White = 0xFFFFFF;
// One-letter aliases of the font style flags, so each scheme's style row fits on one line.
constexpr quint8 N = fsNone, B = fsBold, I = fsItalic, U = fsUnderline;

// Elements 0 to 11 share one background in every scheme but "Defaults".
constexpr std::array<quint32, SyntaxElementCount> Backs(quint32 text, quint32 sel, quint32 match,
                                                         quint32 breakpoint, quint32 error)
{
    // Sixteen values in row order: the text background repeated twelve times, then one each for
    // the last four rows. For example, Backs(White, Navy, Black, Silver, Maroon) gives White for
    // Reserved Word through Defines, Navy for Selected, Black for Search match, Silver for
    // Breakpoint and Maroon for Error line.
    return {text, text, text, text, text, text, text, text, text, text, text, text,
            sel, match, breakpoint, error};
}

// Rows: Reserved Word, Identifier, Comment, Number, String, Delimiter,
// Assembler, Whitespace, Html tags, Html params, Url, Defines, Selected,
// Search match, Breakpoint, Error line.
constexpr std::array<TColorScheme, ColorSchemeCount> Schemes = {{
    {"Defaults",
     {Blue, Black, Green, Black, Red, Black, Navy, Black, Blue, Blue, Blue, Blue,
      White, White, Black, White},
     Backs(White, Navy, Black, Silver, Maroon),
     {B, N, I, N, N, N, N, N, B, B, U, B}},
    {"Classic",
     {White, Yellow, Silver, Yellow, Yellow, Yellow, Lime, Yellow, White, White, Aqua, White,
      Navy, Navy, White, Yellow},
     Backs(Navy, White, White, Red, Red),
     {B, N, I, N, N, N, N, N, B, B, U, B}},
    {"Borland Delphi",
     {Black, Black, Navy, Black, Black, Black, Black, Black, Black, Black, Blue, Black,
      White, White, White, White},
     Backs(White, Navy, Black, Red, Maroon),
     {B, N, I, N, N, N, N, N, B, B, U, B}},
    {"Microsoft Visual Studio",
     {Blue, Black, Green, Black, Black, Black, Black, Black, Blue, Blue, Blue, Blue,
      White, White, Black, White},
     Backs(White, Black, Black, White, Maroon),
     {N, N, N, N, N, N, N, N, N, N, U, N}},
    {"Twilight",
     {Aqua, White, Silver, Fuchsia, Yellow, Aqua, Lime, Aqua, Aqua, Aqua, Blue, Aqua,
      Black, Black, White, White},
     Backs(Black, White, White, Maroon, Maroon),
     {B, N, I, N, N, N, N, N, B, B, U, B}},
    {"Ocean",
     {Black, Blue, Gray, Olive, Blue, Blue, Navy, Navy, Black, Black, Blue, Black,
      Black, Black, White, White},
     Backs(Aqua, Blue, Blue, Maroon, Maroon),
     {B, N, I, N, N, N, N, N, B, B, U, B}},
}};

} // namespace

// The table has static storage, so the returned reference never dangles.
const std::array<TColorScheme, ColorSchemeCount>& ColorSchemes() { return Schemes; }

bool ApplyColorScheme(int index, TEnvironmentSettings& settings)
{
    // The range check runs before indexing the table, so a bad index leaves the settings untouched
    // and never reads past the array.
    if (index < 0 || index >= ColorSchemeCount)
        return false;
    // The cast is safe here because the check above has already ruled out negative indexes.
    const TColorScheme& scheme = Schemes[size_t(index)];
    // All three blocks are overwritten as whole arrays, so nothing from the previous scheme
    // survives.
    settings.EditorForegroundColors = scheme.Foreground;
    settings.EditorBackgroundColors = scheme.Background;
    settings.EditorFontStyles = scheme.Styles;
    return true;
}

std::array<int, 2> TextStylesOfElement(int element)
{
    // Any element not listed here, including an out-of-range value, falls to the default branch
    // and gets {-1, -1}, meaning no text style.
    switch (element) {
    case seReservedWord: return {tsReservedWords, -1};
    case seIdentifier: return {tsIdentifier, -1};
    case seComment: return {tsComment, -1};
    // Number is the only element with two styles, so one colour choice sets both integers and
    // floats.
    case seNumber: return {tsInteger, tsFloat};
    case seString: return {tsString, -1};
    case seDelimiter: return {tsDelimeters, -1};
    case seAssembler: return {tsAssembler, -1};
    case seWhitespace: return {tsWhitespace, -1};
    case seHtmlTags: return {tsHtmlTags, -1};
    case seHtmlParams: return {tsHtmlParams, -1};
    case seUrl: return {tsUrl, -1};
    case seDefines: return {tsDefines, -1};
    case seBreakpoint: return {tsBreakPoint, -1};
    case seErrorLine: return {tsErrorLine, -1};
    default: return {-1, -1};
    }
}

TColorBlocks ColorBlocksOf(const TEnvironmentSettings& settings)
{
    // The arrays are copied by value, so later edits to the settings do not change the snapshot.
    return {settings.EditorForegroundColors, settings.EditorBackgroundColors,
            settings.EditorFontStyles};
}

// This is the inverse of ColorBlocksOf: restoring a snapshot taken earlier puts all three blocks
// back exactly as they were.
void RestoreColorBlocks(const TColorBlocks& blocks, TEnvironmentSettings& settings)
{
    settings.EditorForegroundColors = blocks.Foreground;
    settings.EditorBackgroundColors = blocks.Background;
    settings.EditorFontStyles = blocks.Styles;
}
