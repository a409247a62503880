/*
 * Drives one GDB process over its MI3 interface for a debug session. Start launches GDB and checks
 * its version, and Configure then queues the settings, the breakpoints and the run. Send tags each
 * command with a token and keeps an answer handler under that token. ReadOutput splits GDB's
 * output into records for Handle, which calls the handlers, tracks the program's pid and
 * breakpoint moves, and passes stops to HandleStopped and ReportStop. The state goes Idle,
 * Starting, Running or Stopped, Ending, and back to Idle. Commands check that state first, and
 * Stop and Finished end the session.
 */
#include "debug/GdbSession.h"

#include <csignal>
#include <sys/prctl.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include "debug/DebugTexts.h"
#include "debug/RunErrors.h"
#include "platform/PathHelpers.h"

namespace {

// fullname is preferred, so the file is GDB's full path when it knows one. file is used when
// fullname is missing or empty.
TStackFrame FrameOf(const TMiValue& frame)
{
    TStackFrame result;
    result.Level = frame.Number(u"level");
    result.Routine = frame.TextOf(u"func");
    result.File = frame.TextOf(u"fullname");
    if (result.File.isEmpty())
        result.File = frame.TextOf(u"file");
    result.Line = frame.Number(u"line");
    return result;
}

// A frame counts as source only when it has both a file and a positive line.
bool HasSource(const TStackFrame& frame) { return !frame.File.isEmpty() && frame.Line > 0; }

// The register that holds a routine's first argument where the program
// stops in the run-time error routine.
QByteArray FirstArgumentRegister(const QString& arch)
{
    if (arch.contains(QLatin1String("x86-64")))
        return "$rdi";
    if (arch.startsWith(QLatin1String("aarch64")))
        return "$x0";
    if (arch.startsWith(QLatin1String("arm")))
        return "$r0";
    // Any other architecture falls back to $eax.
    return "$eax";
}


} // namespace

TGdbSession::TGdbSession(QObject* parent) : QObject(parent) {}

// Disconnecting first keeps Finished and ReadOutput from running while the object is being
// destroyed. The destructor can block for up to twice GdbExitWaitMs if GDB does not exit.
TGdbSession::~TGdbSession()
{
    if (!gdb_)
        return;
    gdb_->disconnect(this);
    if (gdb_->state() != QProcess::NotRunning) {
        gdb_->write("-gdb-exit\n");
        gdb_->closeWriteChannel();
        if (!gdb_->waitForFinished(GdbExitWaitMs)) {
            gdb_->kill();
            gdb_->waitForFinished(GdbExitWaitMs);
        }
    }
}

// The line starting with "GNU gdb" is used, or the first line if there is none. The last number in
// it wins, so "GNU gdb (GDB) 13.2" gives "13.2" and a major of 13. Without any number the result
// is empty and the major is 0.
QString TGdbSession::GdbVersion(const QString& consoleText, int* major)
{
    static const QRegularExpression number(QStringLiteral("(\\d+)\\.(\\d+)(\\.\\d+)*"));
    // The banner's line; GDB may have said other things before it.
    const QStringList lines = consoleText.split(u'\n');
    QString first = lines.value(0);
    for (const QString& line : lines)
        if (line.startsWith(QLatin1String("GNU gdb"))) {
            first = line;
            break;
        }
    QString version;
    *major = 0;
    for (const QRegularExpressionMatch& m : number.globalMatch(first)) {
        version = m.captured(0);
        *major = m.captured(1).toInt();
    }
    return version;
}

