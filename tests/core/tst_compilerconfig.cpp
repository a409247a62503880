/*
 * Tests the compiler configuration. ReadConfigFile turns keyword lines into a TCFGInfo record, and
 * WriteConfigFile writes one back when SaveCfg is on; SetConfigDefaults, TConfigList, the
 * file-name helpers and LoadGlobalConfig are checked too. Data rows carry TChange functions: one
 * prepares the record before a read, the other says how the expected record differs from a common
 * base, so a row spells out only what its file changes. init gives each test function, and each
 * data row of one, a new temporary folder, so no files carry over. loadGlobalConfig sets the
 * shared EnvironmentSettings and leaves them set.
 */
#include "settings/CompilerConfig.h"
#include "settings/ConfigFile.h"
#include "settings/EnvironmentSettings.h"

#include <cstdint>
#include <functional>
#include <memory>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "TestFiles.h"

// A change made to a record: the state before a read, or what a case expects.
using TChange = std::function<void(TCFGInfo&)>;
Q_DECLARE_METATYPE(TChange)

namespace {

// Used where a file must leave every field at the base value, or where nothing is prepared before
// the read.
const TChange NoChange = [](TCFGInfo&) {};

// What the writer makes of a new record: the file the installation ships.
const QByteArray DefaultFile = "STUB PMWSTUB.EXE\r\n"
                               "SRCPATH SRC:;SYS:..\\UNITS\r\n"
                               "STACK 131072\r\n"
                               "OBJMAX 8388608\r\n"
                               "RESMAX 4194304\r\n"
                               "EXEMAX 4194304\r\n"
                               "OBJPATH SRC:;SYS:..\\UNITS\r\n"
                               "OBJIMPPATH SRC:;SYS:..\\UNITS\r\n"
                               "A+\r\nB-\r\nW+\r\nXW-\r\nR-\r\nQ-\r\nI+\r\nT-\r\nX+\r\nV+\r\nP+\r\n"
                               "CC+\r\nAC-\r\nOA-\r\nOPTREG+\r\nOPTFRM+\r\nLOGO+\r\nMMX+\r\nAMD+\r\n"
                               "TPO+\r\nPROC:BASED-\r\n";

// Entries are added while the list is still unsorted, which keeps duplicates, and only then is
// sorted mode switched on. This matches records whose first read filled their lists before sorting
// them.
TConfigList SortedList(const QStringList& entries)
{
    TConfigList list;
    for (const QString& entry : entries)
        list.Add(entry);
    list.SetSorted();
    return list;
}

// A record that has been read before: its lists are in sorted mode.
void ReadBefore(TCFGInfo& config)
{
    // One USES line is enough to put both lists into sorted mode. Later reads and
    // SetConfigDefaults both discard the EARLIER entry, as their expectations show.
    ReadConfigBytes("USES EARLIER\r", config);
}

} // namespace

class TestCompilerConfig : public QObject {
    Q_OBJECT

private slots:
    void init();

    void readConfigFile_data();
    void readConfigFile();
    void unreadableFile_data();
    void unreadableFile();
    void setConfigDefaults();
    void configList();
    void defaultFileBytes();
    void roundTrip_data();
    void roundTrip();
    void saveCfgOffWritesNothing();
    void failingWriteKeepsOldFile();
    void configFileName_data();
    void configFileName();
    void loadGlobalConfig();

private:
    // Resolves a path inside the current folder; it is valid only after init has made dir_.
    QString FilePath(const char* name) const { return dir_->filePath(QString::fromLatin1(name)); }

    std::unique_ptr<QTemporaryDir> dir_;
};

