/*
 * Checks path and file helpers: trimming and splitting paths, matching extension lists, naming
 * backups, expanding sys:/src: macros into search candidates, ASCII-only case-insensitive
 * comparison, and packing times into DOS date-time words. It also checks reading a file's date
 * only when the file can be written, and resolving paths on disk while ignoring letter case and
 * blanks. Most checks are data-driven: each X_data slot adds named rows, and X fetches one row per
 * run and compares the helper's result. Tests that touch the disk work in a QTemporaryDir, which
 * removes its folder when it goes out of scope.
 */
#include "platform/PathHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "TestFiles.h"

class TestPathHelpers : public QObject {
    Q_OBJECT

private slots:

    void shortPathOf_data();
    void shortPathOf();
    void addBackslash_data();
    void addBackslash();
    void extensionInList_data();
    void extensionInList();
    void pathParts_data();
    void pathParts();
    void fullPathOf();
    void derivedFileName_data();
    void derivedFileName();
    void expandPathMacros_data();
    void expandPathMacros();
    void splitPathList_data();
    void splitPathList();
    void lookUpCandidates_data();
    void lookUpCandidates();
    void sameFileNameIgnoringCase_data();
    void sameFileNameIgnoringCase();
    void dosDateTimeOf_data();
    void dosDateTimeOf();
    void fileDateOfWritableFile();
    void fileDateOfUnusablePath_data();
    void fileDateOfUnusablePath();
    void fileDateOfReadOnlyFile();
    void resolvePathIgnoringCase_data();
    void resolvePathIgnoringCase();
};

// Only trailing spaces are cut. Leading and inner blanks and a trailing tab stay, and an all-blank
// path becomes empty.
void TestPathHelpers::shortPathOf_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("trailing blanks") << "/w/a.pas  " << "/w/a.pas";
    QTest::newRow("leading blanks kept") << "  /w/a.pas" << "  /w/a.pas";
    QTest::newRow("inner blanks kept") << "/w/my prog.pas" << "/w/my prog.pas";
    QTest::newRow("only blanks") << "   " << "";
    QTest::newRow("tab is not a blank") << "/w/a.pas\t" << "/w/a.pas\t";
}

void TestPathHelpers::shortPathOf()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(ShortPathOf(path), expected);
}

// A '/' is appended only when missing, and an empty folder stays empty rather than becoming the
// root.
void TestPathHelpers::addBackslash_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("root") << "/" << "/";
    QTest::newRow("with separator") << "/w/" << "/w/";
    QTest::newRow("without separator") << "/w" << "/w/";
}

void TestPathHelpers::addBackslash()
{
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    QCOMPARE(AddBackslash(folder), expected);
}

// The extension and the list as a whole are trimmed, but items are not: in "pas; inc" the second
// item is " inc". Letter case is ignored, only whole items match, and an empty or blank extension
// matches nothing, not even an empty or blank item.
void TestPathHelpers::extensionInList_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("expected");
    QTest::newRow("first") << "pas" << "pas;inc;int" << true;
    QTest::newRow("last") << "int" << "pas;inc;int" << true;
    QTest::newRow("letter case") << "PAS" << "Pas;inc" << true;
    QTest::newRow("extension trimmed") << " inc " << "pas;inc" << true;
    QTest::newRow("list ends trimmed") << "inc" << "  pas;inc  " << true;
    QTest::newRow("blank inside list belongs to item") << "inc" << "pas; inc" << false;
    QTest::newRow("prefix of item") << "pa" << "pas;inc" << false;
    QTest::newRow("item is prefix") << "pass" << "pas;inc" << false;
    QTest::newRow("empty list") << "pas" << "" << false;
    QTest::newRow("empty extension, empty item") << "" << "pas;;inc" << false;
    QTest::newRow("empty extension, blank item") << "" << "pas;   ;inc" << false;
    QTest::newRow("blank extension") << "   " << "pas;   ;inc" << false;
    QTest::newRow("dot is not stripped") << ".pas" << "pas" << false;
}

void TestPathHelpers::extensionInList()
{
    QFETCH(QString, extension);
    QFETCH(QString, list);
    QFETCH(bool, expected);
    QCOMPARE(ExtensionInList(extension, list), expected);
}

