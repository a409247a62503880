// The rules of the build settings dialogs: size boxes, storing the compiler
// options, conditional defines, directories, the output folder, and the
// reason a configuration file could not be written.

#include <QTemporaryDir>
#include <QTest>

#include "TestFiles.h"
#include "buildrun/BuildSettings.h"
#include "settings/ConfigFile.h"
#include "settings/EnvironmentSettings.h"

class TestBuildSettings : public QObject {
    Q_OBJECT

private slots:
    void sizeBoxes_data();
    void sizeBoxes();
    void compilerOptionsRoundTrip();
    void confirmingSetsMsDosTarget();
    void unitOptionsAddedOnceAndRemoved_data();
    void unitOptionsAddedOnceAndRemoved();
    void badSizeNeverStored();
    void defines_data();
    void defines();
    void definesShownAsStoredAfterReadBack();
    void directories();
    void outPath();
    void writeFailureNamesFileAndReason();
};

void TestBuildSettings::sizeBoxes_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    // The obj box starts at 100000: one below is refused and the minimum itself is accepted.
    QTest::newRow("obj below minimum") << int(sbObj) << "99999" << false;
    QTest::newRow("obj at minimum") << int(sbObj) << "100000" << true;
    QTest::newRow("exe below minimum") << int(sbExe) << "5" << false;
    // A $ prefix reads hexadecimal: $186A0 is 100000, which clears the minimum.
    QTest::newRow("exe hexadecimal") << int(sbExe) << "$186A0" << true;
    // Blanks around the number are ignored, and the untrimmed text is what stays in the box.
    QTest::newRow("exe blanks around") << int(sbExe) << " 200000 " << true;
    QTest::newRow("exe not a number") << int(sbExe) << "4M" << false;
    QTest::newRow("exe empty") << int(sbExe) << "" << false;
    // 2147483648 is one past the largest signed 32-bit value, so it is refused even though it is
    // large enough.
    QTest::newRow("exe beyond 32 bits") << int(sbExe) << "2147483648" << false;
    QTest::newRow("stack below minimum") << int(sbStack) << "1023" << false;
    QTest::newRow("stack at minimum") << int(sbStack) << "1024" << true;
    // The stack box accepts 1024 to 1073741824 inclusive. The res box shares that upper limit but
    // accepts as little as 10.
    QTest::newRow("stack at maximum") << int(sbStack) << "1073741824" << true;
    QTest::newRow("stack above maximum") << int(sbStack) << "1073741825" << false;
    QTest::newRow("res above maximum") << int(sbRes) << "1073741825" << false;
    QTest::newRow("res small") << int(sbRes) << "10" << true;
}

void TestBuildSettings::sizeBoxes()
{
    QFETCH(int, box);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    const TSizeBox sizeBox = TSizeBox(box);
    QCOMPARE(SizeBoxValue(sizeBox, text).has_value(), accepted);
    // Leaving the box keeps an accepted text, else the value comes back.
    QCOMPARE(SizeBoxTextOnExit(sizeBox, text, 777), accepted ? text : QString("777"));
    const QString problem = SizeBoxProblem(sizeBox, text);
    QCOMPARE(problem.isEmpty(), accepted);
    if (!accepted)
        QVERIFY2(problem.startsWith(QString::fromLatin1(SizeBoxes[size_t(box)].Label).chopped(1) + ": \"" + text + "\""),
                 qPrintable(problem));
}

void TestBuildSettings::compilerOptionsRoundTrip()
{
    TCFGInfo config;
    config.Stack = 65536;
    config.Switches[swB] = true;
    config.Switches[swR] = true;
    TCompilerOptionsState state = CompilerOptionsOf(config);
    // A stored size shows in its box as plain decimal text.
    QCOMPARE(state.Sizes[sbStack], QString("65536"));
    // Complete Boolean evaluation shows and stores like every other switch.
    QVERIFY(state.Switches[swB]);
    state.Switches[swB] = false;
    state.Switches[swQ] = true;
    state.Sizes[sbObj] = "100000";
    state.SaveCfg = true;
    // Switches set in the dialog state are stored, and R, left alone, stays on. The obj text is
    // parsed to 100000, and the unchanged stack keeps 65536.
    StoreCompilerOptions(state, tkMSDOS, config);
    QVERIFY(!config.Switches[swB]);
    QVERIFY(config.Switches[swQ]);
    QVERIFY(config.Switches[swR]);
    QCOMPARE(config.ObjMax, 100000);
    QCOMPARE(config.Stack, 65536);
    QVERIFY(config.SaveCfg);
    // Reading the stored config back gives exactly the state that was stored, so the round trip
    // loses nothing.
    QCOMPARE(CompilerOptionsOf(config), state);
}