void TestCompilerConfig::init()
{
    // Replacing the pointer deletes the previous temporary folder and its files.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TestCompilerConfig::readConfigFile_data()
{
    QTest::addColumn<TChange>("before");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<TChange>("expected");

    // Keywords match in any letter case.
    QTest::newRow("keyword in lower case") << NoChange << QByteArray("stack 1000\r\n")
                                           << TChange([](TCFGInfo& c) { c.Stack = 1000; });
    // Hexadecimal may be written as 0x, $ or X, after an optional sign: 0x10000 is 65536, $10 is
    // 16, -X1f is -31, +20 is 20.
    QTest::newRow("hexadecimal forms and signs")
        << NoChange << QByteArray("STACK 0x10000\r\nOBJMAX $10\r\nRESMAX -X1f\r\nEXEMAX +20\r\n")
        << TChange([](TCFGInfo& c) {
               c.Stack = 65536;
               c.ObjMax = 16;
               c.ResMax = -31;
               c.ExeMax = 20;
           });
    // Values must fit a signed 32-bit int: -$80000000 is INT32_MIN and 2147483647 is INT32_MAX.
    QTest::newRow("32-bit limits") << NoChange << QByteArray("STACK -$80000000\r\nOBJMAX 2147483647\r\n")
                                   << TChange([](TCFGInfo& c) {
                                          c.Stack = INT32_MIN;
                                          c.ObjMax = INT32_MAX;
                                      });
    // 2147483648 and $80000000 are one past INT32_MAX and are refused, like 64K, a bare 0X or $,
    // and 1-2. A refused line leaves its field unchanged.
    QTest::newRow("values that are not whole numbers")
        << NoChange
        << QByteArray("STACK 64K\r\nOBJMAX 0X\r\nRESMAX $\r\nEXEMAX 2147483648\r\nSTACK 1-2\r\nOBJMAX $80000000\r\n")
        << NoChange;
    // Blanks inside a number are dropped too, so "65 536" reads as 65536.
    QTest::newRow("blanks dropped everywhere") << NoChange << QByteArray("  stack   65 536\r\n")
                                               << TChange([](TCFGInfo& c) { c.Stack = 65536; });
    // Folders and files may have blanks in their names.
    QTest::newRow("blanks inside paths kept, around them dropped")
        << NoChange << QByteArray("SRCPATH   c:\\My src;/x/lib dir/u  \r\nSTUB  my stub.exe \r\nOUTPATH /out dir/\r\n")
        << TChange([](TCFGInfo& c) {
               // For paths and the stub, only blanks at either end are removed.
               c.SrcPath = QStringLiteral("c:\\My src;/x/lib dir/u");
               c.Stub = QStringLiteral("my stub.exe");
               c.OutPath = QStringLiteral("/out dir/");
           });
    // A switch needs its sign right after the letters; with a blank in between, A and B keep their
    // base values.
    QTest::newRow("sign after a blank is a value") << NoChange << QByteArray("B +\r\nA -\r\n") << NoChange;
    // Only a blank ends the keyword. With a tab, "STACK\t1000" is one unknown word and the line is
    // skipped.
    QTest::newRow("tab belongs to the keyword") << NoChange << QByteArray("STACK\t1000\r\n") << NoChange;
    // Files written on Linux by hand or by other tools end their lines in LF.
    QTest::newRow("LF, CR and CR LF line ends")
        << NoChange << QByteArray("SRCPATH a\nSTACK 5\nA-\rOBJMAX 2\r\n\nRESMAX 3\rEXEMAX 4")
        << TChange([](TCFGInfo& c) {
               // Lone CR, lone LF and CR LF each end a line. Empty lines are ignored, and the last
               // line needs no ending.
               c.SrcPath = QStringLiteral("a");
               c.Stack = 5;
               c.Switches[swA] = false;
               c.ObjMax = 2;
               c.ResMax = 3;
               c.ExeMax = 4;
           });
    // Nothing after the Ctrl+Z byte is read.
    QTest::newRow("Ctrl+Z ends the file") << NoChange << QByteArray("STACK 1000\r\n\x1aSTACK 2000\r\n")
                                          << TChange([](TCFGInfo& c) { c.Stack = 1000; });
    QTest::newRow("unknown lines are skipped") << NoChange << QByteArray("; comment\r\nHELLO world\r\nSTACK 7\r\n")
                                               << TChange([](TCFGInfo& c) { c.Stack = 7; });
    // OPT- must clear OPTREG, while OPTFRM ends on because OPTFRM+ follows. Text after "A-" is
    // ignored, and a bare OPT changes nothing.
    QTest::newRow("switches, OPT- then OPTFRM+")
        << NoChange << QByteArray("OPT-\r\nOPTFRM+\r\nxw+\r\nPROC:BASED+\r\nA- trailing\r\nX-\r\nOPT\r\n")
        << TChange([](TCFGInfo& c) {
               c.Switches[swOPTREG] = false;
               c.Switches[swXW] = true;
               c.Switches[swPROCBASED] = true;
               c.Switches[swA] = false;
               c.Switches[swX] = false;
           });
    // An empty file, or one that ends at once, reads successfully but leaves the stub empty. A
    // file with lines gets PMWSTUB.EXE, the base stub.
    QTest::newRow("empty file leaves the stub empty") << NoChange << QByteArray("")
                                                      << TChange([](TCFGInfo& c) { c.Stub.clear(); });
    QTest::newRow("file of only Ctrl+Z") << NoChange << QByteArray("\x1aSTUB X.EXE\r\n")
                                         << TChange([](TCFGInfo& c) { c.Stub.clear(); });
    QTest::newRow("no STUB line gives the MS-DOS stub") << NoChange << QByteArray("\r\n") << NoChange;
    // A STUB line with no value brings back PMWSTUB.EXE instead of keeping A.EXE, and a STUB line
    // with a value replaces any earlier one.
    QTest::newRow("STUB alone gives the MS-DOS stub") << NoChange << QByteArray("STUB A.EXE\r\nSTUB\r\n") << NoChange;
    QTest::newRow("a later STUB line wins") << NoChange << QByteArray("STUB A.EXE\r\nSTUB b.exe\r\n")
                                            << TChange([](TCFGInfo& c) { c.Stub = QStringLiteral("b.exe"); });
    // SRCPATH without a value empties the path instead of keeping the base value. USES and DEF
    // without a value each add one empty entry, and the blank after DEF is dropped.
    QTest::newRow("empty values are stored")
        << NoChange << QByteArray("SRCPATH\r\nOUTPATH\r\nUSES\r\nDEF \r\n")
        << TChange([](TCFGInfo& c) {
               c.SrcPath.clear();
               c.Units = SortedList({QString()});
               c.Defines = SortedList({QString()});
           });
    // On a record never read before, the lists are unsorted while filling, so entries equal but
    // for letter case are both kept. The expectations pass through SortedList to match.
    QTest::newRow("first read keeps equal entries, then sorts")
        << NoChange << QByteArray("USES crt\r\nUSES CRT\r\nDEF b\r\nDEF a\r\nDEF B\r\n")
        << TChange([](TCFGInfo& c) {
               c.Units = SortedList({QStringLiteral("crt"), QStringLiteral("CRT")});
               c.Defines = SortedList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("B")});
           });
    // Once ReadBefore has put the lists into sorted mode, an entry equal but for case to one
    // already held is dropped, and the first one stays. EARLIER from the earlier read is gone too.
    QTest::newRow("later read drops equal entries")
        << TChange(ReadBefore) << QByteArray("USES crt\r\nUSES CRT\r\nDEF b\r\nDEF a\r\nDEF B\r\n")
        << TChange([](TCFGInfo& c) {
               c.Units = SortedList({QStringLiteral("crt")});
               c.Defines = SortedList({QStringLiteral("a"), QStringLiteral("b")});
           });
    // The read resets SaveCfg, Target, the stub and every switch except XW, which keeps its value
    // from before.
    QTest::newRow("XW kept from before, the rest reset")
        << TChange([](TCFGInfo& c) {
               c.Switches[swXW] = true;
               c.Switches[swB] = true;
               c.SaveCfg = true;
               c.Target = tkWin32Con;
               c.Stub = QStringLiteral("STUBW32.EXE");
           })
        << QByteArray("A-\r\n") << TChange([](TCFGInfo& c) { c.Switches[swA] = false; });
    // A UTF-8 byte-order mark at the start is skipped, so the first keyword is still found.
    QTest::newRow("byte-order mark skipped") << NoChange << QByteArray("\xEF\xBB\xBFSTACK 9\r\n")
                                             << TChange([](TCFGInfo& c) { c.Stack = 9; });
    // A file that is not valid UTF-8 is decoded entirely as Windows-1252. Even the 0xC3 0xA9 pair,
    // valid UTF-8 by itself, becomes two characters.
    QTest::newRow("Windows-1252 when not UTF-8")
        << NoChange << QByteArray("OUTPATH /caf\xE9/\r\nUSES \xC3\xA9t\xE9\r\n")
        << TChange([](TCFGInfo& c) {
               c.OutPath = QStringLiteral("/caf\u00e9/");
               c.Units = SortedList({QStringLiteral("\u00c3\u00a9t\u00e9")});
           });
}

