/*
 * Applies the rules of the editor options: it clamps stored settings to their ranges, works out
 * where Tab and smart tab move the caret, reads numbers typed into width boxes and finds web
 * addresses in a line. KeepEditorSettingsInRange clamps every number first and only then calls
 * NormalizeTabStops. The spans from FindUrls go through UrlToOpen before an address is opened.
 */
#include "settings/EditorOptionRules.h"

#include <QRegularExpression>

#include "settings/ColorSchemes.h"

bool NormalizeTabStops(TEnvironmentSettings& settings)
{
    // Strictly increasing stops are kept; equal or decreasing ones, such as 17 and 9, are both
    // reset.
    if (settings.TabStops1 < settings.TabStops2)
        return false;
    settings.TabStops1 = DefaultTabStop1;
    settings.TabStops2 = DefaultTabStop2;
    return true;
}

void KeepEditorSettingsInRange(TEnvironmentSettings& s)
{
    struct TRange {
        int TEnvironmentSettings::* Field;
        int Min;
        int Max;
    };
    // Each row pairs a field with its range from the header; qBound moves a value outside it to
    // the nearer end, so a FontSize of 40 becomes 32.
    static constexpr TRange Ranges[] = {
        {&TEnvironmentSettings::MaxHorizontalPos, MaxHorizontalPosMin, MaxHorizontalPosMax},
        {&TEnvironmentSettings::SpacesInTab, SpacesInTabMin, SpacesInTabMax},
        {&TEnvironmentSettings::BlockIndent, BlockIndentMin, BlockIndentMax},
        {&TEnvironmentSettings::TabStops1, TabStop1Min, TabStop1Max},
        {&TEnvironmentSettings::TabStops2, TabStop2Min, TabStop2Max},
        {&TEnvironmentSettings::RightMarginPos, RightMarginMin, RightMarginMax},
        {&TEnvironmentSettings::GutterWidth, GutterWidthMin, GutterWidthMax},
        {&TEnvironmentSettings::LeftIndentSize, LeftIndentMin, LeftIndentMax},
        {&TEnvironmentSettings::FontSize, FontSizeMin, FontSizeMax},
    };
    for (const TRange& r : Ranges)
        s.*r.Field = qBound(r.Min, s.*r.Field, r.Max);
    if (s.KeystrokeMapping < 0 || s.KeystrokeMapping >= KeystrokeMappingCount)
        s.KeystrokeMapping = 0;
    if (s.ColorScheme < 0 || s.ColorScheme >= ColorSchemeCount)
        s.ColorScheme = 0;
    // This runs after clamping, so the order of the stops is checked on values already within
    // their ranges.
    NormalizeTabStops(s);
}

QString TabStopsText(int stop1, int stop2)
{
    return QString::number(stop1) + QLatin1Char(',') + QString::number(stop2);
}

int NextTabStop(int column, int stop1, int stop2)
{
    const int current = column + 1; // the stops count from 1
    if (stop1 > current)
        return stop1 - 1;
    if (stop2 > current)
        return stop2 - 1;
    // Past both stops the step is stop2 - stop1, or stop2 (at least 1) when stop1 is no stop. With
    // column 20 and stops 9 and 17: current is 21, step 8, base 17, steps (21-17)/8+1 = 1, and the
    // result is 24 (stop 25).
    const int step = stop1 > 0 && stop2 > stop1 ? stop2 - stop1 : qMax(stop2, 1);
    const int base = stop2 > 0 ? stop2 : 1;
    const int steps = (current - base) / step + 1;
    return base + steps * step - 1;
}

int SmartTabColumn(const QString& lineAbove, int column)
{
    int i = column;
    // Past the end of the word the caret stands under, then to the next word.
    while (i < lineAbove.size() && !lineAbove.at(i).isSpace())
        ++i;
    while (i < lineAbove.size() && lineAbove.at(i).isSpace())
        ++i;
    // A column at or past the end of the line, or one with no word after it, gives -1.
    return i < lineAbove.size() && i > column ? i : -1;
}

int NumberOrFallback(const QString& text, int min, int max, int fallback)
{
    bool ok = false;
    // toInt takes only a whole number, so "12px" or "1.5" gives the fallback.
    const int value = text.trimmed().toInt(&ok);
    return ok && value >= min && value <= max ? value : fallback;
}

QList<TUrlSpan> FindUrls(const QString& line)
{
    // An address runs to the first blank, quote or bracket; a full stop,
    // comma or closing bracket at its end belongs to the sentence.
    static const QRegularExpression address(
        QStringLiteral("(?:(?:https?|ftp|file)://|mailto:|www\\.)[^\\s\"'<>()\\[\\]{}]+"),
        QRegularExpression::CaseInsensitiveOption);
    QList<TUrlSpan> spans;
    auto it = address.globalMatch(line);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        int length = int(m.capturedLength());
        const QString text = m.captured();
        // Only the length shrinks; the span still starts where the match starts.
        while (length > 0 && QStringLiteral(".,;:!?").contains(text.at(length - 1)))
            --length;
        // "www." or "http://" alone is no address.
        const int prefix = text.indexOf(QLatin1Char(':')) >= 0 && !text.startsWith(QLatin1String("www."), Qt::CaseInsensitive)
                               ? int(text.indexOf(QLatin1Char(':'))) + 1
                               : 4;
        if (length > prefix + (text.contains(QLatin1String("//")) ? 2 : 0))
            spans.append({int(m.capturedStart()), length});
    }
    return spans;
}

QString UrlToOpen(const QString& found)
{
    if (found.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return QStringLiteral("http://") + found;
    return found;
}
