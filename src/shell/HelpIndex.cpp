/*
 * Reads the help index. OpenDevice reads the header, the help file names, the block size, the
 * offset of block 0 and the directory of block keys, then keeps the device. FindTopics later seeks
 * to the blocks around the word's directory place and scans their entries. Reads from the device
 * that come up short make the open fail. The directory and the blocks are parsed from in-memory
 * copies with bounds checks, through TByteCursor. Each open calls Clear first, which drops the
 * previous device, keys and matches; FindTopics does nothing until a successful open.
 */
#include "shell/HelpIndex.h"

#include <QBuffer>
#include <QFile>

#include "platform/SourceText.h"

TS_HelpIndex::~TS_HelpIndex() = default;

// Only ASCII letters are changed, so UTF-8 bytes of other letters keep their case: "writeln"
// becomes "WRITELN".
QByteArray HelpIndexUpper(QByteArray text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return text;
}

// "Read Ln" gives "Read", and a keyword without a blank is returned whole. A keyword that starts
// with a blank gives an empty first word.
QByteArray HelpKeywordFirstWord(const QByteArray& keyword)
{
    const qsizetype blank = keyword.indexOf(' ');
    return blank < 0 ? keyword : keyword.left(blank);
}

namespace {

// Reads from a byte range that may be cut short anywhere: every read checks
// what is left and fails instead of running past the end.
class TByteCursor {
public:
    TByteCursor(const char* data, qsizetype size) : data_(data), size_(size) {}
    bool Byte(quint8* value)
    {
        if (pos_ >= size_)
            return false;
        *value = quint8(data_[pos_++]);
        return true;
    }
    bool ShortText(QByteArray* text)
    {
        quint8 length = 0;
        // The length is checked against the bytes left before anything is copied, so a length byte
        // that points past the end fails.
        if (!Byte(&length) || size_ - pos_ < length)
            return false;
        *text = QByteArray(data_ + pos_, length);
        pos_ += length;
        return true;
    }

private:
    const char* data_;
    qsizetype size_;
    qsizetype pos_ = 0;
};

bool ReadExactly(QIODevice& device, qint64 size, QByteArray* bytes)
{
    *bytes = device.read(size);
    return bytes->size() == size;
}

bool ReadByte(QIODevice& device, quint8* value)
{
    char c = 0;
    if (!device.getChar(&c))
        return false;
    *value = quint8(c);
    return true;
}

bool ReadWord(QIODevice& device, quint16* value)
{
    QByteArray bytes;
    if (!ReadExactly(device, 2, &bytes))
        return false;
    *value = quint16(quint8(bytes[0]) | (quint8(bytes[1]) << 8));
    return true;
}

bool ReadShortText(QIODevice& device, QByteArray* text)
{
    quint8 length = 0;
    // A zero length reads an empty array, and that counts as success.
    return ReadByte(device, &length) && ReadExactly(device, length, text);
}

} // namespace

THelpIndexReader::THelpIndexReader() = default;
THelpIndexReader::~THelpIndexReader() = default;

void THelpIndexReader::Clear()
{
    HelpFileNames.clear();
    Matches.clear();
    BlockKeys.clear();
    DirectoryWellFormed = false;
    BlockSize = 0;
    Block0Offset = 0;
    IndexFileSize = 0;
    file_.reset();
}

bool THelpIndexReader::OpenHelpIndex(const QString& path, QString* error)
{
    Clear();
    auto file = std::make_unique<QFile>(path);
    if (!OpenForReading(*file, error))
        return false;
    if (!OpenDevice(std::move(file))) {
        if (error)
            *error = QStringLiteral("The file ends before its list of help files does.");
        return false;
    }
    return true;
}

