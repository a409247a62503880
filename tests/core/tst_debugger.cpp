// The debugger's core: GDB's machine-interface records, the breakpoint
// list, and a session with the real GDB over a program the real Free
// Pascal built.

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include "DebugProgram.h"
#include "debug/BreakpointList.h"
#include "debug/GdbSession.h"
#include "debug/MiOutput.h"
#include "debug/ProgramConsole.h"
#include "debug/RunErrors.h"

// Lets TStopPlace travel inside a QVariant, so QSignalSpy can record the Stopped signal's argument
// and WaitForStop can take it back out with value<TStopPlace>().
Q_DECLARE_METATYPE(TStopPlace)

class TestDebugger : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void miRecords_data();
    void miRecords();
    void miValues();
    void breakpointList();
    void gdbVersion();
    void sessionSteps();
    void runErrorStopsAtItsLine_data();
    void runErrorStopsAtItsLine();
    void hungProgramPausedAndStopped();
    void programReadsItsTerminal();
    void badStarts();

private:
    // Starts a session on the program and waits for its first stop.
    void StartSession(TGdbSession& session, const QList<TSourceBreakpoint>& breakpoints,
                      const QStringList& arguments, TProgramConsole* console);
    // Lives as long as the test object, so the program built into it stays on disk until every
    // slot has run.
    QTemporaryDir dir_;
    // Path of the built program. Empty when the build failed, and initTestCase then fails on it.
    QString program_;
    // The Pascal source that breakpoints name and that each stop's Frame.File is compared against.
    QString source_;
    // Reason for skipping the session tests. While it is empty they run; the parser and list tests
    // never look at it.
    QString skip_;
};

// Runs once before every slot. A non-empty text from TraceRefusal is kept and the build is
// skipped, so only the tests that need GDB skip.
void TestDebugger::initTestCase()
{
    qRegisterMetaType<TStopPlace>();
    skip_ = TraceRefusal();
    if (!skip_.isEmpty())
        return;
    QString log;
    const QString folder = HostileFolder(dir_.path());
    program_ = BuildDebugProgram(folder, &log);
    // An empty path means the build failed; the build log becomes the failure message.
    QVERIFY2(!program_.isEmpty(), qPrintable(log));
    // The file name holds a blank, so each Frame.File comparison also checks that paths with
    // blanks come back whole.
    source_ = folder + QStringLiteral("/my prog.pas");
}

