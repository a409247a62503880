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

// Tab stops that are not strictly increasing are reset to 9 and 17 in the
// settings; returns whether they were.
bool NormalizeTabStops(TEnvironmentSettings& settings);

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
