// What the shell remembers about files and windows: the Reopen list, the
// carets of closed files, the names of untitled windows and where tiled
// windows go.
#include "platform/PathHelpers.h"
#include "shell/CaretMemory.h"
#include "shell/NonameNames.h"
#include "shell/ReopenList.h"
#include "shell/TileLayout.h"

#include <QDir>
#include <QTest>

namespace {

// Each test path is "/w/" plus one letter plus ".pas", so 'A' gives "/w/A.pas". The expected lists
// compare these exact strings, so the letter's case is part of each name.
QString PathOf(char letter)
{
    return QStringLiteral("/w/%1.pas").arg(QLatin1Char(letter));
}

// Turns each character of the string into a path, in order, so "DBCAE" reads as the expected
// Reopen list from head to tail. An empty string gives an empty list.
QStringList PathsOf(const char* letters)
{
    QStringList paths;
    for (const char* c = letters; *c; ++c)
        paths.append(PathOf(*c));
    return paths;
}

// A full list: A most recent, E oldest.
TReopenList ListABCDE()
{
    // Adds the oldest first. Each Add of an unknown path pushes it in at the head, so after E, D,
    // C, B and A the head is A and E is at the fifth place.
    TReopenList list;
    for (const char letter : {'E', 'D', 'C', 'B', 'A'})
        list.Add(PathOf(letter));
    return list;
}

// Swaps x with y and width with height, so QRect(10, 20, 803, 601) becomes QRect(20, 10, 601,
// 803). Applying it twice gives the rect back, which lets one tiling be checked against the other.
QRect Transposed(const QRect& r)
{
    return QRect(r.y(), r.x(), r.height(), r.width());
}

} // namespace

class TestRecentFiles : public QObject {
    Q_OBJECT

private slots:
    void reopenAdd_data();
    void reopenAdd();
    void reopenRelativePath();
    void reopenEmptyPlacesTakePart();
    void reopenCaptionAndClear();

    void caretMemoryWrapsAfter256();
    void caretMemoryUpdatesKnownFile();
    void caretMemoryCaseSensitive();

    void nonameCandidate_data();
    void nonameCandidate();
    void chooseNonameName_data();
    void chooseNonameName();

    void tileRectsCoverArea_data();
    void tileRectsCoverArea();
    void tileRectsShape();
    void cascadePlaceSkipsTakenPlaces();
};

// The Reopen list does not move a known path to the front; it swaps it with the head. Adding D,
// found at place 4 of ABCDE, gives DBCAE, with A taking D's old place.
void TestRecentFiles::reopenAdd_data()
{
    QTest::addColumn<QString>("added");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("listed at 4 swaps with head") << PathOf('D') << PathsOf("DBCAE");
    QTest::newRow("listed last swaps with head") << PathOf('E') << PathsOf("EBCDA");
    // An unknown F shifts every entry down one place, and E drops off the fifth place: FABCD.
    QTest::newRow("unknown pushes, oldest falls off") << PathOf('F') << PathsOf("FABCD");
    QTest::newRow("head again") << PathOf('A') << PathsOf("ABCDE");
    // Where letter case counts, a name in other letters is another file.
    const bool caseCounts = FileNameCaseSensitivity == Qt::CaseSensitive;
    // With case-sensitive names, "/w/a.PAS" is new and is pushed in. Otherwise it matches the
    // head, and the list stays ABCDE with the stored spelling "/w/A.pas" kept. Likewise "/W/c.pas"
    // either pushes in or swaps with C at place 3, giving CBADE.
    QTest::newRow("head in other case") << "/w/a.PAS"
                                        << (caseCounts ? QStringList{"/w/a.PAS"} + PathsOf("ABCD") : PathsOf("ABCDE"));
    QTest::newRow("other case") << "/W/c.pas"
                                << (caseCounts ? QStringList{"/W/c.pas"} + PathsOf("ABCD") : PathsOf("CBADE"));
    // The blanks are trimmed before matching, so B at place 2 swaps with the head: BACDE.
    QTest::newRow("trailing blanks ignored") << "/w/B.pas  " << PathsOf("BACDE");
    // The path is put into full form before matching, so "/w/sub/../D.pas" finds "/w/D.pas" and
    // swaps just as a plain D does.
    QTest::newRow("taken in full form") << "/w/sub/../D.pas" << PathsOf("DBCAE");
}

void TestRecentFiles::reopenAdd()
{
    QFETCH(QString, added);
    QFETCH(QStringList, expected);
    TReopenList list = ListABCDE();
    // Checking the start first tells a wrong starting list apart from a wrong Add.
    QCOMPARE(list.Entries(), PathsOf("ABCDE"));
    list.Add(added);
    QCOMPARE(list.Entries(), expected);
}

