#pragma once
// Finding and replacing text in an editor's UTF-8 bytes: plain text (with or
// without letter case, whole words only) and regular expressions, one line
// at a time, so that a match never runs past a line end.
//
// Regular expressions run on RE2, whose time grows linearly with the text
// for every pattern: no pattern can make a search run for minutes (a
// backtracking engine takes exponential time on "(x+x+)+y"). The syntax is
// the familiar Perl/ECMAScript one, without back references and look-around
// in the pattern, which are what a linear engine cannot offer; such a
// pattern is refused with a message saying so.
// Positions are byte offsets, as the editor control counts them.

#include <atomic>
#include <string_view>
#include <QByteArray>
#include <QList>
#include <QString>

struct TSearchQuery {
    QByteArray Pattern; // UTF-8
    bool CaseSensitive = false;
    bool WholeWordsOnly = false;
    bool RegularExpression = false;
    // A search running on another thread: it stops, finding nothing more,
    // once *Cancel is true, and keeps *Reached at the byte it has searched
    // up to (for a progress bar). Both may be null.
    const std::atomic<bool>* Cancel = nullptr;
    std::atomic<qsizetype>* Reached = nullptr;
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
// why (the engine's own words for a bad expression, plainer ones for a back
// reference or an expression too large to run).
bool IsValidQuery(const TSearchQuery& query, QString* message = nullptr);

// The first match that lies in [from, to).
TTextMatch FindForward(std::string_view text, qsizetype from, qsizetype to, const TSearchQuery& query);
// The last match that lies in [from, to).
TTextMatch FindBackward(std::string_view text, qsizetype from, qsizetype to, const TSearchQuery& query);
// Every match in [from, to), in order, none overlapping. An empty match (a
// regular expression such as "x*") counts once and the search moves on by a
// character, so the list always ends.
QList<TTextMatch> FindAll(std::string_view text, qsizetype from, qsizetype to, const TSearchQuery& query);

// The text that replaces a match: for plain text the replacement itself; for
// a regular expression "\0" to "\9" stand for the groups, "\n" and "\t" for
// a line end and a tab, "\\" for a backslash.
QByteArray ReplacementFor(std::string_view text, const TTextMatch& match, const QByteArray& replacement,
                          const TSearchQuery& query);