// Each row gives a raw line and the record expected from it. A token of -1 means the line carries
// none. Invalid rows fill the rest with placeholders that miRecords never fetches.
void TestDebugger::miRecords_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("token");
    QTest::addColumn<QString>("klass");
    QTest::addColumn<QString>("stream");
    using K = TMiRecordKind;
    QTest::newRow("prompt") << QByteArray("(gdb) ") << true << int(K::Prompt) << -1LL << "" << "";
    QTest::newRow("done with token") << QByteArray("12^done") << true << int(K::Result) << 12LL << "done" << "";
    QTest::newRow("error") << QByteArray("3^error,msg=\"No symbol \\\"x\\\".\"") << true << int(K::Result) << 3LL
                           << "error" << "";
    QTest::newRow("exec") << QByteArray("*running,thread-id=\"all\"") << true << int(K::ExecAsync) << -1LL
                          << "running" << "";
    QTest::newRow("notify") << QByteArray("=thread-group-started,id=\"i1\",pid=\"42\"") << true
                            << int(K::NotifyAsync) << -1LL << "thread-group-started" << "";
    QTest::newRow("console escapes") << QByteArray("~\"7\\t  x := 1;\\n\\\"q\\\" \\\\\"") << true << int(K::Console)
                                     << -1LL << "" << "7\t  x := 1;\n\"q\" \\";
    // Octal escapes give bytes. The two bytes \303 \244 decode as UTF-8 into the single character
    // ä.
    QTest::newRow("octal UTF-8") << QByteArray("@\"\\303\\244\"") << true << int(K::Target) << -1LL << ""
                                 << QString::fromUtf8("\xC3\xA4");
    // A trailing carriage return, as from a CRLF line, is dropped before parsing.
    QTest::newRow("log with CR") << QByteArray("&\"print x\\n\"\r") << true << int(K::Log) << -1LL << ""
                                 << "print x\n";
    QTest::newRow("unterminated string") << QByteArray("~\"abc") << false << 0 << -1LL << "" << "";
    QTest::newRow("escape at end") << QByteArray("~\"abc\\") << false << 0 << -1LL << "" << "";
    QTest::newRow("junk after string") << QByteArray("~\"a\"b") << false << 0 << -1LL << "" << "";
    QTest::newRow("result without =") << QByteArray("^done,value") << false << 0 << -1LL << "" << "";
    QTest::newRow("open tuple") << QByteArray("^done,a={b=\"1\"") << false << 0 << -1LL << "" << "";
    QTest::newRow("unknown kind") << QByteArray("Reading symbols...") << false << 0 << -1LL << "" << "";
    QTest::newRow("token on a stream") << QByteArray("5~\"x\"") << false << 0 << -1LL << "" << "";
    // Twenty-two digits are more than a qint64 holds (nineteen at most), so the line is refused
    // rather than its token overflowing.
    QTest::newRow("huge token") << QByteArray("1234567890123456789012^done") << false << 0 << -1LL << "" << "";
    // Nesting two levels past MiMaxDepth is refused, which bounds how deep the parser goes.
    QTest::newRow("too deep") << QByteArray("^done,a=" + QByteArray(MiMaxDepth + 2, '[') + QByteArray(MiMaxDepth + 2, ']'))
                              << false << 0 << -1LL << "" << "";
}

// Invalid rows return right after the has_value check, before their placeholder columns are
// fetched.
void TestDebugger::miRecords()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, valid);
    const auto record = ParseMiRecord(line);
    QCOMPARE(record.has_value(), valid);
    if (!valid)
        return;
    QFETCH(int, kind);
    QFETCH(qint64, token);
    QFETCH(QString, klass);
    QFETCH(QString, stream);
    QCOMPARE(int(record->Kind), kind);
    QCOMPARE(record->Token, token);
    QCOMPARE(record->Class, klass);
    QCOMPARE(record->Stream, stream);
}

void TestDebugger::miValues()
{
    // A stop as GDB 13 writes it: a tuple inside, a list of tuples in it.
    const auto stop = ParseMiRecord(
        "*stopped,reason=\"breakpoint-hit\",bkptno=\"1\",frame={addr=\"0x40109d\",func=\"ADD\","
        "args=[{name=\"N\",value=\"1\"}],file=\"t.pas\",fullname=\"/tmp/a b/t.pas\",line=\"7\"},"
        "stopped-threads=\"all\"");
    QVERIFY(stop);
    QCOMPARE(stop->Results.TextOf(u"reason"), "breakpoint-hit");
    const TMiValue* frame = stop->Results.Field(u"frame");
    QVERIFY(frame && frame->Kind == TMiValue::Tuple);
    QCOMPARE(frame->TextOf(u"fullname"), "/tmp/a b/t.pas");
    QCOMPARE(frame->Number(u"line"), 7);
    const TMiValue* args = frame->Field(u"args");
    QVERIFY(args && args->Kind == TMiValue::List && args->Items.size() == 1);
    // List items are pairs. The second member is the value, here the tuple {name, value}.
    QCOMPARE(args->Items[0].second.TextOf(u"value"), "1");
    // Lists of plain values and of results, and empty ones.
    const auto lists = ParseMiRecord("^done,a=[\"x\",\"y\"],b=[frame={level=\"0\"},frame={level=\"1\"}],c=[],d={}");
    QVERIFY(lists);
    QCOMPARE(lists->Results.Field(u"a")->Items.size(), 2);
    QCOMPARE(lists->Results.Field(u"a")->Items[1].second.Text, "y");
    // In a list of results each item keeps its value. Items[1] is the second frame tuple, whose
    // level is 1.
    QCOMPARE(lists->Results.Field(u"b")->Items[1].second.Number(u"level"), 1);
    QVERIFY(lists->Results.Field(u"c")->Items.isEmpty());
    QCOMPARE(lists->Results.Field(u"d")->Kind, TMiValue::Tuple);
    // What is absent or not a number falls back.
    QCOMPARE(lists->Results.Number(u"missing", -1), -1);
    // TextOf on a list, not a plain string, gives an empty text rather than any conversion.
    QCOMPARE(lists->Results.TextOf(u"b"), QString());
    // Quoting for commands round-trips through the reader.
    const QString hostile = QStringLiteral("-a \"b\" \\c $(d)\n\u00e4");
    const auto echoed = ParseMiRecord("~" + MiQuoted(hostile));
    QVERIFY(echoed);
    QCOMPARE(echoed->Stream, hostile);
}