// A session already in progress is refused. Arguments containing any whitespace, line breaks
// included, are rejected before any state changes. All per-session fields are then reset so that
// nothing from the previous run survives.
bool TGdbSession::Start(const TDebugLaunch& launch, QString* error)
{
    if (state_ != TDebugState::Idle)
        return false;
    for (const QString& argument : launch.Arguments) {
        if (argument.contains(QRegularExpression(QStringLiteral("\\s")))) {
            *error = QString::fromLatin1(ArgumentWithBlankMessage).arg(argument);
            return false;
        }
    }
    launch_ = launch;
    launch_.Program = QFileInfo(launch.Program).absoluteFilePath();
    buffer_.clear();
    handlers_.clear();
    breakpoints_.clear();
    runErrorBreakpoint_ = temporaryBreakpoint_ = -1;
    programPid_ = 0;
    selectedFrame_ = 0;
    fatalSignalSeen_ = failed_ = false;
    consoleText_.clear();

    // This is the previous session's process. Since the state is Idle it has already finished.
    delete gdb_;
    gdb_ = new QProcess(this);
    gdb_->setProcessChannelMode(QProcess::MergedChannels);
    gdb_->setWorkingDirectory(launch_.Folder);
    // GDB goes with this program however it ends; GDB takes the program it
    // started with it.
    gdb_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    connect(gdb_, &QProcess::readyReadStandardOutput, this, &TGdbSession::ReadOutput);
    // Only FailedToStart is handled here. Setting failed_ keeps Finished from adding the generic
    // "ended unexpectedly" message.
    connect(gdb_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart)
            return;
        failed_ = true;
        emit Failed(QString::fromLatin1(GdbMissingMessage).arg(gdb_->errorString()));
        Finished();
    });
    connect(gdb_, &QProcess::finished, this, &TGdbSession::Finished);
    const QString program = launch_.Gdb.isEmpty() ? QString::fromLatin1(GdbProgram) : launch_.Gdb;
    SetState(TDebugState::Starting);
    gdb_->start(program, {QStringLiteral("--interpreter=mi3"), QStringLiteral("-q"), QStringLiteral("-nx"),
                          QStringLiteral("-iex"), QStringLiteral("set debuginfod enabled off"), launch_.Program});
    // The banner arrives as console records before this answer. Handle collects them in
    // consoleText_ and clears it only after the handler runs, so the handler sees the banner.
    // Configure runs only once the version has passed.
    Send("-gdb-version", [this](const TMiRecord&) {
        int major = 0;
        const QString version = GdbVersion(consoleText_, &major);
        if (major < MinGdbMajor) {
            failed_ = true;
            emit Failed(QString::fromLatin1(GdbTooOldMessage).arg(version.isEmpty() ? QStringLiteral("?") : version)
                            .arg(MinGdbMajor));
            Stop();
            return;
        }
        Configure();
    });
    return true;
}

// Every command is written at once without waiting for answers. The tokens pair each answer with
// its handler, and -exec-run comes last so the breakpoints are requested before the program
// starts.
void TGdbSession::Configure()
{
    Send("-gdb-set confirm off");
    Send("-gdb-set mi-async on");
    // No shell between GDB and the program: its arguments go as words.
    Send("-gdb-set startup-with-shell off");
    // Width and height 0 stop GDB from wrapping or paging its output.
    Send("-gdb-set width 0");
    Send("-gdb-set height 0");
    Send("-inferior-tty-set " + MiQuoted(launch_.Terminal.isEmpty() ? QStringLiteral("/dev/null") : launch_.Terminal));
    if (!launch_.Folder.isEmpty())
        Send("-environment-cd " + MiQuoted(launch_.Folder));
    // Words without blanks (Start checked that): GDB splits at blanks only.
    if (!launch_.Arguments.isEmpty())
        Send("-exec-arguments " + launch_.Arguments.join(u' ').toUtf8());
    // With -f the breakpoint stays pending until the library that holds the routine is loaded. If
    // the insert fails, runErrorBreakpoint_ stays -1.
    Send("-break-insert -f " + MiQuoted(QString::fromLatin1(RunErrorRoutine)), [this](const TMiRecord& r) {
        if (const TMiValue* bkpt = r.Results.Field(u"bkpt"))
            runErrorBreakpoint_ = bkpt->Number(u"number", -1);
    });
    for (const TSourceBreakpoint& b : launch_.Breakpoints)
        InsertBreakpoint(b.File, b.Line);
    Send("-exec-run", [this](const TMiRecord& r) {
        if (r.Class != QLatin1String("error"))
            return;
        failed_ = true;
        emit Failed(r.Results.TextOf(u"msg"));
        Stop();
    });
}

