// Compile, Make, Build and Execute with the real compiler driver and Free
// Pascal, on programs in a temporary folder.

#include <QDir>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>

#include "GuiFixture.h"
#include "buildrun/BuildCommands.h"
#include "editor/DCMemo.h"
#include "editor/MDIEdit.h"
#include "settings/EnvironmentSettings.h"
#include "shell/MDIFrame.h"
#include "shell/OutputPane.h"
#include "buildrun/PrimaryFile.h"

namespace {

const QByteArray Hello = "program hello;\nbegin\n  writeln('hello');\nend.\n";
const QByteArray UsesBroken = "program main;\nuses broken;\nbegin\nend.\n";
const QByteArray BrokenUnit = "unit broken;\ninterface\nimplementation\nbegin\n  x := 1;\nend.\n";
// f never assigns its result, so the program draws warnings but no error.
const QByteArray WarnsOnly = "program warns;\nfunction f: integer;\nbegin\nend;\nbegin\n  f;\nend.\n";
// Writes its parameters, separated by blanks, to params.txt.
const QByteArray WritesParams =
    "program params;\nvar t: text; i: integer;\nbegin\n  assign(t, 'params.txt'); rewrite(t);\n"
    "  for i := 1 to paramcount do begin if i > 1 then write(t, ' '); write(t, paramstr(i)); end;\n"
    "  close(t);\nend.\n";

} // namespace

class TestCompile : public TGuiTest {
    Q_OBJECT

    // The installation tree the build made, with the driver and launcher.
    TFrameForm* StartWith(const QStringList& files)
    {
        Start(files);
        // RootDir is set after Start, pointing at the tree given by ORX_ROOT_DIR;
        // correctProgramIsOk expects the driver under its BIN folder.
        EnvironmentSettings.RootDir = QStringLiteral(ORX_ROOT_DIR);
        return Frame;
    }

private slots:
    void initTestCase()
    {
        // Every test here needs fpc on the PATH, so the whole case is skipped without it.
        if (QStandardPaths::findExecutable(QStringLiteral("fpc")).isEmpty())
            QSKIP("Free Pascal is not installed");
    }

    void correctProgramIsOk();
    void errorInSecondUnitOpensIt();
    void warningsStillOk();
    void missingCompilerReported();
    void previousExecutable();
    void executePassesParameters();
};

void TestCompile::correctProgramIsOk()
{
    const QString hello = MakeFile("hello.pas", Hello);
    StartWith({hello});
    Action("CompileItem")->trigger();
    const QStringList rows = BuildReportRows();
    // The first report row names the full path, two blanks, the target in brackets and " -- Ok" on
    // success. MS DOS 32-bit protected mode is the target a fresh start uses.
    QCOMPARE(rows.value(0), "Compiling " + hello + "  [MS DOS 32-bit protected mode] -- Ok");
    QVERIFY(QFile::exists(PathOf("hello")));
    // The command that ran heads the detailed report.
    QVERIFY(Pager()->CompilerReport->toPlainText().startsWith(QStringLiteral(ORX_ROOT_DIR) + "/BIN/ORXPC.IDE -ide-"));
    // Compiling must leave the working directory as it found it.
    QCOMPARE(QDir::currentPath(), Root);
}

void TestCompile::errorInSecondUnitOpensIt()
{
    const QString main = MakeFile("main.pas", UsesBroken);
    const QString unit = MakeFile("broken.pas", BrokenUnit);
    StartWith({main});
    Action("MakeItem")->trigger();
    const QStringList rows = BuildReportRows();
    // value(0) gives an empty string when there are no rows, so an empty report fails the check
    // instead of crashing.
    QVERIFY2(!rows.value(0).endsWith(" -- Ok"), qPrintable(rows.join('\n')));
    const QString errorRow = rows.filter("[Error] ").value(0);
    QVERIFY2(errorRow.startsWith("[Error] " + unit + " (5:3)"), qPrintable(rows.join('\n')));
    // The unit came to the front with the caret on the error, line marked.
    QCOMPARE(Active()->FileName, unit);
    QCOMPARE(Active()->Editor->CaretPos(), QPoint(2, 4));
    QCOMPARE(Active()->Editor->MarkedLine(), 4);
}

void TestCompile::warningsStillOk()
{
    StartWith({MakeFile("warns.pas", WarnsOnly)});
    Action("CompileItem")->trigger();
    const QStringList rows = BuildReportRows();
    QVERIFY2(rows.value(0).endsWith(" -- Ok"), qPrintable(rows.join('\n')));
    QVERIFY2(!rows.filter("[Warning] " + PathOf("warns.pas")).isEmpty(), qPrintable(rows.join('\n')));
}

void TestCompile::missingCompilerReported()
{
    StartWith({MakeFile("hello.pas", Hello)});
    // Naming a compiler that does not exist must end in a failed row and the system error text in
    // the detailed report.
    EnvironmentSettings.Compiler = QStringLiteral("NOSUCH.IDE");
    Action("CompileItem")->trigger();
    QVERIFY(!BuildReportRows().value(0).endsWith(" -- Ok"));
    QVERIFY(Pager()->CompilerReport->toPlainText().contains("No such file or directory. ErrorCode=2"));
}

void TestCompile::previousExecutable()
{
    StartWith({MakeFile("hello.pas", Hello)});
    // An old file named like the output is replaced by the build.
    MakeFile("hello", "old program");
    Action("CompileItem")->trigger();
    QVERIFY(BuildReportRows().value(0).endsWith(" -- Ok"));
    QVERIFY(Contents(PathOf("hello")) != "old program");

    // A folder of that name cannot be deleted: nothing is compiled.
    QFile::remove(PathOf("hello"));
    MakeFile("hello/keep.txt", "x");
    // Clearing the earlier rows makes value(0) below refer to this run only.
    Pager()->ClearCompilerMessagesItemClick();
    Action("CompileItem")->trigger();
    QCOMPARE(Messages.size(), 1);
    // The text uses a backquote, exactly as the message is produced.
    QCOMPARE(Messages[0].Text, "Can`t create " + PathOf("hello") + ".");
    QVERIFY(!BuildReportRows().value(0).endsWith(" -- Ok"));
    QCOMPARE(QDir::currentPath(), Root);
}

void TestCompile::executePassesParameters()
{
    StartWith({MakeFile("params.pas", WritesParams)});
    // RunParameters is cleared straight after the trigger, so it feeds only this run and no later
    // test.
    RunParameters = QStringLiteral("a b c");
    Action("ExecutItem")->trigger();
    RunParameters.clear();
    const QStringList rows = BuildReportRows();
    QVERIFY2(rows.value(0).endsWith(" -- Ok"), qPrintable(rows.join('\n')));
    // After the compiler's rows (the default switches fpc takes only from
    // the source are warnings).
    QCOMPARE(rows.last(), "Running " + PathOf("params"));
    // The program runs on its own, so the check retries for up to 10 seconds; WritesParams joins
    // paramstr(1..3) with single blanks, giving "a b c".
    QTRY_COMPARE_WITH_TIMEOUT(Contents(PathOf("params.txt")), QByteArray("a b c"), 10000);
}

QTEST_MAIN(TestCompile)
#include "tst_compile.moc"