// Toggle returns true when it adds a line and false when it removes one or refuses it. Lines(a)
// comes back in ascending order.
void TestDebugger::breakpointList()
{
    TBreakpointList list;
    const QString a = QStringLiteral("/p/a.pas"), b = QStringLiteral("/p/b.pas");
    QVERIFY(list.Toggle(a, 10));
    QVERIFY(list.Toggle(a, 3));
    QVERIFY(list.Toggle(b, 10));
    QVERIFY(!list.Toggle(a, 0)); // no line 0
    QCOMPARE(list.Lines(a), QList<int>({3, 10}));
    QCOMPARE(list.Count(), 3);
    // GDB moved one onto a line that has one already: they become one.
    list.Move(a, 3, 10);
    QCOMPARE(list.Lines(a), QList<int>({10}));
    // The editor's marks after lines were inserted above.
    list.SetLines(a, {12, 12, 5});
    QCOMPARE(list.Lines(a), QList<int>({5, 12}));
    QVERIFY(!list.Toggle(b, 10));
    QCOMPARE(list.Files(), QStringList({a}));
    // From one run to the next through the settings; a text that is not
    // a list gives none.
    list.Set(b, 7);
    const TBreakpointList again = TBreakpointList::FromText(list.ToText());
    QCOMPARE(again, list);
    // Only positive integers survive: 0, -3 and "x" are dropped, leaving just 4.
    QVERIFY(TBreakpointList::FromText(QStringLiteral("{\"/p/a.pas\": [0, -3, \"x\", 4]}")).Lines(a)
            == QList<int>({4}));
    for (const char* bad : {"", "[1,2]", "{\"/p/a.pas\": 5", "not json"})
        QVERIFY(TBreakpointList::FromText(QString::fromLatin1(bad)).IsEmpty());
    // SetLines reports whether anything changed. The first call clears a; the second finds nothing
    // to clear.
    QVERIFY(list.SetLines(a, {}));
    QVERIFY(!list.SetLines(a, {}));
    list.SetLines(b, {});
    QVERIFY(list.IsEmpty());
    // An empty list writes an empty text, not an empty JSON object.
    QCOMPARE(list.ToText(), QString());
    // The run-time errors the debugger names.
    QCOMPARE(RunErrorText(201), "Range check error");
    QCOMPARE(RunErrorOfSignal(QStringLiteral("SIGFPE")), 200);
    QCOMPARE(RunErrorOfSignal(QStringLiteral("SIGSEGV")), 216);
    // A signal with no run error mapped to it gives 0.
    QCOMPARE(RunErrorOfSignal(QStringLiteral("SIGINT")), 0);
}

void TestDebugger::gdbVersion()
{
    int major = -1;
    // The version is taken after "GNU gdb" even with a parenthesised vendor note; here the
    // trailing 13.1 is the one used.
    QCOMPARE(TGdbSession::GdbVersion(QStringLiteral("GNU gdb (Debian 13.1-3) 13.1\nCopyright (C) 2023"), &major),
             "13.1");
    QCOMPARE(major, 13);
    // Numbers earlier in the text, such as the 1.2 in a path, are passed over.
    QCOMPARE(TGdbSession::GdbVersion(QStringLiteral("Reading symbols from /p/1.2/x...\nGNU gdb 8.2.1\n"), &major),
             "8.2.1");
    QCOMPARE(major, 8);
    QCOMPARE(TGdbSession::GdbVersion(QStringLiteral("nothing"), &major), QString());
    // When no version is found, major is reset to 0 and the text is empty.
    QCOMPARE(major, 0);
}

