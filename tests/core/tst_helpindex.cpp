// The help index file: the writer and the reader against each other and
// against a hand-made file, bad files, the help file manifest, and the index
// the build ships.

#include <QtTest>

#include <QBuffer>

#include "platform/HelpFile.h"
#include "shell/HelpIndex.h"
#include "shell/HelpIndexWriter.h"

namespace {

THelpIndexEntry Entry(const char* keyword, const char* context, int file = 0)
{
    return THelpIndexEntry{keyword, context, QByteArray("Title of ") + context, file};
}

// A reader over bytes in memory.
std::unique_ptr<THelpIndexReader> ReaderOf(const QByteArray& bytes)
{
    auto reader = std::make_unique<THelpIndexReader>();
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    if (!reader->OpenDevice(std::move(buffer)))
        return nullptr;
    return reader;
}

QStringList ContextsFound(THelpIndexReader& reader, const QString& word)
{
    reader.FindTopics(word);
    QStringList contexts;
    for (const THelpTopicMatch& match : reader.Matches)
        contexts << match.Context;
    return contexts;
}

QByteArray Written(const QList<THelpIndexEntry>& entries, int kilobytes = 1, THelpIndexLayout* layout = nullptr,
                   const QStringList& files = {QStringLiteral("main.hlp"), QStringLiteral("ref.hlp")})
{
    QByteArray bytes;
    QString error;
    if (!WriteHelpIndexBytes(files, entries, &bytes, &error, kilobytes, layout))
        qWarning("%s", qPrintable(error));
    return bytes;
}

QByteArray ShortText(const QByteArray& text) { return char(text.size()) + text; }

QByteArray EntryBytes(const QByteArray& keyword, const QByteArray& context, const QByteArray& title, char file)
{
    return char(6 + keyword.size() + context.size() + title.size()) + QByteArray(1, '\0') + ShortText(keyword)
           + ShortText(context) + ShortText(title) + file;
}

} // namespace

class TstHelpIndex : public QObject {
    Q_OBJECT
private slots:
    void everyKeywordFindsAllItsTopics_data();
    void everyKeywordFindsAllItsTopics();
    void firstWordMatchesIgnoringCase();
    void handMadeFile();
    void malformedEntryEndsTheScan();
    void badlyFormedDirectoryIsUsed();
    void cutShortOrGarbageFiles();
    void writerRefusesWhatTheFormatCannotHold();
    void helpFileManifest();
    void shippedIndex();
};

// Words whose entries straddle block boundaries, words bigger than a block,
// a word that is the first key of a block: the search reads only three
// blocks, so the writer's cutting must keep every word's entries there.
void TstHelpIndex::everyKeywordFindsAllItsTopics_data()
{
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("perGroup");
    QTest::addColumn<int>("kilobytes");
    QTest::newRow("many small words") << 400 << 1 << 1;
    QTest::newRow("words of a few entries") << 150 << 7 << 1;
    QTest::newRow("words larger than a block") << 12 << 40 << 1;
    QTest::newRow("one word larger than two blocks") << 3 << 120 << 1;
}

void TstHelpIndex::everyKeywordFindsAllItsTopics()
{
    QFETCH(int, groups);
    QFETCH(int, perGroup);
    QFETCH(int, kilobytes);
    QList<THelpIndexEntry> entries;
    QHash<QString, QStringList> expected;
    for (int g = 0; g < groups; ++g) {
        const QByteArray word = "Word" + QByteArray::number(g * 7919 % 100003);
        for (int e = 0; e < perGroup; ++e) {
            const QByteArray context = word + "_topic_" + QByteArray::number(e);
            // Mixed case and a kind after the first word, as the reference has.
            entries << Entry((e % 2 ? word.toLower() : word) + " procedure", context, e % 2);
            expected[QString::fromLatin1(word).toUpper()] << QString::fromLatin1(context);
        }
    }
    THelpIndexLayout layout;
    const auto reader = ReaderOf(Written(entries, kilobytes, &layout));
    QVERIFY(reader);
    QVERIFY(layout.BlockCount > 2);
    QVERIFY(reader->DirectoryWellFormed);
    QCOMPARE(reader->BlockKeys.size(), layout.BlockCount);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        QStringList found = ContextsFound(*reader, it.key());
        found.sort();
        QStringList wanted = it.value();
        wanted.sort();
        QCOMPARE(found, wanted);
    }
    // Words before, between and after the keys find nothing.
    for (const char* word : {"A", "Word", "Word5x", "ZZZ", ""})
        QVERIFY2(ContextsFound(*reader, QString::fromLatin1(word)).isEmpty(), word);
}

