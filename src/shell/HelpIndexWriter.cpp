/*
 * Builds the bytes that THelpIndexReader parses. WriteHelpIndexBytes checks the file names and
 * entries, and turns each entry into its block bytes. It sorts them by upper-cased first word,
 * then by whole keyword, and removes neighbouring byte-identical entries. CutBlocks then packs the
 * entries into blocks, and the block size doubles until each word's run fits in two blocks, up to
 * 255 kilobytes. The header, names, block size, block 0 offset, directory of block keys and
 * zero-padded blocks are then appended in the order the reader expects.
 */
#include "shell/HelpIndexWriter.h"

#include <algorithm>

#include "shell/HelpIndex.h"

namespace {

// The array holds a terminator as well, but only HelpIndexHeaderSize bytes of it are written.
constexpr char Header[HelpIndexHeaderSize + 1] = "ORX Pascal help index\r\n";
// The block size is stored in kilobytes in a single byte.
constexpr int MaxBlockKilobytes = 255;

struct TSortedEntry {
    QByteArray Key; // the first word in capitals
    QByteArray Keyword; // the whole keyword in capitals
    QByteArray Bytes;
};

QByteArray EntryBytes(const THelpIndexEntry& entry)
{
    QByteArray bytes;
    // The 6 counts the length byte, the zero byte, the three text length bytes and the file
    // number; the reader checks this same sum.
    bytes.append(char(quint8(6 + entry.Keyword.size() + entry.Context.size() + entry.Title.size())));
    bytes.append('\0');
    for (const QByteArray* text : {&entry.Keyword, &entry.Context, &entry.Title}) {
        bytes.append(char(quint8(text->size())));
        bytes.append(*text);
    }
    bytes.append(char(quint8(entry.FileNumber)));
    return bytes;
}

void AppendShortText(QByteArray* bytes, const QByteArray& text)
{
    bytes->append(char(quint8(text.size())));
    bytes->append(text);
}

void AppendWord(QByteArray* bytes, int value)
{
    bytes->append(char(value & 0xFF));
    bytes->append(char((value >> 8) & 0xFF));
}

// Cuts the sorted entries into blocks; false when one word's entries do not
// fit into two blocks of this size.
bool CutBlocks(const QList<TSortedEntry>& entries, qsizetype blockBytes, QList<QByteArray>* blocks,
               QList<QByteArray>* keys)
{
    // One byte is kept free in each block, so the zero padding always supplies the length byte
    // that ends the block.
    const qsizetype capacity = blockBytes - 1; // the closing zero byte
    blocks->clear();
    keys->clear();
    QByteArray current;
    QByteArray currentKey;
    // Pushes a non-empty current block together with the first word of its first entry, which
    // becomes its directory key.
    auto closeBlock = [&] {
        if (!current.isEmpty()) {
            *blocks << current;
            *keys << currentKey;
            current.clear();
        }
    };
    // Places entries [from, to) starting in the current block; false when
    // they would reach a third block.
    auto place = [&](qsizetype from, qsizetype to, QByteArray block, QByteArray blockKey,
                     QList<QByteArray>* placed, QList<QByteArray>* placedKeys) {
        // The starting block counts as the first of the two, even when it already holds entries of
        // earlier words.
        int used = 1;
        for (qsizetype i = from; i < to; ++i) {
            if (block.size() + entries[i].Bytes.size() > capacity) {
                // This fails when a third block would be needed, or when a single entry does not
                // fit even in an empty block. For example, with a capacity of 4095, a block at
                // 4000 bytes and an entry of 200 bytes, the block is pushed and a second one is
                // started.
                if (++used > 2 || block.isEmpty())
                    return false;
                *placed << block;
                *placedKeys << blockKey;
                block.clear();
            }
            // A block's key is the first word of its first entry, which is what BlockOf compares
            // the search word against.
            if (block.isEmpty())
                blockKey = entries[i].Key;
            block += entries[i].Bytes;
        }
        *placed << block;
        *placedKeys << blockKey;
        return true;
    };

    qsizetype i = 0;
    while (i < entries.size()) {
        qsizetype end = i;
        while (end < entries.size() && entries[end].Key == entries[i].Key)
            ++end;
        QList<QByteArray> placed, placedKeys;
        // The first attempt continues in the partly filled current block.
        if (!place(i, end, current, currentKey, &placed, &placedKeys)) {
            // Not from where the block stands: start this word in a fresh
            // block, where two whole blocks are its own.
            placed.clear();
            placedKeys.clear();
            if (!place(i, end, QByteArray(), QByteArray(), &placed, &placedKeys))
                return false;
            // This runs before the placed blocks are pushed, so the old block keeps its place
            // ahead of them in the directory order.
            closeBlock();
        }
        // All but the last block are full; the last goes on taking entries.
        for (qsizetype b = 0; b + 1 < placed.size(); ++b) {
            *blocks << placed[b];
            *keys << placedKeys[b];
        }
        // The last placed block stays open and takes the next words' entries.
        current = placed.last();
        currentKey = placedKeys.last();
        i = end;
    }
    closeBlock();
    return true;
}

} // namespace