void TestDebugger::StartSession(TGdbSession& session, const QList<TSourceBreakpoint>& breakpoints,
                                const QStringList& arguments, TProgramConsole* console)
{
    QString error;
    TDebugLaunch launch;
    launch.Program = program_;
    // The working folder is the program's own folder. Without a console the terminal name is
    // empty.
    launch.Folder = QFileInfo(program_).path();
    launch.Arguments = arguments;
    launch.Breakpoints = breakpoints;
    launch.Terminal = console ? console->TerminalName() : QString();
    QVERIFY2(session.Start(launch, &error), qPrintable(error));
}

namespace {

TStopPlace WaitForStop(QSignalSpy& stops)
{
    // Waits up to 20 s. On a timeout it returns a default TStopPlace, whose fields then fail the
    // callers' comparisons instead of hanging the test.
    if (!stops.wait(20000))
        return {};
    // Removes the first recorded stop, so the next call sees the stop after it.
    return stops.takeFirst().at(0).value<TStopPlace>();
}

// The answer of an asynchronous question, waited for.
template <typename T, typename Ask>
T Answer(Ask ask)
{
    // ask receives a callback that stores the answer. The event loop runs up to 10 s until it
    // arrives, and a missing answer gives a default T.
    std::optional<T> result;
    ask([&result](const T& value) { result = value; });
    if (!QTest::qWaitFor([&result] { return result.has_value(); }, 10000))
        qWarning("no answer in time");
    return result.value_or(T{});
}

QString Value(TGdbSession& session, const QString& expression)
{
    return Answer<QString>([&](auto done) {
        // A failed evaluation is prefixed with "error: ", so tests can tell it apart from a value.
        session.Evaluate(expression, [done](bool ok, const QString& value) { done(ok ? value : "error: " + value); });
    });
}

// Signal 0 only checks that the process exists. Pids of 0 or below are refused, because kill would
// then address a process group.
bool ProcessExists(qint64 pid) { return pid > 0 && ::kill(pid_t(pid), 0) == 0; }

} // namespace

