// Find in files without windows: the match rule over a file's bytes, the
// walk over a folder tree with its rows and counters, and the file mask.
#include "platform/FileNames.h"
#include "platform/ByteScan.h"
#include "tools/FindFlsSearch.h"
#include "tools/FindFlsTexts.h"

#include <QRandomGenerator>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "TestFiles.h"

namespace {

// "line: text" for every hit of the bytes.
QStringList HitsOf(const QByteArray& bytes, const QString& text, bool ignoreCase, bool wholeWords)
{
    QStringList hits;
    // The pattern is the text, whether to ignore case, and whether to match whole words.
    const TFileMatcher matcher({text, ignoreCase, wholeWords});
    // Search calls back once per hit with a 1-based line number and the row text, and returns the
    // number of hits. A line with three hits therefore appears three times.
    const qint64 count = matcher.Search(bytes.constData(), bytes.size(), [&](qint64 line, const QString& row) {
        hits << QString::number(line) + QLatin1String(": ") + row;
    });
    // A differing count is appended as an extra row, so the table comparison fails and shows it.
    if (count != hits.size())
        hits << QStringLiteral("count differs");
    return hits;
}

// Records, in order, everything a folder search reports, so a run can be compared row by row and
// file by file.
class TRecordingSink : public TFindSink {
public:
    QStringList Rows;
    QStringList Files;
    QList<qint64> Counts; // the files counted, as each is
    // Clears it once this many rows have come (-1: never).
    std::atomic<bool>* StopFlag = nullptr;
    int StopAfter = -1;
    // Called for each file that is searched, with the shown forms of its folder and name joined.
    void Searching(const QString& folder, const QString& name) override
    {
        Files << ShownFileName(folder) + ShownFileName(name);
    }
    // FindRowOf gives "file(line): text", as the expected rows below show.
    void Row(const QString& file, qint64 line, QStringView text) override
    {
        Rows << FindRowOf(file, line, text);
        // Clearing the shared flag that SearchFolders was handed as its running flag stops the
        // search.
        if (StopFlag && Rows.size() == StopAfter)
            *StopFlag = false;
    }
    // Keeps TotalFiles as it stood at each report.
    void Counted(const TFindCounters& counters) override { Counts << counters.TotalFiles; }
};

} // namespace

class TestFindInFiles : public QObject {
    Q_OBJECT

private slots:
    void matchRule_data();
    void matchRule();
    void longLineKeepsItsStart();
    void lastHitBytes();
    void walkOrderAndCounters();
    void filesAroundTheReadBuffer();
    void folderTypedInOtherCase();
    void stoppedSearchReadsNothing();
    void threadsKeepTheOrder();
    void scanLevelsAgree();
    void masks_data();
    void masks();
    void maskBoxSplit();
};

