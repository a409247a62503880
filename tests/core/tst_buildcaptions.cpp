// Titles and captions of the build commands, which commands a kind of
// primary file allows, the commands' states, and the primary-file choice.

#include <QTest>

#include "editor/HighlighterChoice.h"
#include "settings/EnvironmentSettings.h"
#include "buildrun/BuildCaptions.h"
#include "buildrun/PrimaryFileChoice.h"
#include "platform/ImageIndex.h"

class TestBuildCaptions : public QObject {
    Q_OBJECT

private slots:
    void titles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        // Only extensions of three or four letters are cut from the title. So hello.pas gives
        // hello and index.html gives index, while res.rc and main.c keep theirs.
        QTest::newRow("three letters") << "/w/hello.pas" << "hello";
        QTest::newRow("four letters") << "/w/index.html" << "index";
        QTest::newRow("two letters") << "/w/res.rc" << "res.rc";
        QTest::newRow("one letter") << "/w/main.c" << "main.c";
        QTest::newRow("no extension") << "/w/makefile" << "makefile";
        // Only a dot in the file's own name counts. The dot in the folder /w.old leaves prog
        // whole.
        QTest::newRow("dot in folder") << "/w.old/prog" << "prog";
        // A name that is nothing but a four-letter extension, .pas, leaves an empty title rather
        // than keeping the name.
        QTest::newRow("name of four") << "/w/.pas" << "";
    }
    void titles()
    {
        QFETCH(QString, file);
        QFETCH(QString, title);
        QCOMPARE(PrimaryFileTitle(file), title);
    }

    void captionsNameThePrimaryFile()
    {
        // The title is put into hints and captions as given, quoted in the captions. A Pascal kind
        // gets Execute wording with its accelerator, and an HTML kind gets Browse wording.
        const TBuildCaptions pas = BuildCaptionsFor("hello", fkPascal);
        QCOMPARE(pas.ExecuteHint, QString("Execute hello"));
        QCOMPARE(pas.ExecuteCaption, QString("&Execute \"hello\""));
        QCOMPARE(pas.CompileHint, QString("Compile hello"));
        QCOMPARE(pas.BuildCaption, QString("Build \"hello\""));
        const TBuildCaptions html = BuildCaptionsFor("index", fkHTML);
        QCOMPARE(html.ExecuteHint, QString("Browse index"));
        QCOMPARE(html.ExecuteCaption, QString("Browse \"index\""));
        QCOMPARE(html.MakeCaption, QString("Make \"index\""));
    }

    void kindsAllowCommands()
    {
        // Pascal allows Run, Compile and Execute, shown with the execute image. HTML allows only
        // Execute, shown with the browse image. Resource and other kinds allow neither, yet still
        // report the run image for Run.
        const TBuildCommandRules pas = BuildCommandRulesFor(fkPascal);
        QVERIFY(pas.RunAndCompile && pas.Execute);
        QCOMPARE(pas.ExecuteImage, int(imgExecute));
        const TBuildCommandRules html = BuildCommandRulesFor(fkHTML);
        QVERIFY(!html.RunAndCompile && html.Execute);
        QCOMPARE(html.ExecuteImage, int(imgBrowse));
        for (int kind : {int(fkResource), int(fkOther)}) {
            const TBuildCommandRules r = BuildCommandRulesFor(kind);
            QVERIFY(!r.RunAndCompile && !r.Execute);
            QCOMPARE(r.RunImage, int(imgRun));
        }
    }

    void fixedPrimaryFileKind_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("kind");
        // The kind follows the extension without regard to case, so .PAS is Pascal. Both .htm and
        // .html are HTML, and a C file or a name with no extension falls to Other.
        QTest::newRow("pascal") << "/w/a.PAS" << int(fkPascal);
        QTest::newRow("html") << "/w/index.htm" << int(fkHTML);
        QTest::newRow("rc") << "/w/res.rc" << int(fkResource);
        QTest::newRow("c is other") << "/w/main.c" << int(fkOther);
        QTest::newRow("none") << "/w/makefile" << int(fkOther);
    }
    void fixedPrimaryFileKind()
    {
        // Each row runs under the default environment settings, so no earlier test's settings
        // reach the name lookup.
        SetDefaultSettings();
        QFETCH(QString, file);
        QFETCH(int, kind);
        QCOMPARE(PrimaryFileKindOfName(file), kind);
    }

    // Each build command's state for the windows open, the primary file
    // being fixed and its kind; a caption column of "" means the plain one.
    void commandStates_data()
    {
        QTest::addColumn<int>("windows");
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("enabled"); // Execute Run Compile Make Build Parameters, as 0/1
        QTest::addColumn<QString>("compileCaption");
        QTest::addColumn<QString>("executeCaption");
        // A Pascal window enables all six commands, and an HTML window only Execute, captioned
        // Browse. A resource window enables none, yet its captions still name the file, extension
        // kept as the title rule gives.
        QTest::newRow("pascal window") << 1 << false << "/w/hello.pas" << "111111" << "Compile \"hello\""
                                       << "&Execute \"hello\"";
        QTest::newRow("html window") << 1 << false << "/w/index.html" << "100000" << "Compile \"index\""
                                     << "Browse \"index\"";
        QTest::newRow("resource window") << 1 << false << "/w/x.rc" << "000000" << "Compile \"x.rc\""
                                         << "&Execute \"x.rc\"";
        // With no window and no fixed file, the captions fall back to the plain words with no name
        // in quotes.
        QTest::newRow("no window") << 0 << false << "" << "000000" << "Compile" << "Execute";
        // A fixed file enables commands even with no window open. A fixed HTML file decides the
        // commands even while two other windows are open.
        QTest::newRow("no window, fixed file") << 0 << true << "/w/hello.pas" << "111111"
                                               << "Compile \"hello\"" << "&Execute \"hello\"";
        QTest::newRow("fixed html, windows open") << 2 << true << "/w/a.htm" << "100000" << "Compile \"a\""
                                                  << "Browse \"a\"";
    }
    void commandStates()
    {
        QFETCH(int, windows);
        QFETCH(bool, fixed);
        QFETCH(QString, file);
        QFETCH(QString, enabled);
        QFETCH(QString, compileCaption);
        QFETCH(QString, executeCaption);
        // The kind comes from the file's name, or is Other when there is no file, as in the
        // no-window row.
        const TBuildState state{windows, fixed, file, file.isEmpty() ? int(fkOther) : PrimaryFileKindOfName(file)};
        QString states;
        // One character is built per command, in the same order as the enabled column. For
        // example, "100000" means only Execute is enabled.
        for (TBuildCommandId id : {TBuildCommandId::Execute, TBuildCommandId::Run, TBuildCommandId::Compile,
                                   TBuildCommandId::Make, TBuildCommandId::Build, TBuildCommandId::Parameters})
            states += BuildCommandLook(id, state).Enabled ? u'1' : u'0';
        QCOMPARE(states, enabled);
        QCOMPARE(BuildCommandLook(TBuildCommandId::Compile, state).Caption, compileCaption);
        QCOMPARE(BuildCommandLook(TBuildCommandId::Execute, state).Caption, executeCaption);
        // Run keeps its hint while it can run and says plainly "Run" when not.
        QCOMPARE(BuildCommandLook(TBuildCommandId::Run, state).Hint.isEmpty(), windows > 0 || fixed);
    }

    void primaryFileChoice()
    {
        // A default-constructed choice follows the active window.
        TPrimaryFileChoice choice;
        // Following the active window: its file and kind, nothing without one.
        QCOMPARE(choice.FileName("/w/a.pas"), QString("/w/a.pas"));
        QCOMPARE(choice.Kind(fkHTML), int(fkHTML));
        // A null name for the active window, meaning no window, yields no file.
        QCOMPARE(choice.FileName(QString()), QString());
        QVERIFY(!choice.Fixed());

        // Fixed: the named file whatever window is active, its kind from
        // its name, even when the file is gone (the build then reports it).
        choice.FollowsActiveWindow = false;
        choice.FixedFile = "/w/gone/main.pas";
        QCOMPARE(choice.FileName("/w/a.htm"), QString("/w/gone/main.pas"));
        QCOMPARE(choice.FileName(QString()), QString("/w/gone/main.pas"));
        // The kind now comes from the fixed name's .pas. The HTML kind passed in for the active
        // window is ignored.
        QCOMPARE(choice.Kind(fkHTML), int(fkPascal));
        QVERIFY(choice.Fixed());

        // "Active window" off with an empty box names no file and fixes none.
        choice.FixedFile.clear();
        // The active window's a.pas is ignored as well, since the choice no longer follows it.
        QCOMPARE(choice.FileName("/w/a.pas"), QString());
        QVERIFY(!choice.Fixed());
    }
};

QTEST_GUILESS_MAIN(TestBuildCaptions)
#include "tst_buildcaptions.moc"