void TestDebugger::sessionSteps()
{
    if (!skip_.isEmpty())
        QSKIP(qPrintable(skip_));
    using namespace DebugLines;
    TProgramConsole console;
    QVERIFY(console.Open());
    QString output;
    connect(&console, &TProgramConsole::Output, this, [&output](const QString& text) { output += text; });
    TGdbSession session;
    QSignalSpy stops(&session, &TGdbSession::Stopped);
    QSignalSpy placed(&session, &TGdbSession::BreakpointPlaced);
    QSignalSpy exited(&session, &TGdbSession::ProgramExited);
    QSignalSpy ended(&session, &TGdbSession::Ended);
    // The argument "$(id)" must reach the program literally; the final output checks "Done $(id)".
    StartSession(session, {{source_, OuterFirst}, {source_, NoCode}}, {QStringLiteral("$(id)")}, &console);

    TStopPlace stop = WaitForStop(stops);
    QCOMPARE(stop.Kind, TStopPlace::AtBreakpoint);
    QCOMPARE(stop.Frame.Line, OuterFirst);
    QCOMPARE(stop.Frame.File, source_);
    QCOMPARE(stop.Frame.Routine, "OUTER");
    const qint64 pid = session.ProgramPid();
    QVERIFY(ProcessExists(pid));
    // The breakpoint on the comment stands on the next line with code.
    QTRY_COMPARE(placed.size(), 2);
    QVERIFY(std::any_of(placed.begin(), placed.end(), [](const QList<QVariant>& p) {
        return p.at(1).toInt() == NoCode && p.at(2).toInt() == WriteTotal;
    }));
    // Pascal names in any letter case.
    QCOMPARE(Value(session, QStringLiteral("n")), "1");
    QVERIFY(Value(session, QStringLiteral("nosuchname")).startsWith(QLatin1String("error: ")));

    session.StepOver();
    QCOMPARE(session.State(), TDebugState::Running); // at once, before GDB answers
    QCOMPARE(WaitForStop(stops).Frame.Line, OuterCall);
    QCOMPARE(Value(session, QStringLiteral("Doubled")), "2");
    session.StepInto();
    stop = WaitForStop(stops);
    QCOMPARE(stop.Kind, TStopPlace::AfterStep);
    QCOMPARE(stop.Frame.Line, InnerBody);
    const QList<TStackFrame> frames =
        Answer<QList<TStackFrame>>([&](auto done) { session.ListFrames(done); });
    // Inner, Outer and the loop that called Outer, innermost first.
    QCOMPARE(frames.size(), 3);
    QCOMPARE(frames[0].Routine, "INNER");
    QCOMPARE(frames[1].Routine, "OUTER");
    QCOMPARE(frames[1].Line, OuterCall);
    QCOMPARE(frames[2].Line, LoopCall);
    // The caller's frame: its locals and watches.
    session.SelectFrame(1);
    const QList<TVariable> locals = Answer<QList<TVariable>>([&](auto done) { session.ListLocals(done); });
    QVERIFY(std::any_of(locals.begin(), locals.end(),
                        [](const TVariable& v) { return v.Name == "DOUBLED" && v.Value == "2"; }));
    QCOMPARE(Value(session, QStringLiteral("n")), "1");
    session.SelectFrame(0);
    QCOMPARE(Value(session, QStringLiteral("n")), "2");
    session.StepOut();
    stop = WaitForStop(stops);
    QCOMPARE(stop.Frame.Routine, "OUTER");

    // Run to a line, then off the breakpoint in Outer to the moved one.
    session.RemoveBreakpoint(source_, OuterFirst);
    session.Continue();
    stop = WaitForStop(stops);
    QCOMPARE(stop.Frame.Line, WriteTotal);
    QCOMPARE(Value(session, QStringLiteral("total")), "12");
    session.Continue();
    QVERIFY(exited.wait(20000));
    // Exit code 0: the program ran to its normal end.
    QCOMPARE(exited.at(0).at(0).toInt(), 0);
    QVERIFY(ended.wait(10000));
    QTRY_VERIFY(output.contains(QLatin1String("Done $(id)")));
    QVERIFY(output.contains(QLatin1String("Total 12")));
    // After Ended the program's process must be gone too.
    QVERIFY(!ProcessExists(pid));
}

void TestDebugger::runErrorStopsAtItsLine_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("line");
    // Through the library's error routine, and through a fatal signal.
    QTest::newRow("range check") << "range" << 201 << DebugLines::RangeError;
    QTest::newRow("division by zero") << "div" << 200 << DebugLines::DivByZero;
    QTest::newRow("access violation") << "nil" << 216 << DebugLines::NilWrite;
}

void TestDebugger::runErrorStopsAtItsLine()
{
    if (!skip_.isEmpty())
        QSKIP(qPrintable(skip_));
    QFETCH(QString, argument);
    QFETCH(int, error);
    QFETCH(int, line);
    TGdbSession session;
    QSignalSpy stops(&session, &TGdbSession::Stopped);
    QSignalSpy ended(&session, &TGdbSession::Ended);
    // No breakpoints, so the first stop can only be the run error itself.
    StartSession(session, {}, {argument}, nullptr);
    const TStopPlace stop = WaitForStop(stops);
    QCOMPARE(stop.Kind, TStopPlace::AtRunError);
    QCOMPARE(stop.RunError, error);
    QCOMPARE(stop.Frame.Line, line);
    QCOMPARE(stop.Frame.File, source_);
    // Going on, the program ends with its error and stops no more.
    QSignalSpy exited(&session, &TGdbSession::ProgramExited);
    const qint64 pid = session.ProgramPid();
    session.Continue();
    QVERIFY(exited.wait(20000));
    QCOMPARE(exited.at(0).at(0).toInt(), error);
    QVERIFY(ended.wait(10000));
    // The one stop was taken out by WaitForStop, so any later stop would show up here.
    QCOMPARE(stops.size(), 0);
    QTRY_VERIFY(!ProcessExists(pid));
}

