#pragma once
// Remembers the caret of closed files for the rest of the run: a ring of 256
// records, numbered 1 to 256, and the number of the record written last.

#include <array>
#include <QString>

struct TPosInFile {
    QString FileName;
    qint32 Column = 0; // from 0
    qint32 Line = 0;   // from 0
};

class TCaretMemory {
public:
    static constexpr int Size = 256;

    // Updates the record of the file, or writes the record after the one
    // written last (wrapping from 256 to 1).
    void RememberCaret(const QString& fileName, qint32 column, qint32 line);

    // Number (1..256) of the first record with exactly this file name (letter
    // case counts), or 0.
    int FindCaretMemory(const QString& fileName) const;

    const TPosInFile& Record(int n) const { return records_.at(static_cast<size_t>(n - 1)); }
    int Counter() const { return counter_; }

private:
    std::array<TPosInFile, Size> records_;
    int counter_ = 0;
};
