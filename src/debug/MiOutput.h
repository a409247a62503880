#pragma once
// Reading GDB's machine interface: each line GDB writes is one record (a
// command's result, an asynchronous note, a piece of console text, or the
// prompt). Values are strings, tuples {name=value,...} and lists [...]. GDB's
// output is taken as untrusted text: a line that does not follow the grammar
// is refused whole, never half read.

#include <optional>
#include <utility>

#include <QByteArrayView>
#include <QList>
#include <QString>

struct TMiValue {
    enum TKind { String, Tuple, List };
    TKind Kind = String;
    QString Text;
    // The items of a tuple or list; a list of plain values has empty names.
    QList<std::pair<QString, TMiValue>> Items;

    // The first item of that name; null when there is none.
    const TMiValue* Field(QStringView name) const;
    // The text of the named string item; empty when there is none.
    QString TextOf(QStringView name) const;
    // The named item as a number; fallback when absent or not a number.
    int Number(QStringView name, int fallback = 0) const;
};

enum class TMiRecordKind {
    Result,       // ^done, ^running, ^error, ^exit, ^connected
    ExecAsync,    // *stopped, *running
    StatusAsync,  // +download ...
    NotifyAsync,  // =breakpoint-modified, =thread-group-started, ...
    Console,      // ~"text": what GDB would print on its console
    Target,       // @"text": the program's output through GDB
    Log,          // &"text": GDB's own messages
    Prompt,       // (gdb)
};

struct TMiRecord {
    TMiRecordKind Kind = TMiRecordKind::Prompt;
    // The command's token; -1 when the record carries none.
    qint64 Token = -1;
    // "done", "stopped", "breakpoint-modified", ... (results and notes).
    QString Class;
    // The results after the class, as one tuple.
    TMiValue Results{TMiValue::Tuple, {}, {}};
    // The decoded text of a stream record.
    QString Stream;
};

// Nesting deeper than this is refused, so hostile output cannot exhaust the
// stack.
inline constexpr int MiMaxDepth = 64;

// One line of output (without its line end); nothing when it is not a
// record of the machine interface.
std::optional<TMiRecord> ParseMiRecord(QByteArrayView line);

// A text as a C string of the machine interface's commands ("..." with \"
// and \\ and control characters escaped), so names with blanks or quotes
// reach GDB whole.
QByteArray MiQuoted(const QString& text);