QByteArray TGdbSession::BreakpointCommand(const QString& file, int line, bool temporary) const
{
    return QByteArray("-break-insert ") + (temporary ? "-t " : "") + "-f --source " + MiQuoted(file) + " --line "
           + QByteArray::number(line);
}

// Adding these options scopes a command to the current thread and the selected frame. For example,
// thread 1 and frame 2 give " --thread 1 --frame 2".
QByteArray TGdbSession::FrameOptions() const
{
    return " --thread " + QByteArray::number(threadId_) + " --frame " + QByteArray::number(selectedFrame_);
}

// When no GDB process is running, nothing is written, the handler is dropped and -1 is returned.
// Each command gets a new token as its prefix. An error answer to a command sent without a handler
// becomes a Message in Handle.
qint64 TGdbSession::Send(const QByteArray& command, THandler handler)
{
    if (!gdb_ || gdb_->state() == QProcess::NotRunning)
        return -1;
    const qint64 token = nextToken_++;
    if (handler)
        handlers_.insert(token, std::move(handler));
    gdb_->write(QByteArray::number(token) + command + '\n');
    return token;
}

// The timer's total is added through a destructor, so it is counted on every way out of this
// method.
void TGdbSession::ReadOutput()
{
    QElapsedTimer handling;
    handling.start();
    // Added even when a handler ended the session midway.
    struct TAddTime {
        QElapsedTimer& Timer;
        qint64& Total;
        ~TAddTime() { Total += Timer.nsecsElapsed(); }
    } addTime{handling, handlingNs_};
    buffer_ += gdb_->readAllStandardOutput();
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = buffer_.indexOf('\n', start);
        if (end < 0)
            break;
        // Lines that do not parse as MI records are skipped.
        if (const auto record = ParseMiRecord(QByteArrayView(buffer_).sliced(start, end - start)))
            Handle(*record);
        start = end + 1;
        if (!gdb_)
            return;
    }
    // Only whole lines are consumed. An incomplete last line stays in buffer_ until more output
    // arrives.
    buffer_.remove(0, start);
}

void TGdbSession::Handle(const TMiRecord& record)
{
    switch (record.Kind) {
    case TMiRecordKind::Console:
        consoleText_ += record.Stream;
        return;
    case TMiRecordKind::Result: {
        if (record.Class == QLatin1String("running"))
            SetState(TDebugState::Running);
        // take() removes the handler, so each token is answered only once.
        const THandler handler = handlers_.take(record.Token);
        if (handler)
            handler(record);
        else if (record.Class == QLatin1String("error") && state_ != TDebugState::Ending)
            emit Message(record.Results.TextOf(u"msg"));
        // Clearing this after every answer means the console text gathered next belongs to the
        // next command.
        consoleText_.clear();
        return;
    }
    case TMiRecordKind::ExecAsync:
        if (record.Class == QLatin1String("running")) {
            if (state_ != TDebugState::Ending)
                SetState(TDebugState::Running);
        } else if (record.Class == QLatin1String("stopped")) {
            HandleStopped(record.Results);
        }
        return;
    // The pid is kept so that Finished can kill a program that GDB left behind.
    // breakpoint-modified arrives when GDB resolves or moves a breakpoint.
    case TMiRecordKind::NotifyAsync:
        if (record.Class == QLatin1String("thread-group-started"))
            programPid_ = record.Results.TextOf(u"pid").toLongLong();
        else if (record.Class == QLatin1String("thread-group-exited"))
            programPid_ = 0;
        else if (record.Class == QLatin1String("breakpoint-modified"))
            if (const TMiValue* bkpt = record.Results.Field(u"bkpt"))
                Placed(*bkpt);
        return;
    default:
        return;
    }
}