void TestCompilerConfig::readConfigFile()
{
    QFETCH(TChange, before);
    QFETCH(QByteArray, file);
    QFETCH(TChange, expected);

    const QString path = FilePath("prog.cfg");
    WriteFile(path, file);
    TCFGInfo config;
    before(config);
    // want copies the prepared record, so a value the read must keep, such as XW, carries into the
    // expectation.
    TCFGInfo want = config;

    QVERIFY(ReadConfigFile(path, config));

    // The defaults, the stub a read gives when no STUB line sets one, and sorted lists make up the
    // base that each row's change is applied to.
    SetConfigDefaults(want);
    want.Stub = QStringLiteral("PMWSTUB.EXE");
    want.Units.SetSorted();
    want.Defines.SetSorted();
    expected(want);
    // The lists are compared on their own first, so a failure prints their items; the == check
    // alone would not.
    QCOMPARE(config.Units.Items(), want.Units.Items());
    QCOMPARE(config.Defines.Items(), want.Defines.Items());
    QVERIFY(config == want);
}

void TestCompilerConfig::unreadableFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing") << "missing.cfg";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("no name") << "";
}

void TestCompilerConfig::unreadableFile()
{
    QFETCH(QString, name);
    // The folder is made again in every row, since init gives each row a new directory; the "a
    // folder" row needs it to exist.
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("folder")));
    TCFGInfo config;
    config.Stack = 1;
    config.Units.Add(QStringLiteral("CRT"));

    // An empty name is passed as it is rather than joined to the folder.
    QVERIFY(!ReadConfigFile(name.isEmpty() ? name : dir_->filePath(name), config));

    // The defaults, and the lists never went into sorted mode.
    QVERIFY(config == TCFGInfo{});
}