void TestFindInFiles::matchRule_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<bool>("wholeWords");
    QTest::addColumn<QStringList>("hits");

    const QStringList none;
    // One row per hit, even when the hits share a line.
    QTest::newRow("three hits on one line") << QByteArray("x\nend; end end\n") << "end" << false << false
                                            << QStringList{"2: end; end end", "2: end; end end", "2: end; end end"};
    // Whole words: the neighbours are the real ones, a line's ends count as blanks.
    QTest::newRow("whole word alone") << QByteArray("end") << "end" << false << true << QStringList{"1: end"};
    QTest::newRow("whole word in brackets") << QByteArray("(end)") << "end" << false << true << QStringList{"1: (end)"};
    QTest::newRow("not in ending") << QByteArray("ending") << "end" << false << true << none;
    QTest::newRow("not in send") << QByteArray("send") << "end" << false << true << none;
    // An underscore or a digit next to end rules each of the three out.
    QTest::newRow("underscore and digit are word characters")
        << QByteArray("end_ 1end end1") << "end" << false << true << none;
    QTest::newRow("line start and end") << QByteArray("end x end\r\nsend end") << "end" << false << true
                                        << QStringList{"1: end x end", "1: end x end", "2: send end"};
    // The line ends on both sides of end count as blanks.
    QTest::newRow("neighbour across a line end") << QByteArray("a\nend\nb") << "end" << false << true
                                                 << QStringList{"2: end"};
    // Only real occurrences give rows: cutting hits out of the line must not
    // join text around them into new ones.
    QTest::newRow("ab in aabbc is one hit") << QByteArray("aabbc") << "ab" << false << false << QStringList{"1: aabbc"};
    // The only occurrence starts at offset 2, between n and d, so it is not a whole word.
    QTest::newRow("whole word end in enendd is none") << QByteArray("enendd") << "end" << false << true << none;
    // Matching resumes after a hit, so aaaa gives hits at offsets 0 and 2, not 3 hits.
    QTest::newRow("occurrences do not overlap") << QByteArray("aaaa") << "aa" << false << false
                                                << QStringList{"1: aaaa", "1: aaaa"};
    // Letter case.
    QTest::newRow("case sensitive") << QByteArray("Begin begin BEGIN") << "begin" << false << false
                                    << QStringList{"1: Begin begin BEGIN"};
    // The pattern's own letter case does not matter when case is ignored.
    QTest::newRow("ignore case, text as written")
        << QByteArray("Begin\nbegin\nBEGIN") << "bEgIn" << true << false
        << QStringList{"1: Begin", "2: begin", "3: BEGIN"};
    // Here the bytes are read as UTF-8 and fold case with the pattern, and the row shows the
    // decoded text.
    QTest::newRow("ignore case outside ASCII, UTF-8") << QByteArray("\xC3\x9C" "ber") << QString::fromUtf8("üBER")
                                                      << true << false << QStringList{QString::fromUtf8("1: Über")};
    QTest::newRow("ignore case outside ASCII, Windows-1252")
        << QByteArray("x\r\xDC" "ber") << QString::fromUtf8("über") << true << false
        << QStringList{QString::fromUtf8("2: Über")};
    QTest::newRow("case sensitive outside ASCII, Windows-1252")
        << QByteArray("\xDC" "ber \xFC" "ber") << QString::fromUtf8("über") << false << false
        << QStringList{QString::fromUtf8("1: Über über")};
    QTest::newRow("ASCII letters do not fold into others")
        << QByteArray("\xC4\xB1n") << "IN" << true << false << none;
    // Lines: empty ones, CR only, CR LF, a byte-order mark, controls.
    QTest::newRow("empty lines") << QByteArray("\n\nend\n\n") << "end" << false << false << QStringList{"3: end"};
    QTest::newRow("CR-only file") << QByteArray("a\rb\rc end\r") << "end" << false << false << QStringList{"3: c end"};
    QTest::newRow("CR LF file") << QByteArray("a\r\nb\r\nend\r\n") << "end" << false << false << QStringList{"3: end"};
    QTest::newRow("mixed line ends") << QByteArray("a\r\n\r\n\rend") << "end" << false << false << QStringList{"4: end"};
    // The byte-order mark is neither shown nor a word character, so end right after it is still a
    // whole word.
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF" "end") << "end" << false << true << QStringList{"1: end"};
    // The explicit length of 7 keeps the NUL byte.
    QTest::newRow("NUL and tab shown as blanks") << QByteArray("a\0b\tend", 7) << "end" << false << false
                                                 << QStringList{"1: a b end"};
    QTest::newRow("no hit") << QByteArray("begin") << "end" << false << false << none;
    QTest::newRow("text longer than the file") << QByteArray("en") << "end" << false << false << none;
}

void TestFindInFiles::matchRule()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(bool, ignoreCase);
    QFETCH(bool, wholeWords);
    QFETCH(QStringList, hits);
    QCOMPARE(HitsOf(bytes, text, ignoreCase, wholeWords), hits);
}