void TstHelpIndex::firstWordMatchesIgnoringCase()
{
    const auto reader = ReaderOf(Written({Entry("WriteLn procedure", "writeln", 1), Entry("Write procedure", "write"),
                                          Entry("WriteLnX function", "writelnx"), Entry("writeln", "plain")}));
    QVERIFY(reader);
    for (const char* word : {"writeln", "WRITELN", "WriteLn"}) {
        QStringList found = ContextsFound(*reader, QString::fromLatin1(word));
        found.sort();
        QCOMPARE(found, (QStringList{"plain", "writeln"}));
    }
    reader->FindTopics(QStringLiteral("writeln"));
    const THelpTopicMatch& match = reader->Matches.first().Context == QLatin1String("writeln") ? reader->Matches[0]
                                                                                              : reader->Matches[1];
    QCOMPARE(match.Keyword, QStringLiteral("WriteLn procedure"));
    QCOMPARE(match.Title, QStringLiteral("Title of writeln"));
    QCOMPARE(match.HelpFile, QStringLiteral("ref.hlp"));
    QCOMPARE(ContextsFound(*reader, QStringLiteral("procedure")), QStringList());
}

// A file laid out by hand: the reader takes it as it stands, and the writer
// lays out the same entries byte for byte after the header.
void TstHelpIndex::handMadeFile()
{
    QByteArray block0 = EntryBytes("Assign procedure", "assign", "Assign", 1) + EntryBytes("Close", "close", "Close", 0);
    QByteArray block1 = EntryBytes("Reset procedure", "reset", "Reset", 1);
    const QByteArray directory = ShortText("ASSIGN") + ShortText("RESET") + QByteArray(1, '\0');
    QByteArray head = QByteArray(23, 'h') + char(2) + ShortText("a.hlp") + ShortText("b.hlp") + char(1);
    const int block0Offset = int(head.size()) + 4 + int(directory.size());
    head += char(block0Offset & 0xFF) + QByteArray(1, char(block0Offset >> 8)) + char(directory.size()) + QByteArray(1, '\0');
    block0.append(1024 - block0.size(), '\0');
    block1.append(1024 - block1.size(), '\0');
    const QByteArray file = head + directory + block0 + block1;

    const auto reader = ReaderOf(file);
    QVERIFY(reader);
    QCOMPARE(reader->HelpFileNames, (QStringList{"a.hlp", "b.hlp"}));
    QCOMPARE(reader->BlockSize, 1024);
    QCOMPARE(reader->Block0Offset, block0Offset);
    QCOMPARE(reader->BlockKeys, (QList<QByteArray>{"ASSIGN", "RESET"}));
    QVERIFY(reader->DirectoryWellFormed);
    reader->FindTopics(QStringLiteral("reset"));
    QCOMPARE(reader->Matches.size(), 1);
    QCOMPARE(reader->Matches[0].HelpFile, QStringLiteral("b.hlp"));
    QCOMPARE(ContextsFound(*reader, QStringLiteral("close")), QStringList{"close"});

    const QByteArray written = Written({THelpIndexEntry{"Reset procedure", "reset", "Reset", 1},
                                        THelpIndexEntry{"Close", "close", "Close", 0},
                                        THelpIndexEntry{"Assign procedure", "assign", "Assign", 1}},
                                       1, nullptr, {QStringLiteral("a.hlp"), QStringLiteral("b.hlp")});
    // Both words fit one block, so the writer keeps them together.
    QCOMPARE(written.mid(23, head.size() - 23 - 4), head.mid(23, head.size() - 23 - 4));
    const auto back = ReaderOf(written);
    QCOMPARE(ContextsFound(*back, QStringLiteral("RESET")), QStringList{"reset"});
}