void TestDebugger::hungProgramPausedAndStopped()
{
    if (!skip_.isEmpty())
        QSKIP(qPrintable(skip_));
    TGdbSession session;
    QSignalSpy stops(&session, &TGdbSession::Stopped);
    QSignalSpy ended(&session, &TGdbSession::Ended);
    StartSession(session, {}, {QStringLiteral("hang")}, nullptr);
    // The program is started with "hang", so it never stops by itself. The test waits until it
    // runs and its pid is known.
    QTRY_COMPARE_WITH_TIMEOUT(session.State(), TDebugState::Running, 20000);
    QTRY_VERIFY(session.ProgramPid() > 0);
    const qint64 pid = session.ProgramPid();
    // Pause stops the loop where it runs.
    session.Pause();
    const TStopPlace stop = WaitForStop(stops);
    QCOMPARE(stop.Kind, TStopPlace::Interrupted);
    QCOMPARE(stop.Frame.Line, DebugLines::Hang);
    // Running again, then Stop: nothing is left.
    session.Continue();
    QTRY_COMPARE(session.State(), TDebugState::Running);
    // Stop on a running program must end the session and leave no process behind.
    session.Stop();
    QVERIFY(ended.wait(10000));
    QTRY_VERIFY(!ProcessExists(pid));
}

void TestDebugger::programReadsItsTerminal()
{
    if (!skip_.isEmpty())
        QSKIP(qPrintable(skip_));
    TProgramConsole console;
    QVERIFY(console.Open());
    QString output;
    connect(&console, &TProgramConsole::Output, this, [&output](const QString& text) { output += text; });
    TGdbSession session;
    QSignalSpy exited(&session, &TGdbSession::ProgramExited);
    StartSession(session, {}, {QStringLiteral("echo")}, &console);
    // The program's first output shows it is running before the line is sent.
    QTRY_VERIFY_WITH_TIMEOUT(output.contains(QLatin1String("Total 12")), 20000);
    const QString line = QString::fromUtf8("h\xC3\xA4llo $(id)");
    console.SendLine(line);
    QVERIFY(exited.wait(20000));
    // The echo shows the UTF-8 letter and "$(id)" passed through the terminal unchanged.
    QTRY_VERIFY2(output.contains(QLatin1String("Got ") + line), qPrintable(output));
}

void TestDebugger::badStarts()
{
    TGdbSession session;
    QSignalSpy failed(&session, &TGdbSession::Failed);
    QSignalSpy ended(&session, &TGdbSession::Ended);
    QString error;
    TDebugLaunch launch;
    launch.Program = QStringLiteral("/bin/true");
    // GDB could not pass a word with a blank without a shell.
    launch.Arguments = {QStringLiteral("a b")};
    // The blank is refused at once. Start returns false, the error quotes the word, and the
    // session stays Idle.
    QVERIFY(!session.Start(launch, &error));
    QVERIFY(error.contains(QLatin1String("\"a b\"")));
    QCOMPARE(session.State(), TDebugState::Idle);
    // No GDB: one message that names the package.
    launch.Arguments.clear();
    launch.Gdb = QStringLiteral("/nonexistent/gdb");
    // A missing GDB is not found by Start. The failure arrives later as exactly one Failed signal,
    // followed by Ended.
    QVERIFY(session.Start(launch, &error));
    QVERIFY(ended.wait(10000));
    QCOMPARE(failed.size(), 1);
    QVERIFY(failed.at(0).at(0).toString().contains(QLatin1String("package \"gdb\"")));
    QCOMPARE(session.State(), TDebugState::Idle);
}

QTEST_GUILESS_MAIN(TestDebugger)
#include "tst_debugger.moc"