// The extension comes after the last dot of the file name only and excludes the dot. The folder
// keeps its trailing separator and is empty for a bare name.
void TestPathHelpers::pathParts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    QTest::newRow("full path") << "/w/prog.pas" << "pas" << "prog.pas" << "/w/";
    QTest::newRow("last dot counts") << "/w/a.b.pas" << "pas" << "a.b.pas" << "/w/";
    QTest::newRow("dot in folder only") << "/w.old/makefile" << "" << "makefile" << "/w.old/";
    QTest::newRow("bare name") << "prog.inc" << "inc" << "prog.inc" << "";
    QTest::newRow("trailing dot") << "prog." << "" << "prog." << "";
    QTest::newRow("folder only") << "/w/sub/" << "" << "" << "/w/sub/";
}

void TestPathHelpers::pathParts()
{
    QFETCH(QString, path);
    QFETCH(QString, extension);
    QFETCH(QString, name);
    QFETCH(QString, folder);
    QCOMPARE(ExtensionOf(path), extension);
    QCOMPARE(FileNamePart(path), name);
    QCOMPARE(FolderPart(path), folder);
}

void TestPathHelpers::fullPathOf()
{
    // Relative paths resolve against the current directory, and "." and ".." are removed while
    // letter case is kept. For example, "/a/./B/../C.Pas" becomes "/a/C.Pas", and an empty path
    // stays empty.
    const QDir current(QDir::currentPath());
    QCOMPARE(FullPathOf(QStringLiteral("Sub/../Prog.PAS")), current.filePath(QStringLiteral("Prog.PAS")));
    QCOMPARE(FullPathOf(QStringLiteral("./x.pas")), current.filePath(QStringLiteral("x.pas")));
    QCOMPARE(FullPathOf(QStringLiteral("/a/./B/../C.Pas")), QStringLiteral("/a/C.Pas"));
    QCOMPARE(FullPathOf(QString()), QString());
}

// The file name is cut at its first dot, not its last, so "/w/a.b.pas" becomes "/w/a.bak". A name
// without a dot gets ".bak" appended, and "prog.bak" maps to itself.
void TestPathHelpers::derivedFileName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("cut at first dot") << "/w/a.b.pas" << "/w/a.bak";
    QTest::newRow("dots in folders ignored") << "/w.old/prog.pas" << "/w.old/prog.bak";
    QTest::newRow("no dot") << "makefile" << "makefile.bak";
    QTest::newRow("no dot in folder") << "/w.x/makefile" << "/w.x/makefile.bak";
    QTest::newRow("backup of a backup") << "/w/prog.bak" << "/w/prog.bak";
}

void TestPathHelpers::derivedFileName()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(DerivedFileName(path, QStringLiteral(".bak")), expected);
}

// "sys:" becomes the first folder and "src:" the second, in any letter case and at every
// occurrence. Backslashes turn into '/', and the folders already end in '/', so "sys:..\\UNITS"
// gives "/opt/orx/BIN/../UNITS".
void TestPathHelpers::expandPathMacros_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("expected");
    QTest::newRow("sys, DOS separators") << "SYS:..\\UNITS" << "/opt/orx/BIN/../UNITS";
    QTest::newRow("src, mixed case") << "Src:Inc" << "/home/me/Proj/Inc";
    QTest::newRow("every occurrence") << "sys:a sys:b src:c" << "/opt/orx/BIN/a /opt/orx/BIN/b /home/me/Proj/c";
    QTest::newRow("letter case of names kept") << "/Opt/MyUnits" << "/Opt/MyUnits";
    QTest::newRow("no macro") << "" << "";
}

void TestPathHelpers::expandPathMacros()
{
    QFETCH(QString, entry);
    QFETCH(QString, expected);
    QCOMPARE(ExpandPathMacros(entry, QStringLiteral("/opt/orx/BIN/"), QStringLiteral("/home/me/Proj/")), expected);
}

// Entries split at ';', and empty entries are kept. An empty list therefore yields one empty
// entry, and a trailing ';' adds one.
void TestPathHelpers::splitPathList_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("two") << "a;b" << QStringList{"a", "b"};
    QTest::newRow("trailing separator adds current directory") << "a;b;" << QStringList{"a", "b", ""};
    QTest::newRow("empty list") << "" << QStringList{""};
    QTest::newRow("empty middle") << "a;;b" << QStringList{"a", "", "b"};
    QTest::newRow("macros expanded") << "sys:..\\Units;src:" << QStringList{"/s/../Units", "/p/"};
}

