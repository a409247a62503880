/*
 * Ties one debugger object (a child of the main window) to the GDB session, the program console,
 * three pane pages, the edit windows and the command table. Breakpoints live in a file-level list
 * that outlives the debugger. It is read from the settings on first use and written back after
 * each change. Editor marks count lines from 0 and the list from 1; FromOne and ToOne convert
 * between them. Session signals drive the panes: a stop marks the execution line, then asks again
 * for watches, stack and locals, whose answers come back later through callbacks. Commands reach
 * the debugger through a global pointer that their handlers check, so they do nothing once
 * Uninstall has cleared it.
 */
#include "debug/DebugModule.h"

#include <QAction>
#include <QFileInfo>
#include <QInputDialog>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QToolTip>
#include <Qsci/qsciscintillabase.h>

#include "buildrun/BuildCommands.h"
#include "buildrun/BuildModule.h"
#include "buildrun/BuildRequest.h"
#include "debug/BreakpointList.h"
#include "debug/DebugPages.h"
#include "debug/DebugTexts.h"
#include "debug/GdbSession.h"
#include "debug/ProgramConsole.h"
#include "debug/RunErrors.h"
#include "editor/DCMemo.h"
#include "editor/MDIEdit.h"
#include "platform/ImageIndex.h"
#include "platform/MessageBoxes.h"
#include "platform/PathHelpers.h"
#include "settings/EnvironmentSettings.h"
#include "workbench/CommandTable.h"
#include "workbench/OutputTexts.h"
#include "workbench/ReportService.h"
#include "workbench/Workbench.h"

namespace DebugModule {

// Asks for a watch expression, with the dialog pre-filled with text. It returns nullopt on Cancel,
// so callers can tell a cancel from an empty answer. Being a variable, it can be replaced.
std::function<std::optional<QString>(QWidget*, const QString&, const QString&)> AskExpression =
    [](QWidget* parent, const QString& title, const QString& text) -> std::optional<QString> {
    bool ok = false;
    const QString answer =
        QInputDialog::getText(parent, title, QString::fromLatin1(WatchPrompt), QLineEdit::Normal, text, &ok);
    if (!ok)
        return std::nullopt;
    return answer;
};

namespace {

// Set on an editor once its file's breakpoints are drawn: from then on its
// marks are what the list follows.
constexpr const char* MarksShownProperty = "orxBreakpointsShown";


// From the list's 1-based lines to the editor's 0-based ones: {1, 12} becomes {0, 11}. ToOne does
// the reverse.
QList<int> FromOne(const QList<int>& lines)
{
    QList<int> result;
    for (int line : lines)
        result << line - 1;
    return result;
}

QList<int> ToOne(const QList<int>& lines)
{
    QList<int> result;
    for (int line : lines)
        result << line + 1;
    return result;
}

// Kept at file level so it survives the debugger being deleted and remade; Install resets only the
// loaded flag, so the next use reads the settings again.
TBreakpointList BreakpointsOfRun;
// The list comes from the settings once they are loaded (after the frame
// and its modules were made), when the first window shows its marks.
bool BreakpointsLoaded = false;

// Every path that reads the list calls this first, so the settings are read once, however the
// first window, toggle or start comes.
void LoadBreakpoints()
{
    if (BreakpointsLoaded)
        return;
    BreakpointsLoaded = true;
    BreakpointsOfRun = TBreakpointList::FromText(EnvironmentSettings.Breakpoints);
}

// The settings keep the list for the next run.
void RememberBreakpoints() { EnvironmentSettings.Breakpoints = BreakpointsOfRun.ToText(); }

// The file's lines as its editor shows them.
void FollowMarks(TEditForm* form)
{
    // Callers reach this only for windows whose marks were drawn, which implies the list was
    // already loaded. SetLines reports only real changes, so the settings are written only then;
    // windows without a file name are skipped.
    if (!form->FileName.isEmpty()
        && BreakpointsOfRun.SetLines(form->FileName, ToOne(form->Editor->BreakpointLines())))
        RememberBreakpoints();
}

// Owns the session and console as children; the three pages are children of the window and are
// added to the pane in the constructor.
class TDebugger : public QObject {
public:
    TDebugger(IWorkbench& workbench, QWidget* window);
    ~TDebugger() override;

    IWorkbench& Workbench;
    TGdbSession* Session;
    TProgramConsole* Console;
    TWatchesPage* Watches;
    TCallStackPage* Stack;
    TProgramPage* Program;

