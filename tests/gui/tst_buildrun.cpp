// The build job in the real frame with a stand-in compiler (a shell script
// in the test's BIN folder): the build keeps its context when the windows
// change under it, keys typed meanwhile do not reach the sources, Stop ends
// every process of the build, and a flood of rows arrives whole and in
// order.

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "GuiFixture.h"
#include "buildrun/BuildTexts.h"
#include "editor/DCMemo.h"
#include "editor/MDIEdit.h"
#include "platform/ProcessRunner.h"
#include "settings/EnvironmentSettings.h"
#include "shell/MDIFrame.h"
#include "shell/OutputPane.h"
#include "workbench/OutputTexts.h"

namespace {

// Runs the work once the build's event loop turns, after the delay.
void During(int delayMs, std::function<void()> work)
{
    QTimer::singleShot(delayMs, qApp, std::move(work));
}

} // namespace

class TestBuildRun : public TGuiTest {
    Q_OBJECT

    // The stand-in compiler: the script body after "#!/bin/sh". After
    // Start, which resets the settings.
    void UseCompiler(const QByteArray& body)
    {
        const QString path = MakeFile("ROOT/BIN/fakepc", "#!/bin/sh\n" + body);
        QFile(path).setPermissions(QFile(path).permissions() | QFileDevice::ExeOwner);
        EnvironmentSettings.RootDir = PathOf("ROOT");
        EnvironmentSettings.BinSubdir = QStringLiteral("/BIN/");
        EnvironmentSettings.Compiler = QStringLiteral("fakepc");
    }

private slots:
    void windowChangesDoNotChangeTheBuild_data();
    void windowChangesDoNotChangeTheBuild();
    void stopEndsEveryProcess_data();
    void stopEndsEveryProcess();
    void floodOfRowsInOrder();
    void copyInTheDetailedReport();
};

void TestBuildRun::windowChangesDoNotChangeTheBuild_data()
{
    QTest::addColumn<bool>("closePrimary");
    QTest::newRow("a text window becomes active") << false;
    QTest::newRow("the primary file's window closes") << true;
}

void TestBuildRun::windowChangesDoNotChangeTheBuild()
{
    QFETCH(bool, closePrimary);
    // Slow rows: a warning, then an error in the primary file (no name),
    // the lines ended by LF alone.
    const QString primary = MakeFile("p.pas");
    const QString notes = MakeFile("other/notes.txt", "just text\n");
    Start({primary, notes});
    UseCompiler("printf 'W L1/C1: first\\n'\nsleep 0.4\nprintf 'E L2/C3: bad\\n'\n");
    TEditForm* primaryForm = nullptr;
    TEditForm* notesForm = nullptr;
    for (TEditForm* form : Frame->EditWindows())
        (form->FileName == primary ? primaryForm : notesForm) = form;
    QVERIFY(primaryForm && notesForm);
    Child<QMdiArea>()->setActiveSubWindow(primaryForm);
    QCOMPARE(Active()->FileName, primary);
    const QString text = TextOf(primaryForm);

    During(100, [&] {
        // Keys typed into the primary file's window go nowhere.
        QTest::keyClicks(primaryForm->Editor, "xyz");
        Child<QMdiArea>()->setActiveSubWindow(notesForm);
        if (closePrimary)
            CloseWindow(primaryForm);
    });
    Action("CompileItem")->trigger();

    const QStringList rows = BuildReportRows();
    QCOMPARE(rows.value(0), "Compiling " + primary + "  [MS DOS 32-bit protected mode]");
    QCOMPARE(rows.value(1), "[Warning] " + primary + " (1:1): first");
    QCOMPARE(rows.value(2), "[Error] " + primary + " (2:3): bad");
    // The editor went to the error in the primary file.
    QCOMPARE(Active()->FileName, primary);
    QCOMPARE(Active()->Editor->CaretPos(), QPoint(2, 1));
    QCOMPARE(TextOf(Active()), text);
    QCOMPARE(QDir::currentPath(), Root);
}

void TestBuildRun::stopEndsEveryProcess_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("Esc on the frame") << true;
    QTest::newRow("the stop box") << false;
}

void TestBuildRun::stopEndsEveryProcess()
{
    QFETCH(bool, byEscape);
    // The compiler starts a child that starts one of its own, as the driver
    // starts fpc and fpc its assembler.
    const QString pids = PathOf("pids");
    Start({MakeFile("p.pas")});
    UseCompiler("sh -c 'sleep 60 & echo $! >> \"" + pids.toUtf8() + "\"; wait' &\n"
                "echo $! >> \"" + pids.toUtf8() + "\"\necho $$ >> \"" + pids.toUtf8() + "\"\n"
                "printf 'W L1/C1: running\\r\\n'\nsleep 20\n");
    During(300, [this, byEscape] {
        if (byEscape) {
            QTest::keyClick(Frame, Qt::Key_Escape);
        } else {
            auto* box = Frame->findChild<QProgressDialog*>(QStringLiteral("StopBox"));
            QVERIFY(box);
            QPushButton* stop = box->findChild<QPushButton*>();
            QVERIFY(stop);
            stop->click();
        }
    });
    Action("CompileItem")->trigger();

    QCOMPARE(BuildReportRows().last(), QString::fromLatin1(CompilerStoppedRow));
    QFile file(pids);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> started = file.readAll().trimmed().split('\n');
    QCOMPARE(started.size(), 3);
    for (const QByteArray& pid : started)
        QVERIFY2(!ProcessAlive(pid.toLongLong()), pid.constData());
    QVERIFY(!BuildReportRows().value(0).endsWith(" -- Ok"));
}

void TestBuildRun::floodOfRowsInOrder()
{
    const QString primary = MakeFile("p.pas");
    Start({primary});
    UseCompiler("i=0\nwhile [ $i -lt 20000 ]; do i=$((i+1)); echo \"W L$i/C1: w$i\"; done\n");
    Action("CompileItem")->trigger();

    // The header and all 20,000 warnings stay, in order; the last is current.
    const QStringList rows = BuildReportRows();
    QCOMPARE(rows.size(), 20001);
    for (int k = 1; k < rows.size(); ++k)
        QCOMPARE(rows.at(k), QStringLiteral("[Warning] %1 (%2:1): w%2").arg(primary).arg(k));
    QCOMPARE(Pager()->BuildReport->currentIndex().row(), 20000);
    const QStringList detailed = Pager()->CompilerReport->toPlainText().split(u'\n');
    QCOMPARE(detailed.size(), 20001);
    QCOMPARE(detailed.value(1), QString("W L1/C1: w1"));
    QCOMPARE(detailed.last(), QString("W L20000/C1: w20000"));
}

void TestBuildRun::copyInTheDetailedReport()
{
    Start({MakeFile("p.pas", "program selected;\n")});
    Active()->Editor->selectAll();
    QPlainTextEdit* report = Pager()->CompilerReport;
    report->setPlainText(QStringLiteral("report text"));
    report->selectAll();
    report->setFocus();
    QApplication::clipboard()->clear();
    QTest::keyClick(report, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QString("report text"));
}

QTEST_MAIN(TestBuildRun)
#include "tst_buildrun.moc"
