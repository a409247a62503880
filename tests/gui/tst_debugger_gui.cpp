// The debugger in the real frame with the real gdb and Free Pascal:
// breakpoints from the gutter and the key, moving with edits; Run/Debug,
// stepping, the current line, watches and the call stack; a run-time error
// at its line; Stop and closing the frame leaving no process.

#include <csignal>

#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolTip>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include "../core/DebugProgram.h"
#include "GuiFixture.h"
#include "buildrun/BuildCommands.h"
#include "debug/BreakpointList.h"
#include "debug/DebugModule.h"
#include "debug/GdbSession.h"
#include "editor/DCMemo.h"
#include "editor/KeyMappings.h"
#include "editor/MDIEdit.h"
#include "settings/EnvironmentSettings.h"
#include "shell/MDIFrame.h"
#include "shell/OutputPane.h"

namespace {

bool ProcessExists(qint64 pid) { return pid > 0 && ::kill(pid_t(pid), 0) == 0; }

// A click in the gutter beside a line (from 0), as the control reports it
// (offscreen, the control takes no synthetic click in its margin).
void ClickGutter(TDCMemo* editor, int line) { emit editor->marginClicked(1, line, Qt::NoModifier); }

QStringList Rows(QListWidget* list)
{
    QStringList rows;
    for (int k = 0; k < list->count(); ++k)
        rows << list->item(k)->text();
    return rows;
}

} // namespace

class TestDebuggerGui : public TGuiTest {
    Q_OBJECT

    // The program in a folder (by default one a shell would misread),
    // opened in the frame of the installation tree the build made.
    TEditForm* StartOnProgram(const QString& folder = QStringLiteral("-dir $(echo x) 'q b"))
    {
        RunParameters.clear();
        const QString path = MakeFile(folder + QStringLiteral("/my prog.pas"), DebugProgramText());
        Start({path});
        // Breakpoints an earlier test left in the settings stay out.
        DebugModule::Breakpoints() = TBreakpointList();
        EnvironmentSettings.RootDir = QStringLiteral(ORX_ROOT_DIR);
        EnvironmentSettings.AutoSaveMode = true;
        DebugModule::AskExpression = [this](QWidget*, const QString&, const QString&) {
            return std::optional<QString>(NextExpression);
        };
        QTest::qWait(1); // the window's breakpoints are drawn once it has its file
        return Active();
    }

    QString NextExpression;

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("fpc")).isEmpty())
            QSKIP("Free Pascal is not installed");
    }

    void keysCollideWithNothing();
    void breakStepWatchAndStack();
    void runErrorStopsAtItsLine();
    void brokenProgramStartsNoSession();
};

void TestDebuggerGui::keysCollideWithNothing()
{
    Start({MakeFile(QStringLiteral("a.pas"))});
    QVERIFY(Action("RunButton")->isVisible());
    QList<QAction*> actions = Frame->findChildren<QAction*>();
    actions += Active()->findChildren<QAction*>();
    for (const char* id : {"RunButton", "ContinueItem", "StepOverItem", "StepIntoItem", "StepOutItem",
                           "RunToCursorItem", "PauseItem", "StopDebugItem", "ToggleBreakpointItem", "AddWatchItem"}) {
        QAction* command = Action(QString::fromLatin1(id));
        const QKeySequence keys = command->shortcut();
        QVERIFY2(keys.count() == 1, id);
        // No other menu item of the frame or the editor window has the key,
        for (QAction* other : actions)
            QVERIFY2(other == command || !other->shortcuts().contains(keys),
                     qPrintable(keys.toString() + ": " + id + " and " + other->objectName()));
        // and no key mapping of the editor takes it (the mappings leave the
        // menu keys alone, which tst_envoptions checks for every table).
        QVERIFY2(MenuKeys().contains(keys[0]), id);
    }
    // Each item of the Build menu has its own underlined letter.
    QHash<QChar, QString> letters;
    for (QAction* item : Child<QMenu>(QStringLiteral("RunMenu"))->actions()) {
        const qsizetype amp = item->text().indexOf(u'&');
        if (amp < 0 || amp + 1 >= item->text().size())
            continue;
        const QChar letter = item->text().at(amp + 1).toLower();
        QVERIFY2(!letters.contains(letter), qPrintable(letters.value(letter) + " and " + item->text()));
        letters.insert(letter, item->text());
    }
    // Nothing to step before a session.
    QVERIFY(Action("RunButton")->isEnabled());
    QVERIFY(!Action("StepOverItem")->isEnabled());
    QVERIFY(!Action("StopDebugItem")->isEnabled());
}