void TestRecentFiles::reopenRelativePath()
{
    // The relative name must be stored in full form. Otherwise the later Add of `full` would not
    // find it, and the list would not end as the swap [full, other, ...].
    const QString full = QDir(QDir::currentPath()).filePath(QStringLiteral("prog.pas"));
    TReopenList list;
    list.Add(QStringLiteral("prog.pas"));
    list.Add(QStringLiteral("/w/other.pas"));
    list.Add(full);
    QCOMPARE(list.Entries(), (QStringList{full, "/w/other.pas", "", "", ""}));
}

void TestRecentFiles::reopenEmptyPlacesTakePart()
{
    TReopenList list;
    list.Add(PathOf('X'));
    // A list always has five places, and the unused ones hold empty strings.
    QCOMPARE(list.Entries(), (QStringList{PathOf('X'), "", "", "", ""}));
    // An empty path finds the first free place after the head and swaps.
    list.Add(QString());
    QCOMPARE(list.Entries(), (QStringList{"", PathOf('X'), "", "", ""}));
}

void TestRecentFiles::reopenCaptionAndClear()
{
    TReopenList list = ListABCDE();
    // Captions number from 1, not 0, and put "&" before the number, which Qt menu texts show as
    // the shortcut key.
    QCOMPARE(list.Caption(1), QStringLiteral("&1 /w/A.pas"));
    QCOMPARE(list.Caption(5), QStringLiteral("&5 /w/E.pas"));
    list.Clear();
    QCOMPARE(list.Entries(), QStringList(TReopenList::Size, QString()));
    // After Clear the number and the blank stay, with nothing after them.
    QCOMPARE(list.Caption(2), QStringLiteral("&2 "));
}

// The loop makes 257 new files, one more than the 256 records. Record numbers run from 1, and the
// counter names the last record written. The 257th file wraps round to record 1, overwriting f1,
// so f1 is no longer found and f2 to f256 stay where they were.
void TestRecentFiles::caretMemoryWrapsAfter256()
{
    TCaretMemory memory;
    QCOMPARE(memory.Counter(), 0);
    for (int i = 1; i <= TCaretMemory::Size + 1; ++i)
        memory.RememberCaret(QStringLiteral("/w/f%1.pas").arg(i), i % 80, i);

    QCOMPARE(memory.Counter(), 1);
    QCOMPARE(memory.Record(1).FileName, QStringLiteral("/w/f257.pas"));
    QCOMPARE(memory.Record(1).Line, 257);
    QCOMPARE(memory.FindCaretMemory(QStringLiteral("/w/f1.pas")), 0);
    QCOMPARE(memory.FindCaretMemory(QStringLiteral("/w/f2.pas")), 2);
    QCOMPARE(memory.FindCaretMemory(QStringLiteral("/w/f256.pas")), 256);
}

void TestRecentFiles::caretMemoryUpdatesKnownFile()
{
    TCaretMemory memory;
    for (const char letter : {'a', 'b', 'c'})
        memory.RememberCaret(PathOf(letter), 0, 0);

    // A known file is updated in its own record, and the counter moves back to that record (1)
    // instead of going on to 4.
    memory.RememberCaret(PathOf('a'), 5, 7);
    QCOMPARE(memory.Counter(), 1);
    QCOMPARE(memory.FindCaretMemory(PathOf('a')), 1);
    QCOMPARE(memory.Record(1).Column, 5);
    QCOMPARE(memory.Record(1).Line, 7);

    // The next new file goes into the record after the updated one.
    memory.RememberCaret(PathOf('d'), 1, 2);
    // The file d goes into record 2, overwriting b, while c keeps record 3.
    QCOMPARE(memory.Counter(), 2);
    QCOMPARE(memory.FindCaretMemory(PathOf('d')), 2);
    QCOMPARE(memory.FindCaretMemory(PathOf('b')), 0);
    QCOMPARE(memory.FindCaretMemory(PathOf('c')), 3);
}

void TestRecentFiles::caretMemoryCaseSensitive()
{
    // Caret memory always compares names with case. This differs from the Reopen list, which
    // follows FileNameCaseSensitivity.
    TCaretMemory memory;
    memory.RememberCaret(QStringLiteral("/w/a.pas"), 1, 1);
    QCOMPARE(memory.FindCaretMemory(QStringLiteral("/w/A.pas")), 0);
    memory.RememberCaret(QStringLiteral("/w/A.pas"), 2, 2);
    QCOMPARE(memory.FindCaretMemory(QStringLiteral("/w/A.pas")), 2);
    QCOMPARE(memory.Record(1).Line, 1);
}

void TestRecentFiles::nonameCandidate_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");
    // The number is padded to two digits, so 9 gives "noname09.pas".
    QTest::newRow("0") << 0 << "noname00.pas";
    QTest::newRow("9") << 9 << "noname09.pas";
    QTest::newRow("10") << 10 << "noname10.pas";
    QTest::newRow("99") << 99 << "noname99.pas";
}

void TestRecentFiles::nonameCandidate()
{
    QFETCH(int, n);
    QFETCH(QString, expected);
    QCOMPARE(NonameCandidate(n), expected);
}