void TstHelpIndex::malformedEntryEndsTheScan()
{
    QByteArray bytes = Written({Entry("Alpha one", "a1"), Entry("Alpha two", "a2"), Entry("Alpha three", "a3")});
    const auto reader = ReaderOf(bytes);
    QCOMPARE(ContextsFound(*reader, QStringLiteral("alpha")).size(), 3);
    // The second entry's length byte disagrees with its texts: it is still
    // taken, and the scan ends after it.
    const qsizetype second = bytes.indexOf("Alpha three") - 3; // sorted: one, three, two
    QVERIFY(bytes.indexOf("Alpha one") < second && second < bytes.indexOf("Alpha two"));
    bytes[second] = char(bytes[second] + 1);
    const auto broken = ReaderOf(bytes);
    QCOMPARE(ContextsFound(*broken, QStringLiteral("alpha")), (QStringList{"a1", "a3"}));
}

void TstHelpIndex::badlyFormedDirectoryIsUsed()
{
    QList<THelpIndexEntry> entries;
    for (int i = 0; i < 200; ++i)
        entries << Entry("Key" + QByteArray::number(1000 + i), "c" + QByteArray::number(i));
    const QByteArray good = Written(entries);
    const auto reader = ReaderOf(good);
    QVERIFY(reader->BlockKeys.size() > 3);
    const qsizetype sizeAt = 23 + 1 + 9 + 8 + 1 + 2; // header, names, block size, offset
    const int directorySize = quint8(good[sizeAt]) | quint8(good[sizeAt + 1]) << 8;

    // Its closing zero is not its last byte: one byte more is claimed.
    QByteArray longer = good;
    longer[sizeAt] = char(directorySize + 1);
    const auto r1 = ReaderOf(longer);
    QVERIFY(!r1->DirectoryWellFormed);
    QCOMPARE(r1->BlockKeys, reader->BlockKeys);
    QCOMPARE(ContextsFound(*r1, QStringLiteral("key1150")), QStringList{"c150"});

    // Cut before its zero: the keys read so far are used.
    QByteArray shorter = good;
    shorter[sizeAt] = char(directorySize - 3);
    const auto r2 = ReaderOf(shorter);
    QVERIFY(!r2->DirectoryWellFormed);
    QCOMPARE(r2->BlockKeys.size(), reader->BlockKeys.size() - 1);
    QCOMPARE(ContextsFound(*r2, QStringLiteral("key1001")), QStringList{"c1"});
}

// Every cut of a real file, and bytes that lie about their sizes, read
// without touching a byte outside (the sanitizer build checks that).
void TstHelpIndex::cutShortOrGarbageFiles()
{
    QList<THelpIndexEntry> entries;
    for (int i = 0; i < 60; ++i)
        entries << Entry("Name" + QByteArray::number(i) + " function", "n" + QByteArray::number(i), i % 2);
    const QByteArray good = Written(entries);
    for (qsizetype size = 0; size < good.size(); size += (size < 200 ? 1 : 97)) {
        const auto reader = ReaderOf(good.left(size));
        if (size < 23 + 1 + 17 + 1 + 2) {
            QVERIFY2(!reader, qPrintable(QString::number(size)));
            continue;
        }
        QVERIFY(reader);
        reader->FindTopics(QStringLiteral("name59"));
        reader->FindTopics(QStringLiteral("name0"));
    }
    // A help file number outside the list gives no match.
    QByteArray bytes = Written({Entry("Solo", "solo", 1)});
    bytes[bytes.indexOf("Title of solo") + 13] = char(7);
    QCOMPARE(ContextsFound(*ReaderOf(bytes), QStringLiteral("solo")), QStringList());
    // An empty file and a header only.
    QVERIFY(!ReaderOf(QByteArray()));
    QVERIFY(!ReaderOf(QByteArray(23, 'x')));
}

