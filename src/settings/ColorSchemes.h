#pragma once
// The six fixed colour schemes of the options dialog and the mapping from
// syntax elements to the editor's text styles.

#include <array>

#include "settings/EnvironmentSettings.h"

constexpr int ColorSchemeCount = 6;

struct TColorScheme {
    const char* Name;
    std::array<quint32, SyntaxElementCount> Foreground;
    std::array<quint32, SyntaxElementCount> Background;
    std::array<quint8, FontStyleElementCount> Styles;
};

// "Defaults", "Classic", "Borland Delphi", "Microsoft Visual Studio",
// "Twilight", "Ocean", in this order.
const std::array<TColorScheme, ColorSchemeCount>& ColorSchemes();

// Copies the scheme's colours and styles over the record's three blocks; an
// index outside 0..5 changes nothing and returns false.
bool ApplyColorScheme(int index, TEnvironmentSettings& settings);

// The text styles an element colours: none for "Selected" and "Search
// match" (they colour the selection and the search match instead), two for
// "Number" (integers and floats), one otherwise. -1 ends the list.
std::array<int, 2> TextStylesOfElement(int element);

// The three colour and style blocks, as the dialog saves and restores them.
struct TColorBlocks {
    std::array<quint32, SyntaxElementCount> Foreground{};
    std::array<quint32, SyntaxElementCount> Background{};
    std::array<quint8, FontStyleElementCount> Styles{};
    bool operator==(const TColorBlocks&) const = default;
};
TColorBlocks ColorBlocksOf(const TEnvironmentSettings& settings);
void RestoreColorBlocks(const TColorBlocks& blocks, TEnvironmentSettings& settings);