void TestPathHelpers::splitPathList()
{
    QFETCH(QString, list);
    QFETCH(QStringList, expected);
    QCOMPARE(SplitPathList(list, QStringLiteral("/s/"), QStringLiteral("/p/")), expected);
}

// The path as given comes first, then its file name joined to each search entry in order; an empty
// entry yields the bare name. For "/w/a.pas" with "/u;src:", this gives "/w/a.pas", "/u/a.pas",
// "/p/a.pas".
void TestPathHelpers::lookUpCandidates_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("searchList");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("own folder first") << "/w/a.pas" << "/u;src:" << QStringList{"/w/a.pas", "/u/a.pas", "/p/a.pas"};
    QTest::newRow("root folder") << "/a.pas" << "" << QStringList{"/a.pas", "a.pas"};
    QTest::newRow("bare name: current directory") << "a.pas" << "sys:" << QStringList{"a.pas", "/s/a.pas"};
    QTest::newRow("empty entry is the current directory") << "/w/a.pas" << "/u;" << QStringList{"/w/a.pas", "/u/a.pas", "a.pas"};
}

void TestPathHelpers::lookUpCandidates()
{
    QFETCH(QString, path);
    QFETCH(QString, searchList);
    QFETCH(QStringList, expected);
    QCOMPARE(LookUpCandidates(path, searchList, QStringLiteral("/s/"), QStringLiteral("/p/")), expected);
}

void TestPathHelpers::sameFileNameIgnoringCase_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("expected");
    QTest::newRow("ASCII letters") << "/w/Prog.PAS" << "/W/prog.pas" << true;
    QTest::newRow("different") << "/w/a.pas" << "/w/b.pas" << false;
    QTest::newRow("prefix") << "/w/a.pas" << "/w/a.pa" << false;
    QTest::newRow("non-ASCII compared exactly") << QString::fromUtf8("/w/\u00e9.pas") << QString::fromUtf8("/w/\u00c9.pas")
                                                << false;
    QTest::newRow("both empty") << "" << "" << true;
}

void TestPathHelpers::sameFileNameIgnoringCase()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, expected);
    QCOMPARE(SameFileNameIgnoringCase(a, b), expected);
    // Checking both argument orders shows the comparison does not depend on which name comes
    // first.
    QCOMPARE(SameFileNameIgnoringCase(b, a), expected);
}

// 1980-01-01 00:00:00 packs to date word 0x0021 (day 1 in bits 0-4, month 1 in bits 5-8, year
// offset 0) over a zero time word. Seconds are stored halved, so 59 becomes 29. Years outside
// 1980..2107 are clamped while month and day are kept, and an invalid time gives 0.
void TestPathHelpers::dosDateTimeOf_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<quint32>("expected");
    QTest::newRow("epoch") << QDateTime(QDate(1980, 1, 1), QTime(0, 0, 0)) << 0x00210000u;
    QTest::newRow("odd second halved") << QDateTime(QDate(2024, 3, 15), QTime(13, 45, 59)) << 0x586F6DBDu;
    QTest::newRow("last representable") << QDateTime(QDate(2107, 12, 31), QTime(23, 59, 58)) << 0xFF9FBF7Du;
    QTest::newRow("year before 1980 clamped") << QDateTime(QDate(1979, 6, 15), QTime(12, 0, 0)) << 0x00CF6000u;
    QTest::newRow("year after 2107 clamped") << QDateTime(QDate(2150, 1, 1), QTime(0, 0, 0)) << 0xFE210000u;
    QTest::newRow("invalid") << QDateTime() << 0u;
}

void TestPathHelpers::dosDateTimeOf()
{
    QFETCH(QDateTime, time);
    QFETCH(quint32, expected);
    QCOMPARE(DosDateTimeOf(time), expected);
}