void TestFindInFiles::longLineKeepsItsStart()
{
    // The whole line is searched; the row keeps its first 255 characters.
    const QByteArray line = QByteArray(300, 'x') + "end";
    // The hit at offset 300 is still found, but the row shows only the first FindRowTextLimit x's,
    // not the hit.
    const QStringList hits = HitsOf(line, QStringLiteral("end"), false, false);
    QCOMPARE(hits.size(), 1);
    QCOMPARE(hits[0], QStringLiteral("1: ") + QString(FindRowTextLimit, QLatin1Char('x')));
    // A character beyond the 16-bit range is not cut in half.
    const QByteArray wide = QByteArray(FindRowTextLimit - 1, 'x') + "\xF0\x9F\x98\x80" "end";
    QCOMPARE(HitsOf(wide, QStringLiteral("end"), false, false)[0].size(), 3 + FindRowTextLimit - 1);
}

void TestFindInFiles::lastHitBytes()
{
    // Where the last hit lies in the bytes: the open-windows search selects it.
    struct {
        QByteArray bytes;
        QString text;
        bool ignoreCase;
        qsizetype offset, length;
    } const cases[] = {
        {"ab end\nend x", "end", false, 7, 3},
        {"\xEF\xBB\xBFx\xC3\xBC \xC3\x9C" "ber", QString::fromUtf8("über"), true, 7, 5}, // BOM, decoded
        {"x\xFC \xDC" "ber", QString::fromUtf8("über"), true, 3, 4},                           // Windows-1252
        {"none", "end", false, -1, 0},
    };
    for (const auto& c : cases) {
        TFileMatcher::TSpan last;
        TFileMatcher({c.text, c.ignoreCase, false}).Search(c.bytes.constData(), c.bytes.size(),
                                                          [](qint64, const QString&) {}, &last);
        // Offsets count the mark's three bytes, and lengths are in bytes. In the first case the
        // last end starts at byte 7. The same word takes 2 + 3 = 5 bytes in UTF-8 at offset 7, and
        // 4 bytes in Windows-1252 at offset 3. With no hit the offset is -1.
        QCOMPARE(last.Offset, c.offset);
        QCOMPARE(last.Length, c.length);
    }
}

void TestFindInFiles::walkOrderAndCounters()
{
    QTemporaryDir dir;
    const QString root = dir.path() + QLatin1Char('/');
    QDir().mkpath(root + QStringLiteral("sub1/deeper"));
    QDir().mkpath(root + QStringLiteral("sub2"));
    WriteFile(root + QStringLiteral("b.pas"), "end\n");
    // The upper-case extension still matches *.pas, while c.txt is left out by the mask.
    WriteFile(root + QStringLiteral("a.PAS"), "end end\n");
    WriteFile(root + QStringLiteral("c.txt"), "end\n");
    WriteFile(root + QStringLiteral("sub1/deeper/z.pas"), "x\nend\n");
    WriteFile(root + QStringLiteral("sub1/y.pas"), "none\n");
    WriteFile(root + QStringLiteral("sub2/x.pas"), "end\n");
    // A link back up is not followed; a link to a file is read.
    QVERIFY(QFile::link(root, root + QStringLiteral("sub2/loop")));
    QVERIFY(QFile::link(root + QStringLiteral("b.pas"), root + QStringLiteral("sub2/w.pas")));

    for (const int threads : {1, 3})
    for (const bool subfolders : {false, true}) {
        // The arguments are the text, a folder with its mask, whether to match case (false ignores
        // case, as the checks further down show), whole words, and subfolders.
        const TFindSearchState state = FolderSearchState(QStringLiteral("end"), root + QStringLiteral("*.pas"), true,
                                                         false, subfolders);
        const std::atomic<bool> running{true};
        TRecordingSink sink;
        TFindCounters counters;
        SearchFolders(state, running, sink, counters, threads);
        // a.PAS gives two rows for its two hits on one line.
        QStringList expected = {root + "a.PAS(1): end end", root + "a.PAS(1): end end", root + "b.pas(1): end"};
        if (subfolders)
            expected << root + "sub1/deeper/z.pas(2): end" << root + "sub2/w.pas(1): end"
                     << root + "sub2/x.pas(1): end";
        QCOMPARE(sink.Rows, expected);
        // With subfolders there are 6 lines found and 6 files counted (a, b, y, z, w, x), of which
        // 5 match. Without them there are 2 files; c.txt is not counted.
        QCOMPARE(counters.LinesFound, subfolders ? 6 : 3);
        QCOMPARE(counters.TotalFiles, subfolders ? 6 : 2);
        QCOMPARE(counters.FilesMatching, subfolders ? 5 : 2);
        if (subfolders) // a folder's own files first, then its subfolders, depth first
            QCOMPARE(sink.Files.indexOf(root + "sub1/y.pas") < sink.Files.indexOf(root + "sub1/deeper/z.pas"), true);
    }
}