void TestCompilerConfig::setConfigDefaults()
{
    TCFGInfo config;
    // ReadBefore puts the lists into sorted mode, and every other field is moved away from its
    // default so each reset shows.
    ReadBefore(config);
    config.SaveCfg = true;
    config.Target = tkOS2DLL;
    config.Stack = config.ObjMax = config.ExeMax = config.ResMax = 1;
    config.SrcPath = config.ObjPath = config.ObjImpPath = config.OutPath = config.Stub = QStringLiteral("x");
    config.Switches.fill(true);
    config.Defines.Add(QStringLiteral("DEBUG"));

    SetConfigDefaults(config);

    // Only XW survives, and the lists are emptied but stay in sorted mode.
    TCFGInfo want;
    want.Switches[swXW] = true;
    want.Units.SetSorted();
    want.Defines.SetSorted();
    QVERIFY(config == want);
}

void TestCompilerConfig::configList()
{
    // In unsorted mode Contains and Remove ignore letter case, and entries keep the order they
    // were added in.
    TConfigList list;
    list.Add(QStringLiteral("USE16"));
    list.Add(QStringLiteral("Crt"));
    QVERIFY(list.Contains(QStringLiteral("use16")));
    list.Remove(QStringLiteral("use16"));
    QCOMPARE(list.Items(), QStringList{QStringLiteral("Crt")});

    // After SetSorted each Add goes in case-insensitive order, and an entry equal but for case is
    // refused, so CRT is not added beside Crt. Clear keeps the mode.
    list.SetSorted();
    list.Add(QStringLiteral("dos"));
    list.Add(QStringLiteral("Alpha"));
    list.Add(QStringLiteral("CRT"));
    QCOMPARE(list.Items(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Crt"), QStringLiteral("dos")}));
    list.Clear();
    QVERIFY(list.IsSorted());
}

void TestCompilerConfig::defaultFileBytes()
{
    // SaveCfg must be on for anything to be written. A new record gives exactly DefaultFile, so an
    // empty output path and empty lists write no lines.
    TCFGInfo config;
    config.SaveCfg = true;
    const QString path = FilePath("orxp.cfg");
    QVERIFY(WriteConfigFile(path, config));
    QCOMPARE(ReadFile(path), DefaultFile);
}

void TestCompilerConfig::roundTrip_data()
{
    QTest::addColumn<TChange>("written");
    QTest::addColumn<TChange>("comesBack");

    QTest::newRow("defaults") << NoChange << NoChange;
    // Negative and extreme numbers, paths with blanks, every switch flipped and lists with case
    // twins all survive; the first read keeps both debug and DEBUG. Only the output path changes,
    // gaining a trailing slash.
    QTest::newRow("every field")
        << TChange([](TCFGInfo& c) {
               c.Stack = -5;
               c.ObjMax = INT32_MAX;
               c.ExeMax = INT32_MIN;
               c.ResMax = 0;
               c.SrcPath = QStringLiteral("/Src/My Units;SYS:..\\UNITS");
               c.ObjPath = QStringLiteral("/x/lib dir/u");
               c.ObjImpPath = QStringLiteral("/imp");
               c.OutPath = QStringLiteral("/Out Dir");
               c.Stub = QStringLiteral("/my stubs/Mine.exe");
               for (bool& on : c.Switches)
                   on = !on;
               for (const char* unit : {"zeta", "Alpha", "USE16"})
                   c.Units.Add(QString::fromLatin1(unit));
               for (const char* symbol : {"debug", "DEBUG", "Beta"})
                   c.Defines.Add(QString::fromLatin1(symbol));
           })
        << TChange([](TCFGInfo& c) { c.OutPath = QStringLiteral("/Out Dir/"); });
    // Search paths emptied before writing read back empty rather than as the base paths.
    QTest::newRow("emptied search paths stay empty")
        << TChange([](TCFGInfo& c) { c.SrcPath = c.ObjPath = c.ObjImpPath = QString(); }) << NoChange;
    // CR, LF and Ctrl+Z are taken out of values, so none can end a line and start a new entry. The
    // stub keeps its blank, but the unit loses it, since blanks are dropped from such values on
    // reading, giving ADEFB.
    QTest::newRow("line breaks cannot start entries")
        << TChange([](TCFGInfo& c) {
               c.Stub = QStringLiteral("X\r\nSTACK 1");
               c.Units.Add(QStringLiteral("A\rDEF B\x1a"));
           })
        << TChange([](TCFGInfo& c) {
               c.Stub = QStringLiteral("XSTACK 1");
               c.Units = SortedList({QStringLiteral("ADEFB")});
           });

    // Each row writes a target and a stub and checks the stub read back; the target is not stored
    // in the file.
    const auto stubCase = [](int target, const char* stub, const char* back) {
        QTest::addRow("target %d, stub \"%s\"", target, stub)
            << TChange([=](TCFGInfo& c) {
                   c.Target = target;
                   c.Stub = QString::fromLatin1(stub);
               })
            << TChange([=](TCFGInfo& c) { c.Stub = QString::fromLatin1(back); });
    };
    // An empty stub comes back as PMWSTUB.EXE. So does STUBOS2.EXE for tkOS2PM and tkOS2Con, even
    // with folders before it, while the other pairs keep the stub as written.
    stubCase(tkMSDOS, "", "PMWSTUB.EXE");
    stubCase(tkMSDOS, "PMWSTUB.EXE", "PMWSTUB.EXE");
    stubCase(tkOS2PM, "STUBOS2.EXE", "PMWSTUB.EXE");
    stubCase(tkOS2Con, "/opt/stubs/STUBOS2.EXE", "PMWSTUB.EXE");
    stubCase(tkOS2FS, "stubos2.exe", "stubos2.exe");
    stubCase(tkWin32GUI, "PMWSTUB.EXE", "PMWSTUB.EXE");
    stubCase(tkWin32DLL, "MY.EXE", "MY.EXE");
}

void TestCompilerConfig::roundTrip()
{
    QFETCH(TChange, written);
    QFETCH(TChange, comesBack);

    TCFGInfo config;
    config.SaveCfg = true;
    // The record has SaveCfg on before written runs, so the write takes place unless a row turns
    // it off.
    written(config);
    const QString path = FilePath("prog.cfg");
    QVERIFY(WriteConfigFile(path, config));
    TCFGInfo back;
    QVERIFY(ReadConfigFile(path, back));

    // Target and SaveCfg are not in the file; the lists come back sorted.
    TCFGInfo want = config;
    want.SaveCfg = false;
    want.Target = tkMSDOS;
    want.Units.SetSorted();
    want.Defines.SetSorted();
    // comesBack adjusts only the fields the trip through the file changes.
    comesBack(want);
    // The stub and the lists are compared alone first, so a mismatch prints them.
    QCOMPARE(back.Stub, want.Stub);
    QCOMPARE(back.Units.Items(), want.Units.Items());
    QCOMPARE(back.Defines.Items(), want.Defines.Items());
    QVERIFY(back == want);
}

void TestCompilerConfig::saveCfgOffWritesNothing()
{
    TCFGInfo config;
    config.Stack = 1;
    const QString existing = FilePath("old.cfg");
    WriteFile(existing, "STACK 2\r\n");
    const QString missing = FilePath("new.cfg");

    // With SaveCfg off the write returns false both for an existing file and for a new name, and
    // touches neither.
    QVERIFY(!WriteConfigFile(existing, config));
    QVERIFY(!WriteConfigFile(missing, config));

    QCOMPARE(ReadFile(existing), QByteArray("STACK 2\r\n"));
    QVERIFY(!QFile::exists(missing));
}

void TestCompilerConfig::failingWriteKeepsOldFile()
{
    TCFGInfo config;
    config.SaveCfg = true;

    const QString inMissingFolder = FilePath("missing/prog.cfg");
    // A folder that does not exist makes the write fail and leaves no file.
    QVERIFY(!WriteConfigFile(inMissingFolder, config));
    QVERIFY(!QFile::exists(inMissingFolder));

    const QString readOnly = FilePath("locked.cfg");
    WriteFile(readOnly, "STACK 2\r\n");
    // The file is readable only; the write must fail, keep the old bytes and leave no other file
    // in the folder.
    QVERIFY(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    QVERIFY(!WriteConfigFile(readOnly, config));
    QCOMPARE(ReadFile(readOnly), QByteArray("STACK 2\r\n"));
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{QStringLiteral("locked.cfg")});
}

void TestCompilerConfig::configFileName_data()
{
    QTest::addColumn<QString>("primary");
    QTest::addColumn<QString>("expected");
    // ConfigFileName cuts the file name at its first dot, ignores dots in folders and adds ".cfg"
    // in lower case. An empty name gives an empty name.
    QTest::newRow("extension replaced") << "/src/PROG.PAS" << "/src/PROG.cfg";
    QTest::newRow("no extension") << "/src/PROG" << "/src/PROG.cfg";
    QTest::newRow("cut at the first dot") << "/src/A.B.PAS" << "/src/A.cfg";
    QTest::newRow("dot in the folder") << "/my.dir/PROG.PAS" << "/my.dir/PROG.cfg";
    QTest::newRow("no primary file") << "" << "";
}

void TestCompilerConfig::configFileName()
{
    QFETCH(QString, primary);
    QFETCH(QString, expected);
    QCOMPARE(ConfigFileName(primary), expected);
}

void TestCompilerConfig::loadGlobalConfig()
{
    // EnvironmentSettings is shared state, and these values stay set after the test.
    EnvironmentSettings.RootDir = dir_->path();
    // The global file is in BIN under the root whatever the compiler's folder.
    EnvironmentSettings.BinSubdir = QStringLiteral("/ELSEWHERE/");
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("BIN")));
    const QString global = FilePath("BIN/orxp.cfg");
    // GlobalConfigFileName adds "/BIN/orxp.cfg" to a root given without a trailing slash.
    QCOMPARE(GlobalConfigFileName(), global);
    WriteFile(global, "STACK 5\r\nUSES Crt\r\n");

    TCFGInfo config;
    config.SaveCfg = true;
    config.Target = tkOS2PM;
    // LoadGlobalConfig also resets SaveCfg and Target, and its read puts both lists into sorted
    // mode.
    LoadGlobalConfig(config);

    TCFGInfo want;
    want.Stack = 5;
    want.Units = SortedList({QStringLiteral("Crt")});
    want.Defines.SetSorted();
    QVERIFY(config == want);

    // Without a global file: the defaults, the lists keep their mode.
    QVERIFY(QFile::remove(global));
    // SaveCfg is set again to show the reset happens when the file is missing too.
    config.SaveCfg = true;
    LoadGlobalConfig(config);
    // Only Stack and Units differed from the defaults after the first load, so only these two are
    // reset in want.
    want.Stack = DefaultStackSize;
    want.Units.Clear();
    QVERIFY(config == want);
}

QTEST_GUILESS_MAIN(TestCompilerConfig)
#include "tst_compilerconfig.moc"
