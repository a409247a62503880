/*
 * Keeps a mimeapps.list as a list of lines, each holding its text and its own line end, so Bytes
 * rebuilds the parsed input byte for byte. Parse must run first; when a line is not blank, a
 * comment, a group header or a key=value entry, it returns false and leaves the list empty.
 * Defaults and AddDefault use the first [Default Applications] header and the lines up to the next
 * header. RemoveDefault walks every group with that header. The edit methods rewrite or insert
 * only the entry lines they change.
 */
#include "tools/MimeAppsList.h"

namespace {

const QByteArray DefaultGroup = "Default Applications";

bool IsGroupHeader(const QByteArray& trimmed) { return trimmed.startsWith('[') && trimmed.endsWith(']'); }

// The ids as bytes, so that ids we do not own are written back as they were
// even when they are not valid text.
QList<QByteArray> IdsOf(const QByteArray& value)
{
    QList<QByteArray> ids;
    // Ids are trimmed and empty parts are dropped, so the trailing ';' and a doubled ';;' give no
    // id: " a;;b; " gives a and b.
    for (const QByteArray& part : value.split(';')) {
        const QByteArray id = part.trimmed();
        if (!id.isEmpty())
            ids << id;
    }
    return ids;
}

// Each id is followed by ';', so key k with ids {a, b} gives "k=a;b;", and an empty list gives
// "k=".
QByteArray EntryLine(const QByteArray& key, const QList<QByteArray>& ids)
{
    QByteArray line = key + '=';
    for (const QByteArray& id : ids)
        line += id + ';';
    return line;
}

} // namespace

QStringList SplitDesktopIds(const QByteArray& value)
{
    QStringList ids;
    for (const QByteArray& id : IdsOf(value))
        ids << QString::fromUtf8(id);
    return ids;
}

bool TMimeAppsList::Parse(const QByteArray& bytes, int* badLine)
{
    lines_.clear();
    qsizetype start = 0;
    // The bytes are split at '\n'. A last line without one keeps an empty End, and "a\n" gives one
    // line, not a second empty one; empty input gives no lines.
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        TLine line;
        if (end < 0) {
            line.Text = bytes.mid(start);
            start = bytes.size();
        } else {
            line.Text = bytes.mid(start, end - start);
            line.End = "\n";
            start = end + 1;
        }
        // A '\r' before the '\n' moves into End, so "x=y\r\n" gives Text "x=y" and End "\r\n", and
        // the entry tests never see the '\r'.
        if (line.Text.endsWith('\r')) {
            line.Text.chop(1);
            line.End.prepend('\r');
        }
        lines_ << line;
        const QByteArray trimmed = line.Text.trimmed();
        // An entry needs '=' after at least one character, so a line "=a" is rejected, as is a
        // line with no '='.
        const bool fine = trimmed.isEmpty() || trimmed.startsWith('#') || IsGroupHeader(trimmed)
                          || trimmed.indexOf('=') > 0;
        if (!fine) {
            // The line was appended before the test, so the size is its number counted from 1.
            if (badLine)
                *badLine = int(lines_.size());
            lines_.clear();
            return false;
        }
    }
    return true;
}

QByteArray TMimeAppsList::Bytes() const
{
    QByteArray bytes;
    for (const TLine& line : lines_)
        bytes += line.Text + line.End;
    return bytes;
}

// Only the first header with this name counts; a later group of the same name is not searched by
// Defaults or AddDefault.
int TMimeAppsList::GroupStart(const QByteArray& name) const
{
    const QByteArray header = '[' + name + ']';
    for (int i = 0; i < lines_.size(); ++i)
        if (lines_.at(i).Text.trimmed() == header)
            return i + 1;
    return -1;
}

// The result is the index of the next header, or the line count, so [start, end) is the group's
// body and may be empty.
int TMimeAppsList::GroupEnd(int start) const
{
    int i = start;
    while (i < lines_.size() && !IsGroupHeader(lines_.at(i).Text.trimmed()))
        ++i;
    return i;
}