bool WriteHelpIndexBytes(const QStringList& helpFiles, QList<THelpIndexEntry> entries,
                         QByteArray* bytes, QString* error, int blockKilobytes,
                         THelpIndexLayout* layout)
{
    auto fail = [error](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    // The file count is stored in one byte.
    if (helpFiles.size() > 255)
        return fail(QStringLiteral("More than 255 help files."));
    QList<QByteArray> fileNames;
    for (const QString& name : helpFiles) {
        fileNames << name.toUtf8();
        if (fileNames.last().size() > 255 || fileNames.last().isEmpty())
            return fail(QStringLiteral("The help file name \"%1\" is empty or too long.").arg(name));
    }

    QList<TSortedEntry> sorted;
    sorted.reserve(entries.size());
    for (THelpIndexEntry& entry : entries) {
        // Trimming keeps a leading blank from producing an empty first word.
        entry.Keyword = entry.Keyword.trimmed();
        const QString what = QString::fromUtf8(entry.Keyword);
        if (HelpKeywordFirstWord(entry.Keyword).isEmpty())
            return fail(QStringLiteral("A keyword of topic \"%1\" is empty.").arg(QString::fromUtf8(entry.Context)));
        if (entry.Keyword.size() > 255 || entry.Context.size() > 255 || entry.Context.isEmpty())
            return fail(QStringLiteral("The keyword \"%1\" or its context string is empty or too long.").arg(what));
        if (entry.Title.size() > 255)
            entry.Title.truncate(255);
        if (entry.FileNumber < 0 || entry.FileNumber >= helpFiles.size())
            return fail(QStringLiteral("The keyword \"%1\" names no help file.").arg(what));
        sorted << TSortedEntry{HelpIndexUpper(HelpKeywordFirstWord(entry.Keyword)), HelpIndexUpper(entry.Keyword),
                               EntryBytes(entry)};
    }
    // By first word, then by the whole keyword ignoring case; equal entries
    // once.
    std::stable_sort(sorted.begin(), sorted.end(), [](const TSortedEntry& a, const TSortedEntry& b) {
        if (a.Key != b.Key)
            return a.Key < b.Key;
        return a.Keyword < b.Keyword;
    });
    sorted.erase(std::unique(sorted.begin(), sorted.end(),
                             [](const TSortedEntry& a, const TSortedEntry& b) { return a.Bytes == b.Bytes; }),
                 sorted.end());

    QList<QByteArray> blocks, keys;
    // The block size is clamped to 1 to 255 kilobytes. Growth then runs 4, 8, 16, 32, 64, 128 and
    // then 255, since 256 is capped.
    int kilobytes = qBound(1, blockKilobytes, MaxBlockKilobytes);
    while (!CutBlocks(sorted, qsizetype(kilobytes) * 1024, &blocks, &keys)) {
        if (kilobytes == MaxBlockKilobytes)
            return fail(QStringLiteral("One keyword has more entries than the largest blocks hold."));
        kilobytes = qMin(MaxBlockKilobytes, kilobytes * 2);
    }

    QByteArray out(Header, HelpIndexHeaderSize);
    out.append(char(quint8(fileNames.size())));
    for (const QByteArray& name : fileNames)
        AppendShortText(&out, name);
    out.append(char(quint8(kilobytes)));
    QByteArray directory;
    for (const QByteArray& key : keys)
        AppendShortText(&directory, key);
    directory.append('\0');
    // This is the offset of block 0: everything written so far, plus the two 16-bit words, plus
    // the directory. For example, 37 bytes of header and names plus 4 plus a 10-byte directory
    // gives 51.
    const qsizetype block0 = out.size() + 2 + 2 + directory.size();
    // The offset must fit the 16-bit word the reader takes it from.
    if (block0 > 0xFFFF)
        return fail(QStringLiteral("The index's directory is too large; use larger blocks."));
    AppendWord(&out, int(block0));
    AppendWord(&out, int(directory.size()));
    out += directory;
    const qsizetype blockBytes = qsizetype(kilobytes) * 1024;
    for (const QByteArray& block : blocks) {
        out += block;
        // Each block is padded to the full block size, so block n starts at block0 + n times the
        // block size, as the reader computes.
        out.append(blockBytes - block.size(), '\0');
    }
    *bytes = out;
    if (layout)
        *layout = THelpIndexLayout{kilobytes, int(blocks.size()), int(sorted.size())};
    return true;
}
