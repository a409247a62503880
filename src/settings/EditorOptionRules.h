#pragma once
// Rules of the editor options that need no window: the tab stops, the
// numbers typed into the options dialog, and the web addresses the editor
// underlines.

#include <optional>
#include <QList>
#include <QString>

#include "settings/EnvironmentSettings.h"

constexpr int DefaultTabStop1 = 9;
constexpr int DefaultTabStop2 = 17;

// The ranges of the numeric editor settings, as the options dialog offers
// them.
inline constexpr int MaxHorizontalPosMin = 32, MaxHorizontalPosMax = 9999;
inline constexpr int SpacesInTabMin = 1, SpacesInTabMax = 256;
inline constexpr int BlockIndentMin = 0, BlockIndentMax = 256;
inline constexpr int TabStop1Min = 0, TabStop1Max = 98;
inline constexpr int TabStop2Min = 1, TabStop2Max = 99;
inline constexpr int RightMarginMin = 1, RightMarginMax = 4096;
inline constexpr int GutterWidthMin = 8, GutterWidthMax = 512;
inline constexpr int LeftIndentMin = 0, LeftIndentMax = 512;
inline constexpr int FontSizeMin = 1, FontSizeMax = 32;
// The key mappings "Default" to "Visual Studio".
inline constexpr int KeystrokeMappingCount = 5;

// Tab stops that are not strictly increasing are reset to 9 and 17 in the
// settings; returns whether they were.
bool NormalizeTabStops(TEnvironmentSettings& settings);

// The one rule for stored editor settings, applied after loading and
// whenever the settings are applied (OK in the options dialog): a number
// outside its range becomes the nearest end of it, an unknown key mapping
// or colour scheme becomes the first ("Default"), and the tab stops are
// normalized. Hand-edited or damaged settings then reach the editors and
// the dialog the same way.
void KeepEditorSettingsInRange(TEnvironmentSettings& settings);

// "9,17".
QString TabStopsText(int stop1, int stop2);

// The column (from 0) the Tab key moves to from column (from 0). The stops
// count columns from 1: the first two are stop1 and stop2, then every
// stop2 - stop1 columns. A stop 0 is no stop.
int NextTabStop(int column, int stop1, int stop2);

// Smart tab: the column (from 0) where the next word of the line above
// begins after column, or -1 when the line above has none there.
int SmartTabColumn(const QString& lineAbove, int column);

// A number typed into a width box: the number when it is whole and within
// min..max, else the fallback (the stored setting).
int NumberOrFallback(const QString& text, int min, int max, int fallback);

// The web addresses in one line of text, as (start, length) in characters:
// http://, https://, ftp://, file://, mailto: and www. addresses.
struct TUrlSpan {
    int Start;
    int Length;
    bool operator==(const TUrlSpan&) const = default;
};
QList<TUrlSpan> FindUrls(const QString& line);
// The address to open for a found span: "www." gains "http://".
QString UrlToOpen(const QString& found);