bool TMimeAppsList::IsEntryOf(const QByteArray& text, const QByteArray& key, QByteArray* value)
{
    // A position of 0 or less means there is no '=' or the line starts with it. The key is
    // compared trimmed, but the value is returned as it stands.
    const qsizetype equals = text.indexOf('=');
    if (equals <= 0 || text.left(equals).trimmed() != key)
        return false;
    *value = text.mid(equals + 1);
    return true;
}

QStringList TMimeAppsList::Defaults(const QString& mimeType) const
{
    const int start = GroupStart(DefaultGroup);
    if (start < 0)
        return {};
    const int end = GroupEnd(start);
    QByteArray value;
    // The first matching entry in the group wins.
    for (int i = start; i < end; ++i)
        if (IsEntryOf(lines_.at(i).Text, mimeType.toUtf8(), &value))
            return SplitDesktopIds(value);
    return {};
}

void TMimeAppsList::AddDefault(const QString& mimeType, const QString& desktopId)
{
    const QByteArray key = mimeType.toUtf8();
    const QByteArray ours = desktopId.toUtf8();
    int start = GroupStart(DefaultGroup);
    if (start < 0) {
        // A new group at the end, after a blank line when the file has text.
        if (!lines_.isEmpty() && lines_.last().End.isEmpty())
            lines_.last().End = "\n";
        // The blank line goes in only when the last line has text, so a file that already ends in
        // a blank line gets no second one.
        if (!lines_.isEmpty() && !lines_.last().Text.trimmed().isEmpty())
            lines_ << TLine{QByteArray(), "\n"};
        lines_ << TLine{'[' + DefaultGroup + ']', "\n"};
        // The header is now the last line, so the new group is empty and GroupEnd returns start.
        start = int(lines_.size());
    }
    const int end = GroupEnd(start);
    QByteArray value;
    for (int i = start; i < end; ++i) {
        if (!IsEntryOf(lines_.at(i).Text, key, &value))
            continue;
        QList<QByteArray> ids = IdsOf(value);
        // When the id is already first, the line is left alone, spacing included.
        if (!ids.isEmpty() && ids.first() == ours)
            return;
        // Any other copies of the id are dropped as well. For example, b;a;c with ours a becomes
        // a;b;c.
        ids.removeAll(ours);
        ids.prepend(ours);
        lines_[i].Text = EntryLine(key, ids);
        return;
    }
    // After the group's last non-blank line.
    int at = end;
    while (at > start && lines_.at(at - 1).Text.trimmed().isEmpty())
        --at;
    // The line before the insertion point may be the file's last line with no line end; it gets
    // one so the new entry starts a line of its own.
    if (at > 0 && lines_.at(at - 1).End.isEmpty())
        lines_[at - 1].End = "\n";
    lines_.insert(at, TLine{EntryLine(key, {ours}), "\n"});
}

void TMimeAppsList::RemoveDefault(const QString& mimeType, const QString& desktopId)
{
    const QByteArray key = mimeType.toUtf8();
    const QByteArray ours = desktopId.toUtf8();
    const QByteArray header = '[' + DefaultGroup + ']';
    bool inGroup = false;
    // Every group with the header is walked, and every matching entry in it loses the id.
    for (int i = 0; i < lines_.size(); ++i) {
        const QByteArray trimmed = lines_.at(i).Text.trimmed();
        if (IsGroupHeader(trimmed)) {
            inGroup = trimmed == header;
            continue;
        }
        QByteArray value;
        if (!inGroup || !IsEntryOf(lines_.at(i).Text, key, &value))
            continue;
        QList<QByteArray> ids = IdsOf(value);
        if (!ids.contains(ours))
            continue;
        ids.removeAll(ours);
        if (ids.isEmpty())
            lines_.removeAt(i--);
        else
            lines_[i].Text = EntryLine(key, ids);
    }
}
