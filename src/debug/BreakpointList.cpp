#include "debug/BreakpointList.h"

#include <algorithm>

bool TBreakpointList::Has(const QString& file, int line) const { return lines_.value(file).contains(line); }

bool TBreakpointList::Toggle(const QString& file, int line)
{
    if (Has(file, line)) {
        Clear(file, line);
        return false;
    }
    Set(file, line);
    return Has(file, line);
}

void TBreakpointList::Set(const QString& file, int line)
{
    if (line < 1 || file.isEmpty() || Has(file, line))
        return;
    QList<int>& lines = lines_[file];
    lines.insert(std::lower_bound(lines.begin(), lines.end(), line), line);
}

void TBreakpointList::Clear(const QString& file, int line)
{
    auto it = lines_.find(file);
    if (it == lines_.end())
        return;
    it->removeAll(line);
    if (it->isEmpty())
        lines_.erase(it);
}

QList<int> TBreakpointList::Lines(const QString& file) const { return lines_.value(file); }

void TBreakpointList::SetLines(const QString& file, const QList<int>& lines)
{
    lines_.remove(file);
    for (int line : lines)
        Set(file, line);
}

void TBreakpointList::Move(const QString& file, int from, int to)
{
    if (from == to || !Has(file, from))
        return;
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