void TestDebuggerGui::breakStepWatchAndStack()
{
    const QString refusal = TraceRefusal();
    if (!refusal.isEmpty())
        QSKIP(qPrintable(refusal));
    using namespace DebugLines;
    TEditForm* form = StartOnProgram();
    TDCMemo* editor = form->Editor;
    const QString file = form->FileName;

    // One breakpoint from the gutter, one from the key on a line with no code.
    ClickGutter(editor, OuterFirst - 1);
    QCOMPARE(editor->BreakpointLines(), QList<int>({OuterFirst - 1}));
    editor->SetCaretPos(0, NoCode - 1);
    Action("ToggleBreakpointItem")->trigger();
    QCOMPARE(DebugModule::Breakpoints().Lines(file), QList<int>({OuterFirst, NoCode}));
    // Two lines typed at the top move both.
    editor->SetCaretPos(0, 0);
    for (const char* comment : {"{a}", "{b}"}) {
        Type(form, QString::fromLatin1(comment));
        QTest::keyClick(editor, Qt::Key_Return);
    }
    const int shift = 2;
    QCOMPARE(DebugModule::Breakpoints().Lines(file), QList<int>({OuterFirst + shift, NoCode + shift}));
    // The settings keep them for the next run.
    QCOMPARE(TBreakpointList::FromText(EnvironmentSettings.Breakpoints).Lines(file),
             QList<int>({OuterFirst + shift, NoCode + shift}));

    Action("RunButton")->trigger();
    TGdbSession* session = DebugModule::Session();
    QTRY_COMPARE_WITH_TIMEOUT(editor->ExecutionLine(), OuterFirst + shift - 1, 30000);
    QVERIFY2(Messages.isEmpty(), qPrintable(MessageTexts().join('\n')));
    QVERIFY(BuildReportRows().join('\n').contains(QLatin1String("debug build")));
    // GDB put the breakpoint on the comment on the next line with code.
    QTRY_COMPARE(editor->BreakpointLines(), QList<int>({OuterFirst + shift - 1, WriteTotal + shift - 1}));
    QVERIFY(Action("StepOverItem")->isEnabled());
    QVERIFY(!Action("PauseItem")->isEnabled());

    auto* watches = Child<QListWidget>(QStringLiteral("WatchListBox"));
    NextExpression = QStringLiteral("n");
    Action("AddWatchItem")->trigger();
    NextExpression = QStringLiteral("Doubled");
    Action("AddWatchItem")->trigger();
    NextExpression = QStringLiteral("nosuch");
    Action("AddWatchItem")->trigger();
    QTRY_COMPARE(Rows(watches).value(0), "n = 1");
    QTRY_COMPARE(Rows(watches).value(2), "nosuch: not available here");
    // The mouse resting on a name shows its value.
    const QString statement = editor->text(OuterFirst + shift - 1);
    const long position = editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, OuterFirst + shift - 1)
                          + statement.indexOf(QLatin1String(" N ")) + 1;
    emit editor->SCN_DWELLSTART(int(position), 10, 10);
    QTRY_COMPARE(QToolTip::text(), "N = 1");

    Action("StepOverItem")->trigger();
    QTRY_COMPARE(editor->ExecutionLine(), OuterCall + shift - 1);
    QTRY_COMPARE(Rows(watches).value(1), "Doubled = 2");
    // Into Inner: its "begin" or its first statement, as the build's
    // switches lay out the line table.
    Action("StepIntoItem")->trigger();
    QTRY_VERIFY(editor->ExecutionLine() == InnerBody + shift - 1 || editor->ExecutionLine() == InnerBody + shift - 2);
    if (editor->ExecutionLine() != InnerBody + shift - 1) {
        Action("StepOverItem")->trigger();
        QTRY_COMPARE(editor->ExecutionLine(), InnerBody + shift - 1);
    }
    QTRY_COMPARE(Rows(watches).value(0), "n = 2");
    // The stack after the nested call (main, and the library's frames below).
    auto* stack = Child<QListWidget>(QStringLiteral("CallStackList"));
    QTRY_VERIFY(stack->count() >= 3);
    QVERIFY(stack->item(0)->text().startsWith(QLatin1String("INNER")));
    const QStringList frames = Rows(stack);
    const qsizetype outer = frames.indexOf(QRegularExpression(QStringLiteral("^OUTER\\b.*")));
    QVERIFY2(outer > 0, qPrintable(frames.join('\n')));
    // A double click on the caller shows its line and makes the watches
    // and the locals read there.
    emit stack->itemDoubleClicked(stack->item(int(outer)));
    QTRY_COMPARE(Rows(watches).value(0), "n = 1");
    QCOMPARE(editor->CaretPos().y(), OuterCall + shift - 1);
    auto* locals = Child<QListWidget>(QStringLiteral("LocalsList"));
    QTRY_VERIFY(Rows(locals).contains(QStringLiteral("DOUBLED = 2")));
    // Step Out leaves the chosen frame (Outer): back in the main loop.
    Action("StepOutItem")->trigger();
    QTRY_VERIFY(session->State() == TDebugState::Stopped && editor->ExecutionLine() >= LoopCall + shift - 2
                && editor->ExecutionLine() <= LoopCall + shift - 1);

    // Stop: no program left, and the current line goes.
    const qint64 pid = session->ProgramPid();
    QVERIFY(ProcessExists(pid));
    Action("StopDebugItem")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(session->State(), TDebugState::Idle, 10000);
    QCOMPARE(editor->ExecutionLine(), -1);
    QTRY_VERIFY(!ProcessExists(pid));
    QVERIFY(!Action("StepOverItem")->isEnabled());
    QTRY_COMPARE(Rows(watches).value(0), "n: not available (no program is stopped)");
}

