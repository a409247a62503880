/*
 * A fixed ring of caret records: a file already known has its record rewritten in place, and a new
 * file takes the slot after the one written last.
 */
#include "shell/CaretMemory.h"

void TCaretMemory::RememberCaret(const QString& fileName, qint32 column, qint32 line)
{
    const int known = FindCaretMemory(fileName);
    if (known > 0)
        counter_ = known;
    else
        counter_ = counter_ >= Size ? 1 : counter_ + 1;

    TPosInFile& record = records_.at(static_cast<size_t>(counter_ - 1));
    record.FileName = fileName;
    record.Column = column;
    record.Line = line;
}

int TCaretMemory::FindCaretMemory(const QString& fileName) const
{
    for (int n = 1; n <= Size; ++n) {
        if (Record(n).FileName == fileName)
            return n;
    }
    return 0;
}
