#pragma once
// A help file: a manifest "NAME.hlp" in the help folder and a folder of
// topic pages beside it (HTML, or Markdown for the pages we write). The
// manifest is UTF-8 text, one record per line, fields separated by tabs:
//
//   ORX help file 1                       first line
//   Title <tab> text                      the help file's title
//   Pages <tab> folder                    the pages' folder, in the help folder
//   Start <tab> context                   the start topic
//   Topic <tab> context <tab> level <tab> page <tab> title
//   Keyword <tab> context <tab> keyword   an entry of the keyword index
//   ALink <tab> context <tab> keyword     an associative keyword
//
// Topics are listed in the order of the contents; level 1 is the top of the
// contents, 0 keeps a topic out of it. Context strings are matched ignoring
// case. Lines starting with "#" and empty lines are skipped.

#include <optional>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

inline constexpr const char* HelpFileMagic = "ORX help file 1";
// Far beyond any real manifest (the program's own hold some hundred
// kilobytes); a larger file is refused rather than read into memory.
inline constexpr qint64 HelpFileSizeLimit = 16 * 1024 * 1024;

struct THelpTopic {
    QString Context;
    QString Page; // relative to the pages' folder
    QString Title;
    int Level = 0;
    QStringList Keywords;
    QStringList ALinks;
};

struct THelpFile {
    QString Title;
    QString Pages;
    QString Start;
    QList<THelpTopic> Topics;

    // The index of a topic by its context string, or -1.
    int TopicIndex(const QString& context) const;
    // Adds a topic; false when its context string is there already.
    bool AddTopic(const THelpTopic& topic);
    // Rebuilds the context look-up after Topics was changed by hand.
    void Reindex();

private:
    QHash<QString, int> byContext_;
};

// Parses a manifest; a line that is not understood, a topic with a page
// outside the pages' folder or a keyword of an unknown topic is left out
// and described in *problems. Nothing when the first line is wrong.
std::optional<THelpFile> ParseHelpFile(const QByteArray& bytes, QStringList* problems = nullptr);
// Reads a manifest file; nothing (with *error) when it cannot be read or is
// no help file.
std::optional<THelpFile> ReadHelpFile(const QString& path, QString* error = nullptr);
QByteArray HelpFileBytes(const THelpFile& file);

// A relative path that stays inside its folder: no "..", no leading "/",
// no empty part.
bool IsInsideRelativePath(const QString& path);