void TestPathHelpers::fileDateOfWritableFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("prog.pas"));
    WriteFile(path, "begin end.");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file is opened because setFileTime works only on an open file.
    QVERIFY(file.setFileTime(QDateTime(QDate(2021, 7, 4), QTime(10, 20, 30)), QFileDevice::FileModificationTime));
    file.close();

    // 0x52E4528F packs 2021-07-04 10:20:30 as in dosDateTimeOf, with the 30 seconds stored as 15.
    QCOMPARE(FileDateOf(path), 0x52E4528Fu);
    // Probing for write access must not touch the file.
    QCOMPARE(ReadFile(path), QByteArray("begin end."));
    // A second call returns the same value, so the first call left the modification time alone.
    QCOMPARE(FileDateOf(path), 0x52E4528Fu);
}

void TestPathHelpers::fileDateOfUnusablePath_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty path") << "";
    QTest::newRow("missing file") << "missing.pas";
    QTest::newRow("folder") << ".";
}

void TestPathHelpers::fileDateOfUnusablePath()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // An empty name is passed as it is; dir.filePath would have turned it into the temporary
    // folder itself.
    const QString path = name.isEmpty() ? name : dir.filePath(name);
    QCOMPARE(FileDateOf(path), 0u);
    QVERIFY(QDir(dir.path()).isEmpty()); // nothing was created
}

void TestPathHelpers::fileDateOfReadOnlyFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("locked.pas"));
    WriteFile(path, "x");
    // Only read permissions remain, so the file cannot be written, and FileDateOf returns 0 even
    // though the file exists.
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));

    QCOMPARE(FileDateOf(path), 0u);
    QCOMPARE(ReadFile(path), QByteArray("x"));
}

// Blanks are ignored when matching, so MYPROJECTS finds "My Projects". An exact spelling wins over
// a folder that differs only in case. Parts after a missing folder or after a file stay as
// written, ".." is walked, and a doubled separator collapses.
void TestPathHelpers::resolvePathIgnoringCase_data()
{
    // Paths below a temporary folder that holds "My Projects/Prog.pas",
    // "My Projects/Out" and "My Projects/OUT".
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("exists as written") << "My Projects/Prog.pas" << "My Projects/Prog.pas";
    QTest::newRow("capitals without blanks") << "MYPROJECTS/PROG.PAS" << "My Projects/Prog.pas";
    QTest::newRow("trailing separator kept") << "myprojects/out/" << "My Projects/OUT/";
    QTest::newRow("exact spelling wins") << "MYPROJECTS/Out/" << "My Projects/Out/";
    QTest::newRow("missing tail kept as written") << "MYPROJECTS/NEW/PROG.PAS" << "My Projects/NEW/PROG.PAS";
    QTest::newRow("nothing after a file") << "MYPROJECTS/PROG.PAS/X" << "My Projects/Prog.pas/X";
    QTest::newRow("dot-dot walked") << "MYPROJECTS/OUT/../PROG.PAS" << "My Projects/OUT/../Prog.pas";
    QTest::newRow("doubled separator") << "MYPROJECTS//PROG.PAS" << "My Projects/Prog.pas";
    QTest::newRow("blank in the path") << "MY PROJECTS/PROG.PAS" << "My Projects/Prog.pas";
    QTest::newRow("nothing matches") << "NOWHERE/PROG.PAS" << "NOWHERE/PROG.PAS";
}

void TestPathHelpers::resolvePathIgnoringCase()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir root(dir.path());
    QVERIFY(root.mkpath(QStringLiteral("My Projects/Out")));
    QVERIFY(root.mkpath(QStringLiteral("My Projects/OUT")));
    WriteFile(root.filePath(QStringLiteral("My Projects/Prog.pas")), "begin end.");

    // Both sides go through root.filePath, so the helper sees an absolute path and the expected
    // value carries the same prefix.
    QCOMPARE(ResolvePathIgnoringCase(root.filePath(path)), root.filePath(expected));

    // A relative path is resolved against the current directory and stays
    // relative.
    const QString saved = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const QString relative = ResolvePathIgnoringCase(path);
    // The saved directory is restored before the comparison, so a wrong result does not leave
    // later code running in the temporary folder.
    QVERIFY(QDir::setCurrent(saved));
    QCOMPARE(relative, expected);
}

// QTEST_GUILESS_MAIN runs these slots on a QCoreApplication.
QTEST_GUILESS_MAIN(TestPathHelpers)
#include "tst_pathhelpers.moc"
