#pragma once
// The tips file: tips of the day, one after another, each made of the
// non-empty lines before an empty line. Every character is kept scrambled:
// to show it, its code is reduced by TipsShift and then combined with
// TipsMask by exclusive-or, in 8-bit arithmetic; writing does the reverse.

#include <optional>
#include <QByteArray>
#include <QList>
#include <QString>

inline constexpr quint8 TipsShift = 0x2B;
inline constexpr quint8 TipsMask = 0x6C;
inline constexpr const char* TipsFileName = "orxpl.tps";
// Far beyond any real tips file (the program's own holds a few kilobytes).
inline constexpr qint64 TipsFileSizeLimit = 4 * 1024 * 1024;

struct TTips {
    // The tips an empty line ended, still scrambled.
    QList<QByteArray> Tips;
    // What was collected after the last empty line: not a tip, unless the
    // file holds no tip at all.
    QByteArray Collecting;
};

// Reads the file's lines (CR LF, LF or CR end a line; blanks at both ends
// removed): a non-empty line is appended to the tip being collected, with
// no separator; an empty line ends that tip and starts the next.
TTips ParseTips(const QByteArray& fileBytes);

// Reads and parses the file; nothing when it does not exist or cannot be
// read. *error stays empty for a missing file (there may be none) and says
// why otherwise (not a regular file, too large, unreadable).
std::optional<TTips> ReadTipsFile(const QString& path, QString* error = nullptr);

QByteArray ScrambleTip(const QByteArray& plain);
QByteArray UnscrambleTip(const QByteArray& scrambled);

// The plain text of the tips file's source (tips separated by empty lines,
// "#" lines are comments) as the bytes of the tips file. False, with *error,
// when a tip has a character outside Windows-1252 or one whose scrambled
// form would end a line or be trimmed away.
bool WriteTipsBytes(const QString& source, QByteArray* bytes, QString* error);

// The tip to show after `index` among `count` tips, as the dialog steps:
// one on, and back to 0 at the end.
int NextTipIndex(int index, int count);

// The tip shown for an index: the unscrambled text as Windows-1252, or the
// text collected so far when there are no tips.
QString TipText(const TTips& tips, int index);

// The most of one tip the dialog shows: a longer tip is cut there and ends
// in TipCutNote, so that laying it out never keeps the user waiting.
inline constexpr qsizetype TipShownLimit = 64 * 1024;
inline constexpr const char* TipCutNote = " [... This tip is longer than 64 KB; the rest is not shown.]";

// The tip as the dialog shows it: whole, or cut with the note.
QString ShownTipText(const QString& tip);

// The shown tip as rich text: escaped, with every http:// or https://
// address (up to the next white space) made a link to itself.
QString TipHtml(const QString& shownTip);

// TipIndex before the first showing.
inline constexpr int TipIndexUnset = 65535;

// The first TipIndex of a run: a number from 0 to count - 2, 0 below two
// tips; `random` is any non-negative number.
int FirstTipIndex(int count, quint32 random);