void TestFindInFiles::filesAroundTheReadBuffer()
{
    // Files just shorter than, as long as and longer than a reading
    // thread's first buffer, each with a hit at its very end; and an empty
    // file. All are read whole and counted.
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/");
    QStringList expected;
    for (const qsizetype extra : {qsizetype(-2), qsizetype(-1), qsizetype(0), qsizetype(1), 3 * FindReadBufferBytes}) {
        // The name is the size padded to eight digits, so the names sort in size order, as the
        // expected rows assume.
        const QString name = QStringLiteral("f%1.pas").arg(FindReadBufferBytes + extra, 8, 10, QLatin1Char('0'));
        // The x run plus the six bytes appended, minus the chopped line end, makes each file one
        // byte shorter than the number in its name. It ends in "end;" with no line end after it.
        QByteArray text(FindReadBufferBytes + extra - 6, 'x');
        text += "\nend;\n";
        text.chop(1);
        WriteFile(root + name, text);
        expected << root + name + "(2): end;";
    }
    // The empty file gives no row but is counted: 5 + 1 = 6 files.
    WriteFile(root + QStringLiteral("z.pas"), "");
    for (const int threads : {1, 2}) {
        const std::atomic<bool> running{true};
        TRecordingSink sink;
        TFindCounters counters;
        SearchFolders(FolderSearchState(QStringLiteral("end;"), root + QStringLiteral("*.pas"), true, false, false),
                      running, sink, counters, threads);
        QCOMPARE(sink.Rows, expected);
        QCOMPARE(counters.TotalFiles, 6);
    }
}

void TestFindInFiles::folderTypedInOtherCase()
{
    // The folder is found ignoring letter case; rows show it as typed.
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/");
    QDir().mkpath(root + QStringLiteral("Src"));
    WriteFile(root + QStringLiteral("Src/m.pas"), "end\n");
    // With case matching off, END matches the end in the file.
    const TFindSearchState state = FolderSearchState(QStringLiteral("END"), root + QStringLiteral("SRC/*.PAS"), false,
                                                     false, false);
    const std::atomic<bool> running{true};
    TRecordingSink sink;
    TFindCounters counters;
    SearchFolders(state, running, sink, counters);
    // The row keeps the folder as typed and the file name as it is on disk.
    QCOMPARE(sink.Rows, QStringList{root + "SRC/m.pas(1): end"});

    // A folder that is not there gives nothing.
    TRecordingSink none;
    TFindCounters zero;
    SearchFolders(FolderSearchState(QStringLiteral("end"), root + QStringLiteral("nowhere/*.*"), true, false, true),
                  running, none, zero);
    QVERIFY(none.Rows.isEmpty());
    QCOMPARE(zero.TotalFiles, 0);
}

void TestFindInFiles::stoppedSearchReadsNothing()
{
    QTemporaryDir dir;
    WriteFile(dir.path() + QStringLiteral("/a.pas"), "end\n");
    // The flag is already false before the call, so not even one file is visited.
    const std::atomic<bool> running{false};
    TRecordingSink sink;
    TFindCounters counters;
    SearchFolders(FolderSearchState(QStringLiteral("end"), dir.path() + QStringLiteral("/*.*"), true, false, true),
                  running, sink, counters);
    QVERIFY(sink.Files.isEmpty());
    QCOMPARE(counters.TotalFiles, 0);
}

