#pragma once
// A debug session: GDB started as a separate process on its machine
// interface, the program run under it, and the state the commands depend
// on. Everything the session learns arrives as signals on the thread that
// made it; GDB's answers are matched to the commands by their tokens.
//
//   Idle -> Starting -> Running <-> Stopped -> Ending -> Idle
//
// Commands that do not fit the state are ignored, so a key pressed twice
// cannot confuse GDB.

#include <functional>

#include <QHash>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "debug/MiOutput.h"

enum class TDebugState { Idle, Starting, Running, Stopped, Ending };

struct TSourceBreakpoint {
    QString File; // full path
    int Line = 0; // from 1
};

struct TDebugLaunch {
    QString Gdb;          // the GDB program; empty: "gdb" on the PATH
    QString Program;      // the executable, full path
    QStringList Arguments;
    QString Folder;       // where the program runs
    QString Terminal;     // its terminal; empty: none (its output is dropped)
    QList<TSourceBreakpoint> Breakpoints;
};

struct TStackFrame {
    int Level = 0;
    QString Routine;
    QString File; // full path; empty when GDB has no source for the frame
    int Line = 0;
};

struct TStopPlace {
    enum TKind { AtBreakpoint, AfterStep, Interrupted, AtRunError, Other };
    TKind Kind = Other;
    TStackFrame Frame;  // the innermost frame with a source file, if any
    int RunError = 0;   // for AtRunError: the run-time error's number
    QString Signal;     // the signal that stopped the program, if one did
};

struct TVariable {
    QString Name;
    QString Value;
    QString Type;
};

class TGdbSession : public QObject {
    Q_OBJECT
public:
    explicit TGdbSession(QObject* parent = nullptr);
    // Ends GDB and the program if they still run.
    ~TGdbSession() override;

    TDebugState State() const { return state_; }
    bool IsActive() const { return state_ != TDebugState::Idle; }
    // The process id of the program while it runs; 0 otherwise.
    qint64 ProgramPid() const { return programPid_; }
    // The time spent reading and handling GDB's output so far, in
    // nanoseconds: the session's own share of a step (the benchmark).
    qint64 HandlingNanoseconds() const { return handlingNs_; }
    // The stack frame the watches and locals are read in.
    int SelectedFrame() const { return selectedFrame_; }

    // Checks the arguments (GDB cannot pass one with a blank without a
    // shell) and starts GDB; false with the reason in *error when it cannot.
    // The rest of the start is reported by signals.
    bool Start(const TDebugLaunch& launch, QString* error);

    void Continue();
    void StepOver();
    void StepInto();
    void StepOut();
    void RunToLine(const QString& file, int line);
    // Interrupts the running program.
    void Pause();
    // Ends the program and GDB; nothing of either is left running.
    void Stop();

    void InsertBreakpoint(const QString& file, int line);
    void RemoveBreakpoint(const QString& file, int line);

    // Reads an expression's value in the selected frame; the answer comes
    // later (never before the call returns): ok false with GDB's message.
    using TValueAnswer = std::function<void(bool ok, const QString& value)>;
    void Evaluate(const QString& expression, TValueAnswer answer);
    void ListFrames(std::function<void(const QList<TStackFrame>&)> answer);
    void ListLocals(std::function<void(const QList<TVariable>&)> answer);
    // Makes another frame the one watches and locals are read in.
    void SelectFrame(int level);

    // The version in GDB's answer to -gdb-version ("13.1") and its major
    // number (0 when there is none).
    static QString GdbVersion(const QString& consoleText, int* major);

signals:
    void StateChanged(TDebugState state);
    // The program stopped; the place's file may be empty (no source).
    void Stopped(const TStopPlace& place);
    // GDB placed a breakpoint asked for at (file, line) on actualLine.
    void BreakpointPlaced(const QString& file, int line, int actualLine);
    void ProgramExited(int exitCode);
    // A failure to show the user once (GDB missing or too old, an error of
    // a command); the session ends after a failure to start.
    void Failed(const QString& message);
    // GDB's messages of an error that leaves the session going.
    void Message(const QString& text);
    // The session is over: GDB and the program are gone.
    void Ended();

private:
    using THandler = std::function<void(const TMiRecord&)>;
    qint64 Send(const QByteArray& command, THandler handler = {});
    void ReadOutput();
    void Handle(const TMiRecord& record);
    void HandleStopped(const TMiValue& results);
    void ReportStop(TStopPlace place, const TMiValue& frame);
    void SetState(TDebugState state);
    void Finished();
    void Configure();
    QByteArray BreakpointCommand(const QString& file, int line, bool temporary) const;
    QByteArray FrameOptions() const;
    void ExecCommand(const char* command);

    QProcess* gdb_ = nullptr;
    TDebugState state_ = TDebugState::Idle;
    TDebugLaunch launch_;
    QByteArray buffer_;
    qint64 nextToken_ = 1;
    QHash<qint64, THandler> handlers_;
    // GDB's breakpoints by number: the place asked for and the line GDB
    // placed it on.
    struct TPlaced {
        TSourceBreakpoint Asked;
        int Line = 0;
    };
    QHash<int, TPlaced> breakpoints_;
    void Placed(const TMiValue& bkpt);
    int runErrorBreakpoint_ = -1;
    int temporaryBreakpoint_ = -1;
    qint64 programPid_ = 0;
    int threadId_ = 1;
    int selectedFrame_ = 0;
    bool fatalSignalSeen_ = false;
    bool versionChecked_ = false;
    bool failed_ = false;
    QString consoleText_;
    qint64 handlingNs_ = 0;
};