void TGdbSession::Placed(const TMiValue& bkpt)
{
    const int number = bkpt.Number(u"number", -1);
    auto it = breakpoints_.find(number);
    const int line = bkpt.Number(u"line");
    if (it == breakpoints_.end() || line <= 0 || line == it->Line)
        return;
    it->Line = line;
    emit BreakpointPlaced(it->Asked.File, it->Asked.Line, line);
}

// The breakpoint is recorded only when GDB's answer carries a bkpt, so a refused insert is never
// tracked.
void TGdbSession::InsertBreakpoint(const QString& file, int line)
{
    if (state_ == TDebugState::Idle || state_ == TDebugState::Ending)
        return;
    Send(BreakpointCommand(file, line, false), [this, file, line](const TMiRecord& r) {
        const TMiValue* bkpt = r.Results.Field(u"bkpt");
        if (!bkpt)
            return;
        breakpoints_.insert(bkpt->Number(u"number", -1), {{file, line}, 0});
        Placed(*bkpt);
    });
}

void TGdbSession::RemoveBreakpoint(const QString& file, int line)
{
    for (auto it = breakpoints_.begin(); it != breakpoints_.end(); ++it) {
        if ((it->Line == line || (it->Line == 0 && it->Asked.Line == line)) && IsSameFile(it->Asked.File, file)) {
            Send("-break-delete " + QByteArray::number(it.key()));
            breakpoints_.erase(it);
            return;
        }
    }
}

// Exit reports are handled even while the session is ending. The exit code is read as octal, so
// "010" gives 8. When there is no code, the result is 0 for exited-normally and -1 otherwise.
void TGdbSession::HandleStopped(const TMiValue& results)
{
    const QString reason = results.TextOf(u"reason");
    if (reason.startsWith(QLatin1String("exited"))) {
        bool ok = false;
        int code = results.TextOf(u"exit-code").toInt(&ok, 8);
        if (!ok)
            code = reason == QLatin1String("exited-normally") ? 0 : -1;
        programPid_ = 0;
        emit ProgramExited(code);
        Stop();
        return;
    }
    // Any other stop that comes after Stop is ignored.
    if (state_ == TDebugState::Ending)
        return;
    threadId_ = results.Number(u"thread-id", threadId_);
    selectedFrame_ = 0;
    const TMiValue emptyFrame{TMiValue::Tuple, {}, {}};
    const TMiValue* frame = results.Field(u"frame");
    if (!frame)
        frame = &emptyFrame;
    const int bkptno = results.Number(u"bkptno", -1);
    // A stop somewhere other than the Run to Cursor breakpoint deletes that breakpoint so it
    // cannot fire later. GDB removes it itself when it is hit, since it was inserted with -t.
    if (temporaryBreakpoint_ >= 0) {
        if (bkptno != temporaryBreakpoint_)
            Send("-break-delete " + QByteArray::number(temporaryBreakpoint_));
        temporaryBreakpoint_ = -1;
    }

    TStopPlace place;
    // The stop is at the entry of the run-time error routine, so the error number is read from the
    // first-argument register. The frame is copied because the answer arrives after results is
    // gone.
    if (reason == QLatin1String("breakpoint-hit") && bkptno >= 0 && bkptno == runErrorBreakpoint_) {
        // After a fatal signal the library turns it into its run-time
        // error; the user has seen that stop already, and the program may
        // now end with its message.
        if (fatalSignalSeen_) {
            Send("-exec-continue");
            return;
        }
        SetState(TDebugState::Stopped);
        const TMiValue copy = *frame;
        Send("-data-evaluate-expression " + FirstArgumentRegister(frame->TextOf(u"arch")),
             [this, copy](const TMiRecord& r) {
                 TStopPlace runError;
                 runError.Kind = TStopPlace::AtRunError;
                 runError.RunError = r.Results.TextOf(u"value").toInt();
                 ReportStop(runError, copy);
             });
        return;
    }
    // A nonzero run-time error from RunErrorOfSignal marks the signal as fatal. fatalSignalSeen_
    // then stays set for the rest of the session.
    if (reason == QLatin1String("signal-received")) {
        place.Signal = results.TextOf(u"signal-name");
        place.RunError = RunErrorOfSignal(place.Signal);
        place.Kind = place.RunError ? TStopPlace::AtRunError : TStopPlace::Interrupted;
        fatalSignalSeen_ = fatalSignalSeen_ || place.RunError != 0;
    } else if (reason == QLatin1String("breakpoint-hit") && bkptno != temporaryBreakpoint_) {
        place.Kind = TStopPlace::AtBreakpoint;
    } else if (reason == QLatin1String("end-stepping-range") || reason == QLatin1String("function-finished")
               || reason == QLatin1String("location-reached") || reason == QLatin1String("breakpoint-hit")) {
        place.Kind = TStopPlace::AfterStep;
    }
    SetState(TDebugState::Stopped);
    ReportStop(place, *frame);
}

