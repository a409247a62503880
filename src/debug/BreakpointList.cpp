/*
 * Keeps each file's breakpoint lines in a map, one ascending list per file name. Set is the one
 * way lines get in: it refuses lines below 1, empty file names and duplicates, and inserts at the
 * sorted place. Toggle, SetLines, Move and FromText all go through Set, so they get the same
 * filtering. Clear removes a file's entry once its last line goes, so Files, IsEmpty, ToText and
 * the defaulted equality only ever see files that still have lines.
 */
#include "debug/BreakpointList.h"

#include <algorithm>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

bool TBreakpointList::Has(const QString& file, int line) const { return lines_.value(file).contains(line); }

bool TBreakpointList::Toggle(const QString& file, int line)
{
    if (Has(file, line)) {
        Clear(file, line);
        return false;
    }
    Set(file, line);
    // Returns the result of Has rather than true, because Set can refuse: Toggle(file, 0) sets
    // nothing and returns false.
    return Has(file, line);
}

void TBreakpointList::Set(const QString& file, int line)
{
    if (line < 1 || file.isEmpty() || Has(file, line))
        return;
    QList<int>& lines = lines_[file];
    // lower_bound finds the first line not less than the new one, which keeps the list sorted: {3,
    // 9} plus 5 gives {3, 5, 9}.
    lines.insert(std::lower_bound(lines.begin(), lines.end(), line), line);
}

void TBreakpointList::Clear(const QString& file, int line)
{
    auto it = lines_.find(file);
    if (it == lines_.end())
        return;
    it->removeAll(line);
    // An empty list left in the map would show up in Files and ToText and make equal lists compare
    // unequal.
    if (it->isEmpty())
        lines_.erase(it);
}

QList<int> TBreakpointList::Lines(const QString& file) const { return lines_.value(file); }

bool TBreakpointList::SetLines(const QString& file, const QList<int>& lines)
{
    const QList<int> before = lines_.value(file);
    // Every line is re-added through Set, so unsorted, repeated or sub-1 lines come out cleaned
    // before the comparison: before {2, 5}, given {5, 2, 2}, the result is {2, 5} and the call
    // returns false.
    lines_.remove(file);
    for (int line : lines)
        Set(file, line);
    return lines_.value(file) != before;
}

void TBreakpointList::Move(const QString& file, int from, int to)
{
    if (from == to || !Has(file, from))
        return;
    // If "to" is already set, Set refuses it and the two breakpoints merge; a "to" below 1 leaves
    // the breakpoint cleared.
    Clear(file, from);
    Set(file, to);
}

QStringList TBreakpointList::Files() const { return lines_.keys(); }

int TBreakpointList::Count() const
{
    int count = 0;
    for (const QList<int>& lines : lines_)
        count += int(lines.size());
    return count;
}

QString TBreakpointList::ToText() const
{
    // An empty list is stored as an empty text, not "{}".
    if (lines_.isEmpty())
        return {};
    QJsonObject files;
    for (auto it = lines_.cbegin(); it != lines_.cend(); ++it) {
        QJsonArray lines;
        for (int line : *it)
            lines.append(line);
        files.insert(it.key(), lines);
    }
    return QString::fromUtf8(QJsonDocument(files).toJson(QJsonDocument::Compact));
}

TBreakpointList TBreakpointList::FromText(const QString& text)
{
    TBreakpointList list;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    // A text that is not a JSON object gives an empty object. A value that is not an array gives
    // no lines, and a non-number entry reads as 0, which Set refuses.
    const QJsonObject files = document.object();
    for (auto it = files.begin(); it != files.end(); ++it)
        for (const QJsonValue& line : it.value().toArray())
            list.Set(it.key(), line.toInt(0));
    return list;
}
