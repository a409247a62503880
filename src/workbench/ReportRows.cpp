#include "workbench/ReportRows.h"

#include <limits>

#include "workbench/OutputTexts.h"

namespace {

// The scans below count positions from 1, as the row format is described;
// L is the text's length.

int PrefixLengthOf(const QString& row)
{
    for (const char* prefix : {ErrorRowPrefix, RunTimeErrorRowPrefix, HardcodedBreakpointRowPrefix,
                               WarningRowPrefix}) {
        const QLatin1StringView text(prefix);
        if (row.startsWith(text))
            return int(text.size());
    }
    return 0;
}

// The character at a position counted from 1; NUL outside the text.
QChar CharAt(const QString& row, int position)
{
    return position >= 1 && position <= row.size() ? row.at(position - 1) : QChar();
}

// The first position from `from` on that holds one of the stop characters;
// the walk ends at position L, which it returns when nothing stopped it
// earlier (also when `from` is already past the end).
int ScanTo(const QString& row, int from, QStringView stops)
{
    const int length = int(row.size());
    int position = from;
    while (position < length && !stops.contains(CharAt(row, position)))
        ++position;
    return qMin(position, length);
}

// The text from position `first` to position `last`, both counted from 1;
// empty when last < first.
QString Between(const QString& row, int first, int last)
{
    return last < first ? QString() : row.mid(first - 1, last - first + 1);
}

// The number a text begins with: blanks skipped, then ASCII digits up to the
// first other character; none gives 0. Numbers too large for an int stay at
// the largest one.
int LeadingNumber(const QString& text)
{
    qsizetype k = 0;
    while (k < text.size() && text.at(k) == u' ')
        ++k;
    qint64 value = 0;
    for (; k < text.size() && text.at(k) >= u'0' && text.at(k) <= u'9'; ++k)
        value = qMin<qint64>(value * 10 + (text.at(k).unicode() - u'0'), std::numeric_limits<int>::max());
    return int(value);
}

} // namespace

TReportPosition ParseReportRow(const QString& row)
{
    TReportPosition result;
    const int prefix = PrefixLengthOf(row);
    result.PrefixLength = prefix;

    // The file runs up to the opening bracket; when there is none the scan
    // stops on the last character, which the file then leaves out.
    const int bracket = ScanTo(row, prefix + 1, u"(");
    result.File = Between(row, prefix + 1, bracket - 1);

    // The line number ends at ")" or ":".
    const int lineEnd = ScanTo(row, bracket + 1, u"):");
    result.Line = LeadingNumber(Between(row, bracket + 1, lineEnd - 1));

    // After ":" comes the column, up to the ")" looked for from the second
    // character after the colon on, or up to the character before the end.
    if (CharAt(row, lineEnd) == u':') {
        const int columnEnd = ScanTo(row, lineEnd + 2, u")");
        result.Column = LeadingNumber(Between(row, lineEnd + 1, columnEnd - 1));
    }
    return result;
}