void TestFindInFiles::threadsKeepTheOrder()
{
    // Files of very different sizes in nested folders, so that reading
    // threads finish out of turn: the rows, the files and the counts reach
    // the sink as one thread gives them.
    QTemporaryDir dir;
    const QString root = dir.path() + QLatin1Char('/');
    // A fixed seed gives the same tree on every run, so any failure can be repeated.
    QRandomGenerator random(27);
    for (int f = 0; f < 90; ++f) {
        // The 90 files are spread over six nested folders, d0 to d2 each with e0 and e1.
        const QString folder = root + QStringLiteral("d%1/e%2/").arg(f % 3).arg(f % 2);
        QDir().mkpath(folder);
        QByteArray text;
        // Every tenth file has 20000 lines, and the others 1 to 39, since the upper bound is
        // exclusive.
        const int lines = f % 10 == 0 ? 20000 : int(random.bounded(1, 40));
        for (int i = 0; i < lines; ++i)
            text += random.bounded(4) == 0 ? "x := needle + " + QByteArray::number(i) + ";\n" : QByteArray("y;\n");
        WriteFile(folder + QStringLiteral("f%1.pas").arg(f), text);
    }
    // NEEDLE with case matching off finds the lower-case needle.
    const TFindSearchState state = FolderSearchState(QStringLiteral("NEEDLE"), root + QStringLiteral("*.*"), false,
                                                     false, true);
    // stopAfter -1 lets the search run to its end; any other count makes the sink clear the flag
    // after that many rows.
    auto search = [&](int threads, int stopAfter) {
        std::atomic<bool> running{true};
        TRecordingSink sink;
        sink.StopFlag = &running;
        sink.StopAfter = stopAfter;
        TFindCounters counters;
        SearchFolders(state, running, sink, counters, threads);
        // The final line and matching-file counts are appended after the per-file totals, so one
        // comparison covers them all.
        sink.Counts << counters.LinesFound << counters.FilesMatching;
        return sink;
    };
    const TRecordingSink one = search(1, -1);
    QCOMPARE(one.Files.size(), 90);
    QVERIFY(one.Rows.size() > 1000);
    for (const int threads : {2, 5}) {
        const TRecordingSink several = search(threads, -1);
        QCOMPARE(several.Rows, one.Rows);
        QCOMPARE(several.Files, one.Files);
        QCOMPARE(several.Counts, one.Counts);

        // Stopped part-way: what came is the start of the whole, and the
        // search ended well before the end.
        const TRecordingSink stopped = search(threads, 10);
        // At least 10 rows have come, since the flag is only cleared at the tenth, and fewer than
        // half of the whole.
        QVERIFY(stopped.Rows.size() >= 10 && stopped.Rows.size() < one.Rows.size() / 2);
        QCOMPARE(stopped.Rows, one.Rows.mid(0, stopped.Rows.size()));
    }
}

void TestFindInFiles::scanLevelsAgree()
{
    // The scans for the processor's wider instructions and those for any
    // x86-64 give the same hits and line numbers, across block edges and
    // mixed line ends.
    QRandomGenerator random(5);
    // The characters mix the letters of end in both cases, x, a blank, CR, LF twice and an
    // underscore. Random runs of them give lone CRs, CR LF and LF line ends. Using sizeof minus 1
    // drops the closing NUL.
    const char alphabet[] = "eEnNdDxx \r\n\n_";
    QByteArray text;
    for (int i = 0; i < 20000; ++i)
        text += alphabet[random.bounded(int(sizeof alphabet - 1))];
    for (const QString& needle : {QStringLiteral("end"), QStringLiteral("nd"), QStringLiteral("x"),
                                  QStringLiteral("dEx")}) {
        for (const bool ignoreCase : {false, true}) {
            // The scan level is switched for everything that follows, so each HitsOf runs at the
            // level set just before it.
            SetScanLevel(TScanLevel::Baseline);
            const QStringList baseline = HitsOf(text, needle, ignoreCase, false);
            SetScanLevel(TScanLevel::Best);
            const QStringList best = HitsOf(text, needle, ignoreCase, false);
            // Requiring hits keeps two equally empty results from passing.
            QVERIFY(!best.isEmpty());
            QCOMPARE(best, baseline);
        }
    }

    // Text without a CR is counted by adding LFs up in bytes, in runs of at
    // most 255 blocks: hits far apart, with and without a lone CR between.
    QByteArray lines;
    for (int i = 0; i < 6000; ++i)
        lines += i % 1400 == 0 ? "end\n" : "x := 1;\n";
    for (const QByteArray& far : {lines, QByteArray(lines).replace(9000, 1, "\r")}) {
        SetScanLevel(TScanLevel::Baseline);
        const QStringList baseline = HitsOf(far, QStringLiteral("end"), false, false);
        SetScanLevel(TScanLevel::Best);
        QCOMPARE(HitsOf(far, QStringLiteral("end"), false, false), baseline);
        QCOMPARE(baseline.size(), 5);
    }
}

