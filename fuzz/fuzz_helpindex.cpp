// Feeds arbitrary bytes to the help index reader as an index file and looks
// up words taken from the input, from its own block keys and from fixed
// names; every match must name one of the file's help files. The first
// bytes also choose a few entries for the writer, whose output must find
// each of them again.
#include "shell/HelpIndex.h"
#include "shell/HelpIndexWriter.h"
#include "FuzzCheck.h"

#include <cstdio>
#include <cstdlib>

#include <QBuffer>

namespace {

void Search(THelpIndexReader& reader, const QString& word)
{
    reader.FindTopics(word);
    for (const THelpTopicMatch& match : reader.Matches) {
        Check(reader.HelpFileNames.contains(match.HelpFile), "a match names a help file of the index");
        Check(HelpIndexUpper(HelpKeywordFirstWord(match.Keyword.toUtf8())) == HelpIndexUpper(word.toUtf8()),
              "a match's first word is the word");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    THelpIndexReader reader;
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    if (reader.OpenDevice(std::move(buffer))) {
        for (const char* word : {"writeln", "A", "", "zzzz"})
            Search(reader, QString::fromLatin1(word));
        for (qsizetype i = 0; i < reader.BlockKeys.size() && i < 8; ++i)
            Search(reader, QString::fromUtf8(reader.BlockKeys[i]));
    }

    // The writer on words made of the input: all are found again.
    QList<THelpIndexEntry> entries;
    for (qsizetype i = 0; i + 2 < bytes.size() && entries.size() < 64; i += 3) {
        QByteArray word = "w" + QByteArray::number(quint8(bytes[i]) % 40);
        entries << THelpIndexEntry{word + " kind", "c" + QByteArray::number(i), QByteArray(quint8(bytes[i + 1]) % 200, 't'),
                                   quint8(bytes[i + 2]) % 2};
    }
    QByteArray written;
    QString error;
    Check(WriteHelpIndexBytes({QStringLiteral("a.hlp"), QStringLiteral("b.hlp")}, entries, &written, &error, 1, nullptr),
          "the writer takes well-formed entries");
    THelpIndexReader back;
    auto writtenBuffer = std::make_unique<QBuffer>();
    writtenBuffer->setData(written);
    writtenBuffer->open(QIODevice::ReadOnly);
    Check(back.OpenDevice(std::move(writtenBuffer)) && back.DirectoryWellFormed, "the written index reads back");
    for (const THelpIndexEntry& entry : entries) {
        back.FindTopics(QString::fromUtf8(HelpKeywordFirstWord(entry.Keyword)));
        bool found = false;
        for (const THelpTopicMatch& match : back.Matches)
            found = found || match.Context.toUtf8() == entry.Context;
        Check(found, "every written entry is found by its first word");
    }
    return 0;
}