void TestBuildSettings::confirmingSetsMsDosTarget()
{
    TCFGInfo config;
    config.Target = tkWin32GUI;
    config.Stub = "STUBW32.EXE";
    // With tkWin32GUI passed, storing sets the target to MS-DOS and replaces the stub with
    // PMWSTUB.EXE.
    StoreCompilerOptions(CompilerOptionsOf(config), tkWin32GUI, config);
    QCOMPARE(config.Target, int(tkMSDOS));
    QCOMPARE(config.Stub, QString("PMWSTUB.EXE"));

    // Under MS-DOS already, a stub of the user's own stays.
    config.Stub = "MYSTUB.EXE";
    // With tkMSDOS passed, storing leaves the config's stub alone.
    StoreCompilerOptions(CompilerOptionsOf(config), tkMSDOS, config);
    QCOMPARE(config.Stub, QString("MYSTUB.EXE"));
}

void TestBuildSettings::unitOptionsAddedOnceAndRemoved_data()
{
    QTest::addColumn<bool>("sorted");
    QTest::newRow("list as read from a file") << true;
    QTest::newRow("list in insertion order") << false;
}

void TestBuildSettings::unitOptionsAddedOnceAndRemoved()
{
    QFETCH(bool, sorted);
    TCFGInfo config;
    config.Units.Add("use16");
    config.Units.Add("CRT");
    // use16 and USE16 differ only in case, and the state reads either one as Use16.
    config.Units.Add("USE16");
    if (sorted)
        config.Units.SetSorted();
    TCompilerOptionsState state = CompilerOptionsOf(config);
    QVERIFY(state.Use16);
    QVERIFY(!state.Use32);

    state.Use16 = false;
    // Clearing Use16 removes every case variant of the unit, whether the list is sorted or not,
    // leaving only CRT.
    StoreCompilerOptions(state, tkMSDOS, config);
    QCOMPARE(config.Units.Items(), QStringList{"CRT"});

    state.Use16 = true;
    state.Use32 = true;
    StoreCompilerOptions(state, tkMSDOS, config);
    // Storing twice adds USE16 and USE32 once each, so the list holds three entries, not five.
    StoreCompilerOptions(state, tkMSDOS, config);
    QCOMPARE(config.Units.Count(), 3);
    QVERIFY(config.Units.Contains("USE16") && config.Units.Contains("USE32"));
}

void TestBuildSettings::badSizeNeverStored()
{
    TCFGInfo config;
    TCompilerOptionsState state = CompilerOptionsOf(config);
    // The exe text is not a number and the stack value 100 is below 1024. Both are dropped and
    // their defaults stay, while the valid obj size is still stored.
    state.Sizes[sbExe] = "12x";
    state.Sizes[sbStack] = "100";
    state.Sizes[sbObj] = "200000";
    StoreCompilerOptions(state, tkMSDOS, config);
    QCOMPARE(config.ExeMax, DefaultExeMax);
    QCOMPARE(config.Stack, DefaultStackSize);
    QCOMPARE(config.ObjMax, 200000);
}

void TestBuildSettings::defines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("refused"); // the name the dialog refuses the text for
    QTest::newRow("two names") << "a;b" << QStringList{"A", "B"} << "";
    // Anything other than the letters A to Z, digits and underscore separates names, so x-1 splits
    // into X and 1. The 1 is stored, yet the dialog refuses the text because that name starts with
    // a digit.
    QTest::newRow("any separator") << "debug; Trace,x-1" << QStringList{"DEBUG", "TRACE", "X", "1"} << "1";
    QTest::newRow("underscores and digits") << "_my_def2 " << QStringList{"_MY_DEF2"} << "";
    // Names that start with a digit are stored anyway. The problem names the first such name,
    // 2FAST, not 9.
    QTest::newRow("digit first") << "ok;2fast;9" << QStringList{"OK", "2FAST", "9"} << "2FAST";
    QTest::newRow("only separators") << " ;; , " << QStringList{} << "";
    QTest::newRow("empty") << "" << QStringList{} << "";
    // é is not in A to Z, so it separates like punctuation: cafés gives CAF and S, and nothing is
    // refused.
    QTest::newRow("letters outside A to Z separate") << QString::fromUtf8("caf\u00e9s") << QStringList{"CAF", "S"} << "";
}