void TstHelpIndex::writerRefusesWhatTheFormatCannotHold()
{
    QByteArray bytes;
    QString error;
    const QStringList files{QStringLiteral("a.hlp")};
    QVERIFY(!WriteHelpIndexBytes(files, {Entry("  ", "empty")}, &bytes, &error));
    QVERIFY(!WriteHelpIndexBytes(files, {Entry("x", "c", 1)}, &bytes, &error));
    QVERIFY(!WriteHelpIndexBytes(files, {THelpIndexEntry{QByteArray(256, 'k'), "c", "t", 0}}, &bytes, &error));
    QVERIFY(!WriteHelpIndexBytes({QString(256, QLatin1Char('f'))}, {}, &bytes, &error));
    // A long title is cut to its length byte, not refused.
    QVERIFY(WriteHelpIndexBytes(files, {THelpIndexEntry{"k", "c", QByteArray(300, 't'), 0}}, &bytes, &error));
    const auto reader = ReaderOf(bytes);
    reader->FindTopics(QStringLiteral("k"));
    QCOMPARE(reader->Matches.value(0).Title.size(), 255);
}

void TstHelpIndex::helpFileManifest()
{
    QStringList problems;
    const std::optional<THelpFile> file = ParseHelpFile(
        "ORX help file 1\r\n"
        "Title\tSample\r\n"
        "Pages\tsample\n"
        "Start\tTOP\n"
        "# a comment\n"
        "Topic\tTOP\t1\ttop.md\tThe top\n"
        "Topic\tsub\t2\tsub.html#part\tA part\n"
        "Topic\tup\t1\t../secret.html\tOutside\n"
        "Topic\tabs\t1\t/etc/passwd\tOutside\n"
        "Topic\ttop\t1\tagain.md\tTwice\n"
        "Keyword\tTOP\tTop keyword\n"
        "Keyword\tnone\tOrphan\n"
        "ALink\tSUB\tpart\n"
        "Nonsense\n",
        &problems);
    QVERIFY(file);
    QCOMPARE(file->Title, QStringLiteral("Sample"));
    QCOMPARE(file->Topics.size(), 2);
    QCOMPARE(problems.size(), 5);
    QCOMPARE(file->TopicIndex(QStringLiteral("Sub")), 1);
    QCOMPARE(file->Topics[0].Keywords, QStringList{"Top keyword"});
    QCOMPARE(file->Topics[1].ALinks, QStringList{"part"});
    const std::optional<THelpFile> again = ParseHelpFile(HelpFileBytes(*file));
    QVERIFY(again);
    QCOMPARE(HelpFileBytes(*again), HelpFileBytes(*file));
    QVERIFY(!ParseHelpFile("Title\tNo magic\n"));
}

// The index the build ships: every keyword of its help files finds its
// topic; with the Free Pascal reference, writeln and inttostr find theirs.
void TstHelpIndex::shippedIndex()
{
    const QString help = QStringLiteral(ORX_ROOT_DIR "/HELP/");
    THelpIndexReader reader;
    QVERIFY(reader.OpenHelpIndex(help + QLatin1String(HelpIndexFileName)));
    QVERIFY(reader.DirectoryWellFormed);
    QVERIFY(reader.HelpFileNames.contains(QStringLiteral("orxhelp.hlp")));
    for (const QString& name : reader.HelpFileNames) {
        const std::optional<THelpFile> file = ReadHelpFile(help + name);
        QVERIFY2(file, qPrintable(name));
        for (const THelpTopic& topic : file->Topics) {
            for (const QString& keyword : topic.Keywords) {
                reader.FindTopics(keyword.section(QLatin1Char(' '), 0, 0));
                bool found = false;
                for (const THelpTopicMatch& m : reader.Matches)
                    found = found || (m.Context == topic.Context && m.HelpFile == name);
                QVERIFY2(found, qPrintable(keyword));
            }
        }
    }
    if (!reader.HelpFileNames.contains(QStringLiteral("fpref.hlp")))
        QSKIP("The Free Pascal reference (package fp-docs-3.2.2) is not installed.");
    for (const auto& [word, context] : {std::pair{"writeln", "rtl/system/writeln"}, {"ASSIGN", "rtl/system/assign"},
                                        {"IntToStr", "rtl/sysutils/inttostr"}})
        QVERIFY2(ContextsFound(reader, QString::fromLatin1(word)).contains(QString::fromLatin1(context)), word);
}

QTEST_GUILESS_MAIN(TstHelpIndex)
#include "tst_helpindex.moc"
