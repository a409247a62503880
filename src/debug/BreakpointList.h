#pragma once
// The breakpoints of every file, kept for the whole run whether the file is
// open or not. A file is named by its full path; lines count from 1. The
// editor's marks move with the text and the list follows them (SetLines);
// GDB may place a breakpoint on a later line than asked, and the list then
// follows GDB (Move). The settings keep it from one run to the next.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class TBreakpointList {
public:
    bool operator==(const TBreakpointList&) const = default;

    bool Has(const QString& file, int line) const;
    // Sets the breakpoint, or clears it when it is set; true when it is set
    // afterwards. Lines before 1 are refused.
    bool Toggle(const QString& file, int line);
    void Set(const QString& file, int line);
    void Clear(const QString& file, int line);
    // The file's lines, ascending, each once.
    QList<int> Lines(const QString& file) const;
    // The file's lines as its editor shows them now; true when they changed.
    bool SetLines(const QString& file, const QList<int>& lines);
    // A breakpoint that really stands on another line; two that land on one
    // line become one.
    void Move(const QString& file, int from, int to);
    QStringList Files() const;

    // The list as one text for the settings ({"path": [lines]}), and back;
    // a text that is not such a list gives an empty one.
    QString ToText() const;
    static TBreakpointList FromText(const QString& text);
    bool IsEmpty() const { return lines_.isEmpty(); }
    int Count() const;

private:
    QMap<QString, QList<int>> lines_;
};