void TestDebuggerGui::runErrorStopsAtItsLine()
{
    const QString refusal = TraceRefusal();
    if (!refusal.isEmpty())
        QSKIP(qPrintable(refusal));
    // A row's path ends at its first "(", so this folder has none.
    TEditForm* form = StartOnProgram(QStringLiteral("plain dir"));
    RunParameters = QStringLiteral("range");
    Action("RunButton")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(form->Editor->ExecutionLine(), DebugLines::RangeError - 1, 30000);
    const QString row = QStringLiteral("[Run-time Error] %1(%2): Run-time error 201: Range check error")
                            .arg(form->FileName)
                            .arg(DebugLines::RangeError);
    QTRY_VERIFY2(BuildReportRows().contains(row), qPrintable(BuildReportRows().join('\n')));
    // What the program wrote before it failed is on the Program page.
    auto* output = Child<QPlainTextEdit>(QStringLiteral("ProgramOutput"));
    QTRY_VERIFY(output->toPlainText().contains(QLatin1String("Total 12")));
    // A double click on the row goes to the line.
    form->Editor->SetCaretPos(0, 0);
    emit Pager()->RowChosen(row);
    QCOMPARE(form->Editor->CaretPos().y(), DebugLines::RangeError - 1);
    QCOMPARE(form->Editor->MarkedLine(), DebugLines::RangeError - 1);
    // Closing the frame while stopped ends GDB and the program.
    const qint64 pid = DebugModule::Session()->ProgramPid();
    QVERIFY(ProcessExists(pid));
    Frame->close();
    Flush();
    QTRY_VERIFY(!ProcessExists(pid));
}

void TestDebuggerGui::brokenProgramStartsNoSession()
{
    Start({MakeFile(QStringLiteral("broken.pas"), "program broken;\nbegin\n  x := 1;\nend.\n")});
    EnvironmentSettings.RootDir = QStringLiteral(ORX_ROOT_DIR);
    Action("RunButton")->trigger();
    QVERIFY2(BuildReportRows().join('\n').contains(QLatin1String("[Error] ")), qPrintable(BuildReportRows().join('\n')));
    QCOMPARE(DebugModule::Session()->State(), TDebugState::Idle);
    QVERIFY(Messages.isEmpty());
}

QTEST_MAIN(TestDebuggerGui)
#include "tst_debugger_gui.moc"
