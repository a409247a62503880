#pragma once
// The match rule of Find in Files, applied to a whole file's bytes.
//
// A file is read as its bytes decode on loading: UTF-8 when it is valid
// UTF-8, else Windows-1252; lines end at LF, CR LF or CR and count from 1.
// In each line the non-overlapping occurrences of the search text are taken
// from the left; each is a hit, and with whole words only one whose real
// neighbours in the line are not A-Z, a-z, 0-9 or "_" (the line's start and
// end count as blanks). Every hit gives a row, so a line holding the text
// three times gives three rows with the same line number.
//
// Ignoring case, two characters match when their upper-case forms (one
// character to one, so positions stay put) are equal; characters outside
// ASCII never match ASCII ones.
//
// The scan runs over the whole buffer with a vector search for two rare
// bytes of the text and decodes and splits only the lines around hits.

#include <functional>
#include <QByteArray>
#include <QString>
#include <QStringView>

class TByteNeedle;

struct TFindPattern {
    QString Text;
    bool IgnoreCase = false;
    bool WholeWords = false;
};

// The letters, digits and "_" that make a neighbour part of a word.
inline bool IsFindWordChar(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The character as ignoring case compares it.
char32_t FoldForFind(char32_t c);

// The text a row shows for a line: its first characters up to the row limit,
// with control characters (NUL, tabs, C1 controls) shown as blanks.
QString RowTextOf(QStringView line);

class TFileMatcher {
public:
    explicit TFileMatcher(const TFindPattern& pattern);
    ~TFileMatcher();
    TFileMatcher(const TFileMatcher&) = delete;
    TFileMatcher& operator=(const TFileMatcher&) = delete;

    // Where a hit lies in the bytes searched.
    struct TSpan {
        qsizetype Offset = -1;
        qsizetype Length = 0;
    };

    // Calls onHit(line number, row text) for every hit of the file's bytes,
    // in order; returns the number of hits. lastHit, when given, receives
    // the bytes of the last hit (Offset -1 when there is none).
    using THitFn = std::function<void(qint64 line, const QString& text)>;
    qint64 Search(const char* data, qsizetype size, const THitFn& onHit, TSpan* lastHit = nullptr) const;

    // The search text finds nothing at all (empty, or holding a line end).
    bool Empty() const { return empty_; }

private:
    qint64 SearchBytes(const TByteNeedle& scanner, const char* data, qsizetype size, int encoding,
                       const THitFn& onHit, TSpan* lastHit) const;
    qint64 SearchDecoded(const char* data, qsizetype size, bool utf8, const THitFn& onHit, TSpan* lastHit) const;

    TFindPattern pattern_;
    bool empty_ = false;
    bool ascii_ = true;
    QString folded_;           // the text folded, for the decoded search
    TByteNeedle* utf8Scanner_ = nullptr;
    TByteNeedle* ansiScanner_ = nullptr; // null when the code page cannot hold the text
};
