// The build job's core: the build request taken once, the process runner
// that stops a compiler's whole process tree, and the report service that
// carries rows to the output pane in order.

#include <csignal>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "buildrun/BuildRequest.h"
#include "platform/ProcessRunner.h"
#include "settings/EnvironmentSettings.h"
#include "workbench/ReportService.h"

namespace {

// What the IDE shows at a moment: the active window's file, its kind, its
// configuration and the current folder.
struct TActiveWindow {
    QString File;
    int Kind = 0;
    TCFGInfo Config;
    QString Folder;
};

using TSwitch = std::function<void(TActiveWindow&)>;

// A stand-in compiler: a shell script in the folder.
QString MakeScript(const QString& folder, const QByteArray& body)
{
    const QString path = folder + QStringLiteral("/compiler.sh");
    QFile file(path);
    // When the script file cannot be created, an empty path comes back, and the run that uses it
    // would then fail to start.
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // The shebang line lets the runner start the file directly as a program.
    file.write("#!/bin/sh\n" + body);
    file.close();
    // The owner execute bit is added to the existing permissions, so the runner can start the
    // script.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

// This reads one process id per line from the file the script writes. Blank lines are skipped, and
// a file that cannot be opened gives an empty list.
QList<qint64> ReadPids(const QString& path)
{
    QFile file(path);
    QList<qint64> pids;
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray& line : file.readAll().split('\n'))
            if (!line.trimmed().isEmpty())
                pids << line.trimmed().toLongLong();
    return pids;
}

} // namespace

// Registering the type lets a std::function ride through QTest's data table as a column value.
Q_DECLARE_METATYPE(TSwitch)

class TestBuildJob : public QObject {
    Q_OBJECT

private slots:
    void requestIsImmuneToLaterSwitches_data();
    void requestIsImmuneToLaterSwitches();
    void runnerPassesOutputAndExitCode();
    void stopEndsTheWholeProcessTree();
    void startFailure();
    void serviceKeepsOrderInBatches();
};

void TestBuildJob::requestIsImmuneToLaterSwitches_data()
{
    QTest::addColumn<TSwitch>("change");
    // Each row changes the active window only after the request is made. The test then checks that
    // none of these changes reach what the request holds.
    QTest::newRow("another file becomes active") << TSwitch([](TActiveWindow& w) { w.File = "/other/notes.txt"; });
    QTest::newRow("a file of another folder, same name") << TSwitch([](TActiveWindow& w) { w.File = "/elsewhere/q.pas"; });
    QTest::newRow("the kind changes (text window)") << TSwitch([](TActiveWindow& w) { w.Kind = 3; });
    QTest::newRow("the current folder changes") << TSwitch([](TActiveWindow& w) { w.Folder = "/tmp"; });
    // Output folder, target and a switch all change at once; the request's compiler arguments must
    // stay as first built.
    QTest::newRow("the configuration changes") << TSwitch([](TActiveWindow& w) {
        w.Config.OutPath = "/out";
        w.Config.Target = tkWin32GUI;
        w.Config.Switches[swR] = true;
    });
    QTest::newRow("the window closes (global configuration)") << TSwitch([](TActiveWindow& w) {
        // Every field goes back to its default, as when no window is left and the global
        // configuration applies.
        w = TActiveWindow();
    });
}

void TestBuildJob::requestIsImmuneToLaterSwitches()
{
    QFETCH(TSwitch, change);
    TEnvironmentSettings settings;
    settings.RootDir = "/orx";
    settings.BinSubdir = "/BIN/";
    settings.Compiler = "ORXPC.IDE";
    settings.CompileOpt = "-c";
    TActiveWindow window{"/src/q.pas", 0, TCFGInfo(), "/src"};
    // The stub is emptied so the request has to fill it in itself.
    window.Config.Stub.clear();
    const TBuildRequest request =
        MakeBuildRequest(TBuildCommand::Compile, window.File, window.Kind, window.Config, settings, "a b");
    // This copy is taken before the change, so the compiler arguments can be compared afterwards.
    const TBuildRequest before = request;
    change(window);

    QCOMPARE(request.PrimaryFileName, QString("/src/q.pas"));
    QVERIFY(request.IsPascal() && request.RunsCompiler());
    // The folder keeps a trailing slash. The executable name is the file's path with its extension
    // cut off.
    QCOMPARE(request.Folder, QString("/src/"));
    QCOMPARE(request.ExecutableName, QString("/src/q"));
    QCOMPARE(request.CompilerCommand.Arguments, before.CompilerCommand.Arguments);
    // The compiler is given the bare file name as its last argument, not the full path.
    QCOMPARE(request.CompilerCommand.Arguments.last(), QString("q.pas"));
    // The stub was filled in for the build, in the copy and the record.
    QCOMPARE(request.Config.Stub, QString("PMWSTUB.EXE"));
    // Lines read later still name the build's primary file and fail it.
    const TCompilerLineOutcome outcome = HandleCompilerLine("E L3/C1 bad", request.Context());
    // An error line that names no file is credited to the request's primary file, with line and
    // column written as (3:1). The outcome is not Ok.
    QCOMPARE(outcome.Rows, QStringList{"[Error] /src/q.pas (3:1) bad"});
    QVERIFY(!outcome.Ok);
    // A quoted file name is resolved against the request's folder, so u.pas becomes /src/u.pas.
    QCOMPARE(HandleCompilerLine("E \"u.pas\" L1/C2: x", request.Context()).Rows,
             QStringList{"[Error] /src/u.pas (1:2): x"});
}

