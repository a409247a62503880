#pragma once
// Writes the help index file orxpl.hdx (format in HelpIndex.h) from the
// keywords of the help files. Entries are sorted by the first word of their
// keyword, ignoring case, and cut into blocks so that all entries of one
// word lie in at most two neighbouring blocks: a search, which reads the
// blocks around the word's place in the directory, always finds them all.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct THelpIndexEntry {
    QByteArray Keyword; // its first word is what a search matches
    QByteArray Context;
    QByteArray Title;
    int FileNumber = 0; // into the help file names
};

struct THelpIndexLayout {
    int BlockKilobytes = 0;
    int BlockCount = 0;
    int EntryCount = 0;
};

// The bytes of the index file. The block size starts at
// `blockKilobytes` and grows when one word has more entries than two blocks
// hold. False, with *error, when a name or text does not fit its length
// byte, a keyword has no first word, a file number names no file, or the
// header and directory outgrow their 16-bit offsets.
bool WriteHelpIndexBytes(const QStringList& helpFiles, QList<THelpIndexEntry> entries,
                         QByteArray* bytes, QString* error, int blockKilobytes = 4,
                         THelpIndexLayout* layout = nullptr);