    void Start();
    void ToggleBreakpoint(TEditForm* form, int line);
    void ShowMarks(TEditForm* form);
    void AddWatch();
    void EditWatch();
    void InspectWatch();
    void DeleteWatch();
    void RemoveAllWatches();
    void RefreshWatches();
    void Hover(TEditForm* form, int position, int x, int y);
    TDebugState State() const { return Session->State(); }

private:
    void Stopped(const TStopPlace& place);
    void ShowLine(const TStackFrame& frame, bool mark);
    void ClearCurrentLine();
    void RefreshStack();
    void RefreshLocals();
    void ChooseFrame(int level);
    void Ended();
    TEditForm* WindowOf(const QString& file) const;

    // rows_ holds the shown text of each watch, index for index with expressions_.
    QStringList expressions_;
    QStringList rows_;
    // Answers for an older list of watches are dropped.
    int generation_ = 0;
    // A QPointer, so a closed editor reads as null instead of dangling.
    QPointer<TEditForm> currentForm_;
    // The last stack from the session. It is emptied on each stop and on end, so ChooseFrame
    // refuses levels until a fresh stack arrives.
    QList<TStackFrame> frames_;
};

TDebugger* Debugger = nullptr;

TDebugger::TDebugger(IWorkbench& workbench, QWidget* window)
    : QObject(window), Workbench(workbench), Session(new TGdbSession(this)), Console(new TProgramConsole(this)),
      Watches(new TWatchesPage(window)), Stack(new TCallStackPage(window)), Program(new TProgramPage(window))
{
    connect(Session, &TGdbSession::StateChanged, this, [this] { Workbench.CommandStatesChanged(); });
    connect(Session, &TGdbSession::Stopped, this, &TDebugger::Stopped);
    // GDB gives the line it really used. The list moves there (merging with a breakpoint already
    // on that line), is saved, and an open editor redraws its marks from the list.
    connect(Session, &TGdbSession::BreakpointPlaced, this, [this](const QString& file, int line, int actual) {
        BreakpointsOfRun.Move(file, line, actual);
        RememberBreakpoints();
        if (TEditForm* form = WindowOf(file))
            form->Editor->SetBreakpointLines(FromOne(BreakpointsOfRun.Lines(form->FileName)));
    });
    connect(Session, &TGdbSession::ProgramExited, this, [](int code) {
        AddBuildReportRow(QString::fromLatin1(DebugEndedRow).arg(code));
    });
    connect(Session, &TGdbSession::Failed, this,
            [this](const QString& message) { MessageBoxes::ShowError(Workbench.MainWindow(), message); });
    connect(Session, &TGdbSession::Message, this, [](const QString& text) { AddBuildReportRow(text); });
    connect(Session, &TGdbSession::Ended, this, &TDebugger::Ended);
    connect(Console, &TProgramConsole::Output, Program, &TProgramPage::Append);
    connect(Program, &TProgramPage::LineEntered, Console, &TProgramConsole::SendLine);
    connect(Stack, &TCallStackPage::FrameChosen, this, &TDebugger::ChooseFrame);
    connect(Watches->AddWatchItem, &QAction::triggered, this, &TDebugger::AddWatch);
    connect(Watches->EditWatchItem, &QAction::triggered, this, &TDebugger::EditWatch);
    connect(Watches->InspectWatchItem, &QAction::triggered, this, &TDebugger::InspectWatch);
    connect(Watches->DeleteWatchItem, &QAction::triggered, this, &TDebugger::DeleteWatch);
    connect(Watches->RemoveAllWatchesItem, &QAction::triggered, this, &TDebugger::RemoveAllWatches);
    connect(Watches->WatchListBox, &QListWidget::itemDoubleClicked, this, &TDebugger::EditWatch);
    Workbench.AddPanePage(Watches, QString::fromLatin1(WatchesPageCaption));
    Workbench.AddPanePage(Stack, QString::fromLatin1(CallStackPageCaption));
    Workbench.AddPanePage(Program, QString::fromLatin1(ProgramPageCaption));
}

TDebugger::~TDebugger()
{
    // The session goes first, taking GDB and the program with it.
    Session->disconnect(this);
    // Disconnecting first means nothing the session emits while it is deleted reaches this
    // half-destroyed object's handlers.
    delete Session;
}

void TDebugger::Start()
{
    TBuildRequest request;
    if (!BuildForDebugging(&request))
        return;
    // The usual executable now holds the debug build: say so.
    AddBuildReportRow(QString::fromLatin1(DebugBuildNote).arg(request.ExecutableName));
    // Windows whose marks are drawn first push their current marks into the list, so breakpoints
    // moved by editing reach GDB at their present lines.
    for (TEditForm* form : Workbench.EditWindows())
        if (form->Editor->property(MarksShownProperty).toBool())
            FollowMarks(form);
    LoadBreakpoints();
    TDebugLaunch launch;
    launch.Program = ShortPathOf(request.ExecutableName);
    launch.Folder = request.Folder;
    // The run parameters are split with QProcess's quoting rules, so a quoted parameter with
    // blanks stays one argument.
    launch.Arguments = QProcess::splitCommand(request.RunParameters);
    Program->ProgramOutput->clear();
    // A terminal is named only when the console opens; otherwise the launch goes without one.
    if (Console->Open())
        launch.Terminal = Console->TerminalName();
    for (const QString& file : BreakpointsOfRun.Files())
        for (int line : BreakpointsOfRun.Lines(file))
            launch.Breakpoints << TSourceBreakpoint{file, line};
    QString error;
    if (!Session->Start(launch, &error)) {
        MessageBoxes::ShowError(Workbench.MainWindow(), error);
        return;
    }
    AddBuildReportRow(QString::fromLatin1(DebugStartedRow).arg(request.ExecutableName));
    Workbench.ShowPanePage(Program);
}

// The first edit window showing the file, or null when it is not open.
TEditForm* TDebugger::WindowOf(const QString& file) const
{
    for (TEditForm* form : Workbench.EditWindows())
        if (IsSameFile(form->FileName, file))
            return form;
    return nullptr;
}

void TDebugger::ShowMarks(TEditForm* form)
{
    LoadBreakpoints();
    form->Editor->SetBreakpointLines(FromOne(BreakpointsOfRun.Lines(form->FileName)));
    // From now on the window's text changes feed the list (see AttachEditWindow).
    form->Editor->setProperty(MarksShownProperty, true);
}

void TDebugger::ToggleBreakpoint(TEditForm* form, int line)
{
    if (!form || form->FileName.isEmpty())
        return;
    TDCMemo* editor = form->Editor;
    LoadBreakpoints();
    FollowMarks(form);
    const bool set = BreakpointsOfRun.Toggle(form->FileName, line + 1);
    RememberBreakpoints();
    editor->SetBreakpointLines(FromOne(BreakpointsOfRun.Lines(form->FileName)));
    editor->setProperty(MarksShownProperty, true);
    if (set)
        Session->InsertBreakpoint(form->FileName, line + 1);
    else
        Session->RemoveBreakpoint(form->FileName, line + 1);
}

void TDebugger::Stopped(const TStopPlace& place)
{
    // Emptied so that ChooseFrame waits for the new stack.
    frames_.clear();
    ShowLine(place.Frame, true);
    if (place.Kind == TStopPlace::AtRunError) {
        // A stop with no source file is reported with "?" in place of the file.
        const QString where = place.Frame.File.isEmpty() ? QStringLiteral("?") : place.Frame.File;
        AddBuildReportRow(QString::fromLatin1(RunTimeErrorRowPrefix)
                          + QString::fromLatin1(RunErrorRowFormat)
                                .arg(where)
                                .arg(place.Frame.Line)
                                .arg(place.RunError)
                                .arg(RunErrorText(place.RunError)));
    }
    RefreshWatches();
    RefreshStack();
}

// With mark set, the execution line moves to the frame. Without it, only the caret moves, as when
// a stack frame is chosen, and the execution mark stays on the stop line.
void TDebugger::ShowLine(const TStackFrame& frame, bool mark)
{
    if (mark)
        ClearCurrentLine();
    // With mark set, the old execution line is already cleared here, so a frame without source
    // leaves no line marked.
    if (frame.File.isEmpty() || frame.Line <= 0)
        return;
    TEditForm* form = currentForm_;
    // The window that holds the execution line is used again when it is active and shows the file;
    // otherwise the file is opened or brought forward.
    const bool same = form && form == Workbench.ActiveEditor() && IsSameFile(form->FileName, frame.File);
    if (!same) {
        if (!Workbench.ActivateFile(frame.File))
            return;
        form = Workbench.ActiveEditor();
        if (!form)
            return;
    }
    TDCMemo* editor = form->Editor;
    if (mark) {
        editor->SetExecutionLine(frame.Line - 1);
        currentForm_ = form;
    }
    editor->SetCaretPos(0, frame.Line - 1);
    editor->ensureLineVisible(frame.Line - 1);
}

void TDebugger::ClearCurrentLine()
{
    if (currentForm_)
        currentForm_->Editor->SetExecutionLine(-1);
    currentForm_ = nullptr;
}

void TDebugger::RefreshWatches()
{
    // Each refresh takes a new number and its answers carry it, so answers for an older watch list
    // are dropped. For example, answers from refresh 4 that come after a deletion started refresh
    // 5 change nothing.
    const int generation = ++generation_;
    rows_.clear();
    // Every row first shows a placeholder; only a stopped program is asked for values.
    const bool stopped = State() == TDebugState::Stopped;
    for (const QString& expression : expressions_)
        rows_ << expression + QStringLiteral(": ")
                     + QString::fromLatin1(stopped ? WatchNotAvailable : WatchNotRunning);
    Watches->ShowRows(rows_);
    if (!stopped)
        return;
    for (int k = 0; k < expressions_.size(); ++k) {
        const QString expression = expressions_[k];
        Session->Evaluate(expression, [this, generation, k, expression](bool ok, const QString& value) {
            // Also guards against an index past the rows should the list have shrunk.
            if (generation != generation_ || k >= rows_.size())
                return;
            rows_[k] = ok ? expression + QStringLiteral(" = ") + value
                          : expression + QStringLiteral(": ") + QString::fromLatin1(WatchNotAvailable);
            Watches->ShowRows(rows_);
        });
    }
}

void TDebugger::RefreshStack()
{
    // The locals are asked for only once the frames are in, so they follow the new stack.
    Session->ListFrames([this](const QList<TStackFrame>& frames) {
        frames_ = frames;
        Stack->CallStackList->clear();
        for (const TStackFrame& f : frames)
            Stack->CallStackList->addItem(
                f.File.isEmpty() ? f.Routine
                                 : QStringLiteral("%1  (%2:%3)").arg(f.Routine, FileNamePart(f.File)).arg(f.Line));
        // The session's selected frame is shown only when the list has that row.
        if (Session->SelectedFrame() < Stack->CallStackList->count())
            Stack->CallStackList->setCurrentRow(Session->SelectedFrame());
        RefreshLocals();
    });
}

void TDebugger::RefreshLocals()
{
    Session->ListLocals([this](const QList<TVariable>& variables) {
        Stack->LocalsList->clear();
        for (const TVariable& v : variables)
            Stack->LocalsList->addItem(v.Name + QStringLiteral(" = ") + v.Value);
    });
}

void TDebugger::ChooseFrame(int level)
{
    // Levels are checked against the stack from the last stop.
    if (State() != TDebugState::Stopped || level < 0 || level >= frames_.size())
        return;
    Session->SelectFrame(level);
    // Only the caret goes to the chosen frame; watches and locals are then asked again after the
    // frame change.
    ShowLine(frames_[level], false);
    RefreshWatches();
    RefreshLocals();
}

void TDebugger::Ended()
{
    ClearCurrentLine();
    frames_.clear();
    Stack->Clear();
    // Refreshing while not stopped shows each watch's placeholder without asking the session.
    RefreshWatches();
}

void TDebugger::AddWatch()
{
    TEditForm* form = Workbench.ActiveEditor();
    const QString word = form ? form->Editor->WordAtCaret() : QString();
    const auto expression = AskExpression(Workbench.MainWindow(), QString::fromLatin1(AddWatchTitle), word);
    // A cancelled dialog or a blank answer adds nothing; stored expressions are trimmed.
    if (!expression || expression->trimmed().isEmpty())
        return;
    expressions_ << expression->trimmed();
    Workbench.ShowPanePage(Watches);
    RefreshWatches();
    // Selects the new watch, which is always the last row.
    Watches->WatchListBox->setCurrentRow(int(expressions_.size()) - 1);
}

void TDebugger::EditWatch()
{
    const int row = Watches->CurrentRow();
    if (row < 0 || row >= expressions_.size())
        return;
    const auto expression =
        AskExpression(Workbench.MainWindow(), QString::fromLatin1(EditWatchTitle), expressions_[row]);
    if (!expression || expression->trimmed().isEmpty())
        return;
    expressions_[row] = expression->trimmed();
    RefreshWatches();
}

void TDebugger::InspectWatch()
{
    const int row = Watches->CurrentRow();
    // Bounded by rows_ because the text shown is the row's, value included.
    if (row < 0 || row >= rows_.size())
        return;
    MessageBoxes::Show(Workbench.MainWindow(),
                       {TMsgKind::Information, QString::fromLatin1(InspectTitle), rows_[row], mbOK});
}

void TDebugger::DeleteWatch()
{
    const int row = Watches->CurrentRow();
    if (row < 0 || row >= expressions_.size())
        return;
    expressions_.removeAt(row);
    RefreshWatches();
}

void TDebugger::RemoveAllWatches()
{
    expressions_.clear();
    RefreshWatches();
}

// Shows a tooltip with the value of the word under the mouse while stopped.
void TDebugger::Hover(TEditForm* form, int position, int x, int y)
{
    if (State() != TDebugState::Stopped || position < 0)
        return;
    TDCMemo* editor = form->Editor;
    // The third argument 1 asks Scintilla for word characters only. Off a word, start equals end
    // and nothing is asked.
    const long start = editor->SendScintilla(QsciScintillaBase::SCI_WORDSTARTPOSITION, position, 1L);
    const long end = editor->SendScintilla(QsciScintillaBase::SCI_WORDENDPOSITION, position, 1L);
    if (end <= start)
        return;
    const QString word = editor->text(int(start), int(end));
    // The dwell position is relative to the viewport; the tooltip needs screen coordinates.
    const QPoint at = editor->viewport()->mapToGlobal(QPoint(x, y));
    // The answer comes later; if the editor is gone by then, no tooltip is shown.
    QPointer<TDCMemo> target = editor;
    Session->Evaluate(word, [word, at, target](bool ok, const QString& value) {
        if (ok && target)
            QToolTip::showText(at, word + QStringLiteral(" = ") + value, target);
    });
}

TEditForm* ActiveForm() { return Debugger ? Debugger->Workbench.ActiveEditor() : nullptr; }

bool IsStopped(const TCommandContext&) { return Debugger && Debugger->State() == TDebugState::Stopped; }

void StartDebugging()
{
    if (Debugger)
        Debugger->Start();
}

void RunDebugClick()
{
    if (!Debugger)
        return;
    // Stopped continues; Idle builds and then starts debugging once the build succeeds; while
    // running the click does nothing.
    if (Debugger->State() == TDebugState::Stopped)
        Debugger->Session->Continue();
    else if (Debugger->State() == TDebugState::Idle)
        BuildModule::RunBuildCommand(&StartDebugging);
}

// Wraps a session action as a command handler that ignores the checked flag and does nothing
// without a debugger.
template <typename F>
std::function<void(bool)> OnSession(F action)
{
    return [action](bool) {
        if (Debugger)
            action(*Debugger->Session);
    };
}

} // namespace

void Install(IWorkbench& workbench, TCommandTable& commands)
{
    // Install can run again: the old debugger goes, and the list is read from the settings anew on
    // next use.
    delete Debugger;
    BreakpointsLoaded = false;
    Debugger = new TDebugger(workbench, workbench.MainWindow());
    const auto active = [](const TCommandContext&) { return Debugger && Debugger->State() != TDebugState::Idle; };
    const auto running = [](const TCommandContext&) { return Debugger && Debugger->State() == TDebugState::Running; };
    const auto stoppedWithWindow = [](const TCommandContext& c) { return IsStopped(c) && c.WindowCount > 0; };
    commands.Add({
        {.Id = "RunButton", .Caption = "Run/&Debug", .Hint = "Run/Debug", .Shortcut = Qt::Key_F9, .Image = imgRun,
         .Run = [](bool) { RunDebugClick(); },
         .Look =
             [](const TCommandContext& c) {
                 TCommandLook look = BuildModule::CommandLook(TBuildCommandId::Run, c);
                 const bool free = Debugger && (Debugger->State() == TDebugState::Idle
                                                || Debugger->State() == TDebugState::Stopped);
                 // An unset Enabled from the build module counts as enabled; Run/Debug is then
                 // further limited to an idle or stopped debugger.
                 look.Enabled = look.Enabled.value_or(true) && free;
                 return look;
             }},
        {.Id = "ContinueItem", .Caption = "Co&ntinue", .Shortcut = Qt::SHIFT | Qt::Key_F9,
         .Run = OnSession([](TGdbSession& s) { s.Continue(); }), .Enabled = IsStopped},
        {.Id = "StepOverItem", .Caption = "Step &Over", .Shortcut = Qt::Key_F8,
         .Run = OnSession([](TGdbSession& s) { s.StepOver(); }), .Enabled = IsStopped},
        {.Id = "StepIntoItem", .Caption = "Step &Into", .Shortcut = Qt::Key_F7,
         .Run = OnSession([](TGdbSession& s) { s.StepInto(); }), .Enabled = IsStopped},
        {.Id = "StepOutItem", .Caption = "Step O&ut", .Shortcut = Qt::SHIFT | Qt::Key_F8,
         .Run = OnSession([](TGdbSession& s) { s.StepOut(); }), .Enabled = IsStopped},
        {.Id = "RunToCursorItem", .Caption = "&Run to Cursor", .Shortcut = Qt::Key_F4,
         .Run = OnSession([](TGdbSession& s) {
             // The caret's 0-based line plus 1 gives the session's line.
             if (TEditForm* form = ActiveForm())
                 s.RunToLine(form->FileName, form->Editor->CaretPos().y() + 1);
         }),
         .Enabled = stoppedWithWindow},
        {.Id = "PauseItem", .Caption = "P&ause", .Shortcut = Qt::CTRL | Qt::Key_F3,
         .Run = OnSession([](TGdbSession& s) { s.Pause(); }), .Enabled = running},
        {.Id = "StopDebugItem", .Caption = "&Stop Debugging", .Shortcut = Qt::CTRL | Qt::Key_F2,
         .Run = OnSession([](TGdbSession& s) {
             // The stop is reported only when something was running.
             if (s.IsActive())
                 AddBuildReportRow(QString::fromLatin1(DebugStoppedRow));
             s.Stop();
         }),
         .Enabled = active},
        {.Id = "ToggleBreakpointItem", .Caption = "Toggle Brea&kpoint", .Shortcut = Qt::Key_F5,
         .Run = [](bool) {
             // Passes the caret's 0-based line, as a gutter click does.
             if (TEditForm* form = ActiveForm())
                 Debugger->ToggleBreakpoint(form, form->Editor->CaretPos().y());
         },
         .Enabled = [](const TCommandContext& c) { return c.WindowCount > 0; }},
        {.Id = "AddWatchItem", .Caption = "Add &Watch...", .Shortcut = Qt::CTRL | Qt::Key_F5,
         .Run = [](bool) {
             if (Debugger)
                 Debugger->AddWatch();
         }},
    });
}

void Uninstall()
{
    delete Debugger;
    Debugger = nullptr;
}

void AttachEditWindow(TEditForm* form)
{
    if (!Debugger)
        return;
    TDCMemo* editor = form->Editor;
    // Every connection here uses the debugger as context, so it goes when the debugger is deleted.
    QObject::connect(editor, &TDCMemo::GutterClicked, Debugger, [form](int line) {
        if (Debugger)
            Debugger->ToggleBreakpoint(form, line);
    });
    // The marks move with the text; the list follows them.
    QObject::connect(editor, &QsciScintilla::textChanged, Debugger, [form] {
        // Until ShowMarks has run, the marks are not the list's, and following them would
        // overwrite the file's saved breakpoints with none.
        if (form->Editor->property(MarksShownProperty).toBool())
            FollowMarks(form);
    });
    // After Save As, the current marks are stored under the window's new file name.
    QObject::connect(form, &TEditForm::SavedAs, Debugger, [form] { FollowMarks(form); });
    // Sets how long the mouse must rest before a dwell is reported, which triggers Hover.
    editor->SendScintilla(QsciScintillaBase::SCI_SETMOUSEDWELLTIME, long(HoverDelayMs));
    QObject::connect(editor, &QsciScintillaBase::SCN_DWELLSTART, Debugger, [form](int position, int x, int y) {
        if (Debugger)
            Debugger->Hover(form, position, x, y);
    });
    QObject::connect(editor, &QsciScintillaBase::SCN_DWELLEND, Debugger, [](int, int) { QToolTip::hideText(); });
    // The window gets its file's text and name after it was made.
    QTimer::singleShot(0, form, [form] {
        if (Debugger)
            Debugger->ShowMarks(form);
    });
}

TGdbSession* Session() { return Debugger ? Debugger->Session : nullptr; }

TBreakpointList& Breakpoints()
{
    // Loaded first, so a caller never sees the list before the settings were read.
    LoadBreakpoints();
    return BreakpointsOfRun;
}

} // namespace DebugModule