// place is taken by value so the lambda can change its frame. When the stop has no source line,
// the innermost frame with one is chosen, and selectedFrame_ is set so that Evaluate, ListLocals
// and StepOut act in that frame. If no frame has a source line, the original frame is reported.
void TGdbSession::ReportStop(TStopPlace place, const TMiValue& frame)
{
    place.Frame = FrameOf(frame);
    if (HasSource(place.Frame)) {
        emit Stopped(place);
        return;
    }
    // Stopped in code without line information (the run-time library, the
    // C library while paused): the user's innermost frame is the place.
    ListFrames([this, place](const QList<TStackFrame>& frames) mutable {
        for (const TStackFrame& f : frames) {
            if (HasSource(f)) {
                place.Frame = f;
                selectedFrame_ = f.Level;
                break;
            }
        }
        emit Stopped(place);
    });
}

void TGdbSession::ExecCommand(const char* command)
{
    if (state_ != TDebugState::Stopped)
        return;
    // The state changes now, so a second key before GDB's answer waits.
    SetState(TDebugState::Running);
    // On an error the state returns to Stopped only if it is still Running, because a stop or an
    // end may have changed it meanwhile.
    Send(QByteArray(command), [this](const TMiRecord& r) {
        if (r.Class == QLatin1String("error")) {
            emit Message(r.Results.TextOf(u"msg"));
            if (state_ == TDebugState::Running)
                SetState(TDebugState::Stopped);
        }
    });
}

void TGdbSession::Continue() { ExecCommand("-exec-continue"); }
void TGdbSession::StepOver() { ExecCommand("-exec-next"); }
void TGdbSession::StepInto() { ExecCommand("-exec-step"); }

void TGdbSession::StepOut()
{
    if (state_ != TDebugState::Stopped)
        return;
    // Out of the frame the user looks at, not out of a library routine.
    ExecCommand(("-exec-finish" + FrameOptions()).constData());
}

// The state becomes Running at once. Continue is sent from the insert's answer whether or not GDB
// placed the temporary breakpoint.
void TGdbSession::RunToLine(const QString& file, int line)
{
    if (state_ != TDebugState::Stopped)
        return;
    SetState(TDebugState::Running);
    Send(BreakpointCommand(file, line, true), [this](const TMiRecord& r) {
        if (const TMiValue* bkpt = r.Results.Field(u"bkpt"))
            temporaryBreakpoint_ = bkpt->Number(u"number", -1);
        Send("-exec-continue");
    });
}

// The interruption comes back later as a stopped record with the reason signal-received.
void TGdbSession::Pause()
{
    if (state_ == TDebugState::Running)
        Send("-exec-interrupt");
}