void TestBuildJob::runnerPassesOutputAndExitCode()
{
    QTemporaryDir dir;
    // The script prints its working folder, then a CRLF pair ending without a newline, then a line
    // on stderr, and exits with code 3.
    const QString script = MakeScript(dir.path(), "pwd\nprintf 'a\\r\\nb'\necho err >&2\nexit 3\n");
    TProcessRunner runner;
    QByteArray output;
    connect(&runner, &TProcessRunner::Output, [&](const QByteArray& bytes) { output += bytes; });
    const TProcessResult result = runner.Run(script, {}, dir.path(), TCancelToken());
    QVERIFY(result.Started && !result.Cancelled);
    QCOMPARE(result.ExitCode, 3);
    // Stderr arrives in the same stream right after stdout, so err follows b directly, and \r\n
    // comes through as sent. The working folder is compared by its canonical path.
    QCOMPARE(output, QDir(dir.path()).canonicalPath().toUtf8() + "\na\r\nberr\n");
}

void TestBuildJob::stopEndsTheWholeProcessTree()
{
    // A compiler that starts a child, which starts one of its own; both
    // ignore nothing, but the middle one would outlive its parent.
    QTemporaryDir dir;
    // The script writes three ids to this file: the background sleep, the middle sh and the script
    // itself.
    const QString pids = dir.filePath("pids");
    const QString script = MakeScript(
        dir.path(), "sh -c 'sleep 60 & echo $! >> \"$1\"; wait' child \"$1\" &\necho $! >> \"$1\"\necho $$ >> \"$1\"\n"
                    "echo started\nwhile :; do sleep 1; done\n");
    TProcessRunner runner;
    TCancelToken token;
    qint64 group = 0;
    // The process group is read while output is still arriving, which is when the process is
    // alive. A cancel follows 100 ms after the script reports started.
    connect(&runner, &TProcessRunner::Output, [&](const QByteArray& bytes) {
        group = runner.ProcessGroup();
        if (bytes.contains("started"))
            QTimer::singleShot(100, [token] { token.Cancel(); });
    });
    QElapsedTimer clock;
    clock.start();
    // Run returns only once the process is gone. The timer that cancels fires during that call, so
    // the runner keeps serving events while it waits.
    const TProcessResult result = runner.Run(script, {pids}, dir.path(), token);
    QVERIFY(result.Started);
    QVERIFY(result.Cancelled);
    // Ten seconds is far below the 60-second sleep, so the grandchild must have been killed rather
    // than waited out.
    QVERIFY2(clock.elapsed() < 10000, "the stop took too long");
    const QList<qint64> started = ReadPids(pids);
    // All three writers ran before the stop, so the file holds exactly three ids.
    QCOMPARE(started.size(), 3);
    for (const qint64 pid : started)
        QVERIFY2(!ProcessAlive(pid), qPrintable(QString::number(pid)));
    QVERIFY(group > 0);
    // The whole group is gone too, not just the recorded ids.
    QVERIFY(!ProcessGroupAlive(group));
}

void TestBuildJob::startFailure()
{
    TProcessRunner runner;
    // Starting a program that does not exist is reported as not started, with a non-empty failure
    // text, rather than as an exit code.
    const TProcessResult result = runner.Run("/nonexistent-orx/ORXPC.IDE", {}, {}, TCancelToken());
    QVERIFY(!result.Started);
    QVERIFY(!result.StartFailure.isEmpty());
}

void TestBuildJob::serviceKeepsOrderInBatches()
{
    // This is the single shared instance. The connection is therefore removed at the end so later
    // tests do not feed this lambda.
    TReportService& reports = TReportService::Instance();
    QList<TReportItem> delivered;
    int batches = 0;
    const QMetaObject::Connection connection =
        connect(&reports, &TReportService::Delivered, [&](const QList<TReportItem>& items) {
            delivered += items;
            ++batches;
        });
    // AddRow returns the row's id, which the later append uses to point at this row.
    const qint64 header = reports.AddRow(TReportChannel::Build, "header");
    // Rows from another thread and from this one keep the order they were
    // added in; nothing arrives before the event loop turns.
    QThread* worker = QThread::create([&reports] {
        for (int i = 0; i < 1000; ++i)
            reports.AddRow(TReportChannel::Find, QString::number(i));
    });
    worker->start();
    worker->wait();
    delete worker;
    reports.AddRows(TReportChannel::Build, {"x", "y"});
    reports.AppendToRow(TReportChannel::Build, header, " -- Ok");
    // No batch has gone out yet, because delivery waits for the event loop, which has not turned.
    QCOMPARE(batches, 0);
    // QTRY_COMPARE spins the event loop. That gives 1 header, 1000 numbers, x and y, and the
    // append: 1004 items, all in a single batch.
    QTRY_COMPARE(delivered.size(), 1004);
    QCOMPARE(batches, 1);
    QCOMPARE(delivered.first().Text, QString("header"));
    for (int i = 0; i < 1000; ++i) {
        QCOMPARE(delivered.at(1 + i).Channel, TReportChannel::Find);
        QCOMPARE(delivered.at(1 + i).Text, QString::number(i));
    }
    // Row x comes right after header in the Build channel and gets id header + 1, though 1000 Find
    // rows were added between the two.
    QCOMPARE(delivered.at(1001).Id, header + 1);
    // The append is delivered as its own item pointing at the header's id, not folded into the
    // header row.
    QCOMPARE(delivered.at(1003).Op, TReportOp::AppendToRow);
    QCOMPARE(delivered.at(1003).Id, header);
    disconnect(connection);
}

QTEST_GUILESS_MAIN(TestBuildJob)
#include "tst_buildjob.moc"