void TestFindInFiles::masks_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("matches");
    // *.* also matches a name without a dot.
    QTest::newRow("*.* without a dot") << "*.*" << "Makefile" << true;
    // An empty mask matches every name.
    QTest::newRow("empty mask") << "" << "a.pas" << true;
    QTest::newRow("upper-case mask, lower-case name") << "*.PAS" << "unit1.pas" << true;
    QTest::newRow("lower-case mask, upper-case name") << "*.pas" << "UNIT1.PAS" << true;
    QTest::newRow("other extension") << "*.pas" << "a.pas.bak" << false;
    QTest::newRow("question mark is one character") << "?.pas" << "ab.pas" << false;
    QTest::newRow("question mark") << "a?.pas" << "ab.pas" << true;
    // The star spans any run of characters, and letter case is ignored for the extension as well.
    QTest::newRow("star in the middle") << "s*n.inc" << "system_main.INC" << true;
    // A mask with no wildcard must match the whole name.
    QTest::newRow("exact name") << "make.cfg" << "make.cfg2" << false;
}

void TestFindInFiles::masks()
{
    QFETCH(QString, mask);
    QFETCH(QString, name);
    QFETCH(bool, matches);
    QCOMPARE(FileMaskMatches(mask, name), matches);
}

void TestFindInFiles::maskBoxSplit()
{
    // An empty box becomes *.*, and a folder ending in a slash gets *.* appended.
    QCOMPARE(CompleteFileMask(QString()), QStringLiteral("*.*"));
    QCOMPARE(CompleteFileMask(QStringLiteral("/src/")), QStringLiteral("/src/*.*"));
    QCOMPARE(CompleteFileMask(QStringLiteral("/src/*.pas")), QStringLiteral("/src/*.pas"));

    // A mask without a folder searches the current directory.
    const TFindSearchState here = FolderSearchState(QStringLiteral("x"), QStringLiteral("*.inc"), true, false, false);
    // Without a folder the current directory is used, with a trailing slash added.
    QCOMPARE(here.Folder, QDir::currentPath() + QLatin1Char('/'));
    QCOMPARE(here.Mask, QStringLiteral("*.inc"));
    const TFindSearchState root = FolderSearchState(QStringLiteral("x"), QStringLiteral("/*.*"), true, false, false);
    // The root folder keeps its single slash.
    QCOMPARE(root.Folder, QStringLiteral("/"));
    const TFindSearchState folder = FolderSearchState(QStringLiteral("x"), QStringLiteral("/w/Src/*.*"), false, true, true);
    QCOMPARE(folder.Folder, QStringLiteral("/w/Src/"));
    // Case matching off sets IgnoreCase, and the fourth and fifth arguments set whole words and
    // subfolders.
    QVERIFY(folder.Pattern.IgnoreCase && folder.Pattern.WholeWords && folder.IncludeSubfolders);
}

QTEST_GUILESS_MAIN(TestFindInFiles)
#include "tst_findinfiles.moc"
