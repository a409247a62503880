/*
 * Holds the default text styles in one constant table and answers lookups into it:
 * DefaultTextStyles hands out the whole table, and TextStyleIndexOf turns a style name into its
 * position, which is that style's TTextStyleIndex value.
 */
#include "settings/TextStyles.h"

namespace {

// Row order must match the TTextStyleIndex enumerators one for one, because highlighters pick
// styles by index and not by name.
constexpr std::array<TTextStyle, TextStyleCount> Styles = {{
    {"Whitespace", clBlack, fsNone, clUseControlColor},
    {"String", clMaroon, fsNone, clUseControlColor},
    {"Comment", clGray, fsItalic, clUseControlColor},
    {"Identifier", clBlack, fsNone, clUseControlColor},
    {"Integer", clGreen, fsNone, clUseControlColor},
    {"Float", clGreen, fsNone, clUseControlColor},
    {"Reserved words", clBlue, fsBold, clUseControlColor},
    {"Delimeters", clBlack, fsNone, clUseControlColor},
    {"Defines", clGreen, fsNone, clUseControlColor},
    {"Assembler", clGreen, fsNone, clUseControlColor},
    {"Html tags", clBlue, fsNone, clUseControlColor},
    {"Html params", clBlue, fsNone, clUseControlColor},
    {"Url", clBlue, fsUnderline, clWindowColor},
    {"BreakPoint", clUseControlFont, fsNone, clSilver},
    {"Error line", clWhite, fsNone, clMaroon},
    {"SingleStep line", clUseControlFont, fsNone, clYellow},
}};

} // namespace

const std::array<TTextStyle, TextStyleCount>& DefaultTextStyles()
{
    return Styles;
}

int TextStyleIndexOf(const QString& name)
{
    for (int i = 0; i < TextStyleCount; ++i) {
        // The comparison is exact and letter case counts, so "Url" gives 12 while "url" gives -1.
        if (name == QLatin1String(Styles[static_cast<size_t>(i)].Name))
            return i;
    }
    return -1;
}
