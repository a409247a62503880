#pragma once
// The help index file orxpl.hdx: maps a word to help topics in one or more
// help files. All numbers are little-endian; a short text is a length byte
// and that many bytes. Layout: a 23-byte header (not interpreted), the count
// of help files and their names, the block size in kilobytes, the 16-bit
// offset of block 0, the 16-bit size of the block directory and the
// directory itself (one key per block, ascending ignoring case, ended by a
// zero byte), then the blocks. A block holds entries (length, a byte not
// used, keyword, context string, title, help file number) ended by a zero
// length byte. A search reads only the blocks around the word's place in
// the directory.

#include <memory>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;

inline constexpr const char* HelpIndexFileName = "orxpl.hdx";
inline constexpr int HelpIndexHeaderSize = 23;

// One parsed entry of a block.
class TS_HelpIndex {
public:
    virtual ~TS_HelpIndex();

    const QByteArray& Keyword() const { return keyword_; }
    const QByteArray& Context() const { return context_; }
    const QByteArray& Title() const { return title_; }
    void SetKeyword(const QByteArray& text) { keyword_ = text; }
    void SetContext(const QByteArray& text) { context_ = text; }
    void SetTitle(const QByteArray& text) { title_ = text; }

    quint8 Unused = 0;
    quint8 FileNumber = 0;

private:
    QByteArray keyword_, context_, title_;
};

struct THelpTopicMatch {
    QString Keyword;
    QString Context;
    QString Title;
    QString HelpFile; // a plain file name in the help folder
};

// The reader: one index is open at a time; the matches of the last search
// stay until the next.
class THelpIndexReader {
public:
    THelpIndexReader();
    ~THelpIndexReader();

    // Opens and reads the header and directory of the index file. False
    // (with *error) when the file cannot be opened or ends inside its
    // header or help file names; a directory that is cut short or lacks its
    // closing zero keeps the keys read so far and is used all the same.
    bool OpenHelpIndex(const QString& path, QString* error = nullptr);
    // The same over any readable device (tests, fuzzing); takes it over.
    bool OpenDevice(std::unique_ptr<QIODevice> device);

    // Fills Matches with the entries whose keyword's first word equals
    // `word` ignoring the case of a to z. A malformed entry ends the scan;
    // the matches found so far stay.
    void FindTopics(const QString& word);

    QStringList HelpFileNames;
    QList<QByteArray> BlockKeys;
    bool DirectoryWellFormed = false;
    qint64 BlockSize = 0;
    qint64 Block0Offset = 0;
    qint64 IndexFileSize = 0;
    QList<THelpTopicMatch> Matches;

private:
    void Clear();
    // The directory place of a word: an equal key's index, else where it
    // would be inserted.
    int BlockOf(const QByteArray& upperWord) const;
    std::unique_ptr<QIODevice> file_;
};

// Letters a to z in capitals; every other byte as it is.
QByteArray HelpIndexUpper(QByteArray text);
// The part of a keyword a search matches: up to its first blank.
QByteArray HelpKeywordFirstWord(const QByteArray& keyword);