// Ending makes Handle drop error messages and HandleStopped drop stops. Clearing the handlers
// drops the answers still pending. The QPointer keeps the timer from touching a process that a
// later Start has deleted. GDB's finished signal then calls Finished.
void TGdbSession::Stop()
{
    if (!gdb_ || state_ == TDebugState::Idle || state_ == TDebugState::Ending)
        return;
    SetState(TDebugState::Ending);
    handlers_.clear();
    if (gdb_->state() == QProcess::NotRunning) {
        Finished();
        return;
    }
    // GDB ends the program it started when it exits; one that does not
    // answer (hung in a system call) is killed, and takes the program along.
    gdb_->write("-gdb-exit\n");
    gdb_->closeWriteChannel();
    QPointer<QProcess> gdb = gdb_;
    QTimer::singleShot(GdbExitWaitMs, this, [gdb] {
        if (gdb && gdb->state() != QProcess::NotRunning)
            gdb->kill();
    });
}

// The Idle check makes repeated calls harmless. The generic failure message is emitted only when
// nobody asked for the end and no failure was reported before.
void TGdbSession::Finished()
{
    if (state_ == TDebugState::Idle)
        return;
    if (state_ != TDebugState::Ending && !failed_)
        emit Failed(QString::fromLatin1(GdbEndedMessage));
    if (gdb_ && gdb_->state() != QProcess::NotRunning) {
        gdb_->kill();
        gdb_->waitForFinished(GdbExitWaitMs);
    }
    // A program GDB left behind (GDB killed before it could end it).
    if (programPid_ > 0) {
        // The pid is killed only if /proc still shows it running the launched program, so a pid
        // reused by another process is left alone.
        const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(programPid_)).symLinkTarget();
        if (!exe.isEmpty() && IsSameFile(exe, launch_.Program))
            ::kill(pid_t(programPid_), SIGKILL);
        programPid_ = 0;
    }
    handlers_.clear();
    SetState(TDebugState::Idle);
    emit Ended();
}

// StateChanged is emitted only on an actual change.
void TGdbSession::SetState(TDebugState state)
{
    if (state == state_)
        return;
    state_ = state;
    emit StateChanged(state);
}

void TGdbSession::Evaluate(const QString& expression, TValueAnswer answer)
{
    if (state_ != TDebugState::Stopped) {
        // The answer is deferred by a zero-delay timer, so callers always receive it later, just
        // as they would from GDB.
        QTimer::singleShot(0, this, [answer] { answer(false, QString::fromLatin1(WatchNotRunning)); });
        return;
    }
    Send("-data-evaluate-expression" + FrameOptions() + ' ' + MiQuoted(expression),
         [answer](const TMiRecord& r) {
             if (r.Class == QLatin1String("done"))
                 answer(true, r.Results.TextOf(u"value"));
             else
                 answer(false, r.Results.TextOf(u"msg"));
         });
}

void TGdbSession::ListFrames(std::function<void(const QList<TStackFrame>&)> answer)
{
    // Only the thread is given, not the selected frame, so the whole stack is listed from level 0.
    Send("-stack-list-frames --thread " + QByteArray::number(threadId_), [answer](const TMiRecord& r) {
        QList<TStackFrame> frames;
        if (const TMiValue* stack = r.Results.Field(u"stack"))
            for (const auto& item : stack->Items)
                frames << FrameOf(item.second);
        answer(frames);
    });
}

void TGdbSession::ListLocals(std::function<void(const QList<TVariable>&)> answer)
{
    // The locals listed are those of the selected frame. --all-values includes each value
    // alongside the name and type.
    Send("-stack-list-variables" + FrameOptions() + " --all-values", [answer](const TMiRecord& r) {
        QList<TVariable> variables;
        if (const TMiValue* list = r.Results.Field(u"variables"))
            for (const auto& item : list->Items)
                variables << TVariable{item.second.TextOf(u"name"), item.second.TextOf(u"value"),
                                       item.second.TextOf(u"type")};
        answer(variables);
    });
}

// The choice is ignored unless the program is stopped. It affects later Evaluate, ListLocals and
// StepOut, and each new stop resets it to 0.
void TGdbSession::SelectFrame(int level)
{
    if (state_ == TDebugState::Stopped && level >= 0)
        selectedFrame_ = level;
}