void TestRecentFiles::chooseNonameName_data()
{
    // Every candidate from 0 to NonameCount - 1 is taken here.
    QStringList allTaken;
    for (int n = 0; n < NonameCount; ++n)
        allTaken.append(NonameCandidate(n));

    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none open") << QStringList() << "noname00.pas";
    // Captions are compared without regard to case, and a caption that is not a noname name takes
    // no number. NONAME00 and Noname01 hold 0 and 1, so 2 is chosen.
    QTest::newRow("letter case ignored") << QStringList{"NONAME00.PAS", "Noname01.pas", "/w/a.pas"} << "noname02.pas";
    // The lowest free number is chosen, not one past the highest taken.
    QTest::newRow("first gap") << QStringList{"noname00.pas", "noname02.pas"} << "noname01.pas";
    // Even with no number free, a name is still returned: "noname99.pas".
    QTest::newRow("all taken") << allTaken << "noname99.pas";
}

void TestRecentFiles::chooseNonameName()
{
    QFETCH(QStringList, captions);
    QFETCH(QString, expected);
    QCOMPARE(ChooseNonameName(captions), expected);
}

void TestRecentFiles::tileRectsCoverArea_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("horizontal");
    // Ten window counts, each in both directions, make twenty rows.
    for (int n = 1; n <= 10; ++n) {
        QTest::addRow("%d horizontal", n) << n << true;
        QTest::addRow("%d vertical", n) << n << false;
    }
}

void TestRecentFiles::tileRectsCoverArea()
{
    QFETCH(int, n);
    QFETCH(bool, horizontal);
    // The area has odd sides and does not start at the origin. This makes the tiling share out
    // leftover pixels and keep the offset.
    const QRect area(10, 20, 803, 601);
    const QList<QRect> rects = TileRects(n, area, horizontal);
    QCOMPARE(rects.size(), n);

    // Inside the area, pairwise disjoint and together as large: an exact cover.
    qint64 covered = 0;
    for (qsizetype i = 0; i < rects.size(); ++i) {
        QVERIFY2(area.contains(rects[i]), qPrintable(QStringLiteral("rect %1 outside").arg(i)));
        covered += qint64(rects[i].width()) * rects[i].height();
        for (qsizetype j = i + 1; j < rects.size(); ++j)
            QVERIFY2(!rects[i].intersects(rects[j]), qPrintable(QStringLiteral("rects %1 and %2 overlap").arg(i).arg(j)));
    }
    // Containment, no overlap and a total area equal to 803 × 601 = 482603 together prove that the
    // rects cover the area exactly.
    QCOMPARE(covered, qint64(area.width()) * area.height());

    // Vertical tiling is horizontal tiling with the axes exchanged.
    const QList<QRect> other = TileRects(n, Transposed(area), !horizontal);
    for (qsizetype i = 0; i < rects.size(); ++i)
        QCOMPARE(Transposed(other[i]), rects[i]);
}

void TestRecentFiles::tileRectsShape()
{
    const QRect area(0, 0, 800, 601);
    // Zero windows give an empty list.
    QCOMPARE(TileRects(0, area, true), QList<QRect>());

    // Up to three: full-width rows, the first taking the leftover pixel.
    QCOMPARE(TileRects(3, area, true),
             (QList<QRect>{QRect(0, 0, 800, 201), QRect(0, 201, 800, 200), QRect(0, 401, 800, 200)}));

    // Seven: three columns of at most three windows, filled column by column.
    const QList<QRect> seven = TileRects(7, area, true);
    QCOMPARE(seven[0], QRect(0, 0, 267, 201));
    QCOMPARE(seven[2], QRect(0, 401, 267, 200));
    QCOMPARE(seven[3], QRect(267, 0, 267, 301));
    QCOMPARE(seven[6], QRect(534, 301, 266, 300));
}

void TestRecentFiles::cascadePlaceSkipsTakenPlaces()
{
    // Places lie on the diagonal in steps of 20: (0,0), (20,20), (40,40) and so on. The first
    // place with no window on it is chosen.
    QCOMPARE(CascadePlace({}, 20, 10), QPoint(0, 0));
    // noname00 closed, noname01 still at the second place: New takes the first.
    QCOMPARE(CascadePlace({QPoint(20, 20)}, 20, 10), QPoint(0, 0));
    QCOMPARE(CascadePlace({QPoint(0, 0), QPoint(40, 40)}, 20, 10), QPoint(20, 20));
    // A window moved elsewhere takes no place.
    QCOMPARE(CascadePlace({QPoint(0, 0), QPoint(33, 7)}, 20, 10), QPoint(20, 20));
    QList<QPoint> all;
    for (int k = 0; k < 3; ++k)
        all << QPoint(k * 20, k * 20);
    // With 3 as the last argument and the places at 0, 20 and 40 all taken, the choice goes back
    // to (0,0).
    QCOMPARE(CascadePlace(all, 20, 3), QPoint(0, 0));
}

// QTEST_GUILESS_MAIN runs the tests inside a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