bool THelpIndexReader::OpenDevice(std::unique_ptr<QIODevice> device)
{
    Clear();
    if (!device || !device->isReadable())
        return false;
    IndexFileSize = device->size();
    QIODevice& in = *device;
    QByteArray header;
    quint8 fileCount = 0;
    // The header is read only to skip it; its bytes are never checked.
    if (!ReadExactly(in, HelpIndexHeaderSize, &header) || !ReadByte(in, &fileCount))
        return false;
    for (int i = 0; i < fileCount; ++i) {
        QByteArray name;
        if (!ReadShortText(in, &name))
            return false;
        HelpFileNames << QString::fromUtf8(name);
    }
    quint8 kilobytes = 0;
    quint16 block0 = 0, directorySize = 0;
    if (!ReadByte(in, &kilobytes) || !ReadWord(in, &block0))
        return false;
    // For example, 4 kilobytes gives a BlockSize of 4096. A zero byte gives a BlockSize of 0,
    // which makes FindTopics return with no matches.
    BlockSize = qint64(kilobytes) * 1024;
    Block0Offset = block0;
    // The device is kept from here on, so an index whose directory cannot be read still opens,
    // with no block keys.
    file_ = std::move(device);

    // A directory cut short by the end of the file is read as far as it
    // goes; so is one whose texts overrun its stated size.
    if (!ReadWord(in, &directorySize))
        return true;
    const QByteArray directory = in.read(directorySize);
    qsizetype at = 0;
    while (at < directory.size()) {
        const quint8 length = quint8(directory[at]);
        if (length == 0) {
            // The directory counts as well formed only when the zero byte is the last of its
            // stated size. For example, keys "AB" and "CD" take 6 bytes, so the zero is at 6 and
            // the size must be 7.
            DirectoryWellFormed = at + 1 == directorySize;
            break;
        }
        if (directory.size() - at - 1 < length)
            break;
        BlockKeys << directory.mid(at + 1, length);
        at += 1 + length;
    }
    return true;
}

// This is a lower-bound binary search for the first key not less than the word. Keys are
// upper-cased at each comparison because they are stored as written. For example, with keys A, M
// and T, the word "N" gives 2.
int THelpIndexReader::BlockOf(const QByteArray& upperWord) const
{
    int low = 0, high = int(BlockKeys.size());
    while (low < high) {
        const int middle = low + (high - low) / 2;
        const QByteArray key = HelpIndexUpper(BlockKeys[middle]);
        if (key < upperWord)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void THelpIndexReader::FindTopics(const QString& word)
{
    Matches.clear();
    if (!file_ || BlockSize <= 0)
        return;
    const QByteArray wanted = HelpIndexUpper(word.toUtf8());
    const int k = BlockOf(wanted);
    // This reads the block before k, because a word's entries can start in a block whose key is
    // smaller, then block k, then the one after it unless start is already the last key. For
    // example, with five keys and k = 2, blocks 1 to 3 are read; with k = 0, blocks 0 and 1 are
    // read.
    int start = k, count = 1;
    if (k > 0) {
        --start;
        ++count;
    }
    if (start != int(BlockKeys.size()) - 1)
        ++count;

    const qint64 offset = Block0Offset + qint64(start) * BlockSize;
    // An offset at or past the end of the file, or a failed seek, leaves Matches empty.
    if (offset >= IndexFileSize || !file_->seek(offset))
        return;
    // The length is clamped to the end of the file, so the last block read may be short.
    const QByteArray blocks = file_->read(qMin(qint64(count) * BlockSize, IndexFileSize - offset));

    for (qsizetype blockStart = 0; blockStart < blocks.size(); blockStart += BlockSize) {
        const qsizetype blockBytes = qMin<qsizetype>(BlockSize, blocks.size() - blockStart);
        TByteCursor cursor(blocks.constData() + blockStart, blockBytes);
        for (;;) {
            quint8 length = 0, unused = 0;
            if (!cursor.Byte(&length) || length == 0)
                break; // the end of this block
            TS_HelpIndex entry;
            QByteArray keyword, context, title;
            if (!cursor.Byte(&unused) || !cursor.ShortText(&keyword) || !cursor.ShortText(&context)
                || !cursor.ShortText(&title) || !cursor.Byte(&entry.FileNumber))
                return; // an entry that runs past its block is malformed
            entry.Unused = unused;
            entry.SetKeyword(keyword);
            entry.SetContext(context);
            entry.SetTitle(title);
            // An entry whose file number has no name is skipped rather than matched.
            if (HelpIndexUpper(HelpKeywordFirstWord(entry.Keyword())) == wanted
                && entry.FileNumber < HelpFileNames.size())
                Matches << THelpTopicMatch{QString::fromUtf8(entry.Keyword()),
                                           QString::fromUtf8(entry.Context()),
                                           QString::fromUtf8(entry.Title()),
                                           HelpFileNames[entry.FileNumber]};
            // The stated length must equal 6 plus the three text sizes: a keyword of 7, a context
            // of 10 and a title of 12 give 35. A mismatch stops the whole search, although a match
            // from this entry has already been added.
            if (length != quint8(6 + keyword.size() + context.size() + title.size()))
                return;
        }
    }
}