void TestBuildSettings::defines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    QFETCH(QString, refused);
    TConfigList defines;
    // OLD is not kept, so the list afterwards holds only the parsed names, all in upper case.
    defines.Add("OLD");
    ParseDefines(text, defines);
    QCOMPARE(defines.Items(), names);
    const QString problem = DefinesProblem(text);
    QCOMPARE(problem.isEmpty(), refused.isEmpty());
    QVERIFY2(refused.isEmpty() || problem.startsWith("Conditional defines: \"" + refused + "\" is not a name"),
             qPrintable(problem));
}

void TestBuildSettings::definesShownAsStoredAfterReadBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.cfg");
    TCFGInfo config;
    config.SaveCfg = true;
    TDirectoriesState state = DirectoriesOf(config, EnvironmentSettings);
    state.Defines = "b;a";
    // The typed text is parsed into the config's defines on storing.
    StoreDirectories(state, config, EnvironmentSettings);
    QVERIFY(WriteConfigFile(path, config));
    // The defines are written as DEF lines in the order typed, B before A, each ending in CRLF.
    QVERIFY(ReadFile(path).contains("DEF B\r\nDEF A\r\n"));
    TCFGInfo readBack;
    QVERIFY(ReadConfigFile(path, readBack));
    // The list read from a file is sorted.
    QCOMPARE(DirectoriesOf(readBack, EnvironmentSettings).Defines, QString("A;B"));
}

void TestBuildSettings::directories()
{
    TEnvironmentSettings settings;
    settings.RootDir = "/opt/orx";
    settings.Compiler = "ORXPC.IDE";
    TCFGInfo config;
    config.Target = tkOS2Con;
    config.Stub = "MINE.EXE";
    // The stub shown is the OS/2 target's own, STUBOS2.EXE, not MINE.EXE from the config.
    TDirectoriesState state = DirectoriesOf(config, settings);
    // Only the MS-DOS target has a stub of the user's choice.
    QVERIFY(!state.StubEnabled);
    QCOMPARE(state.Stub, QString("STUBOS2.EXE"));
    QCOMPARE(state.RootDir, QString("/opt/orx"));

    state.RootDir = "/usr/local/orx";
    state.Compiler = "OTHER.IDE";
    state.SrcPath = "";
    state.ObjPath = "/u";
    state.ObjImpPath = " /o ";
    // Root and compiler go into the environment settings. The paths go into the config exactly as
    // typed, blanks around /o kept, and the stub becomes the target's.
    StoreDirectories(state, config, settings);
    QCOMPARE(settings.RootDir, QString("/usr/local/orx"));
    QCOMPARE(settings.Compiler, QString("OTHER.IDE"));
    QCOMPARE(config.Stub, QString("STUBOS2.EXE"));
    QCOMPARE(config.SrcPath, QString());
    QCOMPARE(config.ObjPath, QString("/u"));
    QCOMPARE(config.ObjImpPath, QString(" /o "));
}

void TestBuildSettings::outPath()
{
    TCFGInfo config;
    config.OutPath = "/out/";
    // With the flag set, the text is ignored and OutPath is cleared. Without the flag, the text is
    // stored, and an empty text clears it as well.
    StoreOutPath(true, "/elsewhere", config);
    QCOMPARE(config.OutPath, QString());
    StoreOutPath(false, "/elsewhere", config);
    QCOMPARE(config.OutPath, QString("/elsewhere"));
    StoreOutPath(false, "", config);
    QCOMPARE(config.OutPath, QString());
}

void TestBuildSettings::writeFailureNamesFileAndReason()
{
    QTemporaryDir dir;
    // The missing folder is never created, so writing into it has to fail.
    const QString path = dir.filePath("missing/p.cfg");
    TCFGInfo config;
    QString error = "stale";
    // Nothing to write is no failure.
    QVERIFY(!WriteConfigFile(path, config, &error));
    QCOMPARE(error, QString());
    config.SaveCfg = true;
    QVERIFY(!WriteConfigFile(path, config, &error));
    // The message holds the path plus more than 20 further characters, so a reason follows the
    // file name.
    QVERIFY2(error.contains(path) && error.size() > path.size() + 20, qPrintable(error));
    QVERIFY(WriteConfigFile(dir.filePath("p.cfg"), config, &error));
}

QTEST_GUILESS_MAIN(TestBuildSettings)
#include "tst_buildsettings.moc"
