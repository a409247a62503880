#pragma once
// mimeapps.list, the desktop's choice of default applications, edited line
// by line: the lines we do not change are written back byte for byte, and a
// default entry keeps the applications after ours, so taking ours away gives
// the earlier default back.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class TMimeAppsList {
public:
    // False, with the number of the first line (from 1) that is neither
    // blank, a comment, a group header nor a key=value entry.
    bool Parse(const QByteArray& bytes, int* badLine);
    QByteArray Bytes() const;

    // The desktop ids of the mime type's default entry, first first.
    QStringList Defaults(const QString& mimeType) const;
    // Puts the id first in the mime type's default entry (adding the group
    // and the entry as needed); the ids that were there follow it.
    void AddDefault(const QString& mimeType, const QString& desktopId);
    // Takes the id out of the mime type's default entries; an entry left
    // empty goes. Other lines are not touched.
    void RemoveDefault(const QString& mimeType, const QString& desktopId);

private:
    struct TLine {
        QByteArray Text;  // without its line end
        QByteArray End;   // "\n", "\r\n" or "" for a last line without one
    };
    // Index of the first line of group [name] after its header; -1 when absent.
    int GroupStart(const QByteArray& name) const;
    int GroupEnd(int start) const;
    static bool IsEntryOf(const QByteArray& text, const QByteArray& key, QByteArray* value);
    QList<TLine> lines_;
};

// Splits an entry's value "a.desktop;b.desktop;" into its ids.
QStringList SplitDesktopIds(const QByteArray& value);
