// Titles and captions of the build commands, and which commands a kind of
// primary file allows.

#include <QTest>

#include "editor/HighlighterChoice.h"
#include "settings/EnvironmentSettings.h"
#include "buildrun/BuildCaptions.h"
#include "platform/ImageIndex.h"

class TestBuildCaptions : public QObject {
    Q_OBJECT

private slots:
    void titles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::newRow("three letters") << "/w/hello.pas" << "hello";
        QTest::newRow("four letters") << "/w/index.html" << "index";
        QTest::newRow("two letters") << "/w/res.rc" << "res.rc";
        QTest::newRow("one letter") << "/w/main.c" << "main.c";
        QTest::newRow("no extension") << "/w/makefile" << "makefile";
        QTest::newRow("dot in folder") << "/w.old/prog" << "prog";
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
        QTest::newRow("pascal") << "/w/a.PAS" << int(fkPascal);
        QTest::newRow("html") << "/w/index.htm" << int(fkHTML);
        QTest::newRow("rc") << "/w/res.rc" << int(fkResource);
        QTest::newRow("c is other") << "/w/main.c" << int(fkOther);
        QTest::newRow("none") << "/w/makefile" << int(fkOther);
    }
    void fixedPrimaryFileKind()
    {
        SetDefaultSettings();
        QFETCH(QString, file);
        QFETCH(int, kind);
        QCOMPARE(PrimaryFileKindOfName(file), kind);
    }
};

QTEST_GUILESS_MAIN(TestBuildCaptions)
#include "tst_buildcaptions.moc"
