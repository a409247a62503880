#pragma once
// Finding and replacing text in an editor's UTF-8 bytes: plain text (with or
// without letter case, whole words only) and regular expressions of the C++
// standard library (ECMAScript grammar, one line at a time, so that a match
// never runs past a line end and the engine's depth stays bounded by a line).
// Positions are byte offsets, as the editor control counts them.

#include <string_view>
#include <QByteArray>
#include <QList>
#include <QString>

struct TSearchQuery {
    QByteArray Pattern; // UTF-8
    bool CaseSensitive = false;
    bool WholeWordsOnly = false;
    bool RegularExpression = false;
};

struct TTextMatch {
    qsizetype Start = -1;
    qsizetype End = -1;
    bool Found() const { return Start >= 0; }
    // For a regular expression: the captured groups (0 is the whole match),
    // as byte ranges; empty for plain text.
    QList<std::pair<qsizetype, qsizetype>> Groups;
};

// An empty text, or a regular expression the engine refuses; *message says
// why (the engine's own words for a bad expression).
bool IsValidQuery(const TSearchQuery& query, QString* message = nullptr);

// The first match that lies in [from, to).
TTextMatch FindForward(std::string_view text, qsizetype from, qsizetype to, const TSearchQuery& query);
// The last match that lies in [from, to).
TTextMatch FindBackward(std::string_view text, qsizetype from, qsizetype to, const TSearchQuery& query);
// Every match in [from, to), in order, none overlapping. An empty match (a
// regular expression such as "x*") counts once and the search moves on by a
// character, so the list always ends.
QList<TTextMatch> FindAll(std::string_view text, qsizetype from, qsizetype to, const TSearchQuery& query);

// A regular expression searches no line longer than this many bytes: the
// engine's time and stack grow with the length of the line.
inline constexpr qsizetype RegexLineLimit = 64 * 1024;
// The start of the first line meeting [from, to) that is longer than
// RegexLineLimit, or -1.
qsizetype LineTooLongForRegex(std::string_view text, qsizetype from, qsizetype to);

// The text that replaces a match: for plain text the replacement itself; for
// a regular expression "\0" to "\9" stand for the groups, "\n" and "\t" for
// a line end and a tab, "\\" for a backslash.
QByteArray ReplacementFor(std::string_view text, const TTextMatch& match, const QByteArray& replacement,
                          const TSearchQuery& query);
