#pragma once
// Running an outside program (the compiler driver) as a job that can be
// stopped completely. The program runs in a process group of its own, with
// standard output and error merged; what it writes is handed on as it
// arrives. Stopping ends the whole group: TERM first, KILL after a short
// grace, so that the program's own children (the compiler and its
// assembler and linker) do not live on.

#include <atomic>
#include <memory>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

// Shared by the job and whoever may stop it (a Stop button, a worker's
// owner). Copies share one flag; any thread may cancel.
class TCancelToken {
public:
    void Cancel() const { flag_->store(true); }
    bool IsCancelled() const { return flag_->load(); }

private:
    std::shared_ptr<std::atomic_bool> flag_ = std::make_shared<std::atomic_bool>(false);
};

struct TProcessResult {
    bool Started = false;
    bool Cancelled = false; // stopped through the token
    bool Crashed = false;
    int ExitCode = 0;
    // Why the program could not start: the system's message, ". ",
    // "ErrorCode=" and the error number. Empty when it started.
    QString StartFailure;
};

class TProcessRunner : public QObject {
    Q_OBJECT
public:
    // How long the group has after TERM before it gets KILL.
    static constexpr int StopGraceMs = 300;

    explicit TProcessRunner(QObject* parent = nullptr);
    ~TProcessRunner() override;

    // Runs the program in the folder until it has ended, keeping the event
    // loop of the calling thread turning (Output arrives meanwhile). When
    // the token is cancelled the whole process group is ended.
    TProcessResult Run(const QString& program, const QStringList& arguments, const QString& folder,
                       const TCancelToken& token);

    // The process group of the running program (its process id), 0 when
    // none runs.
    qint64 ProcessGroup() const { return group_; }

signals:
    // Bytes as the program wrote them, in order.
    void Output(const QByteArray& bytes);

private:
    void StopGroup();

    qint64 group_ = 0;
    bool stopping_ = false;
};

// Sends the signal to every process of the group; false when none is left.
bool SignalProcessGroup(qint64 group, int signal);
// True while a process of the group still runs (zombies do not count).
bool ProcessGroupAlive(qint64 group);
// True while the process runs (a zombie does not count).
bool ProcessAlive(qint64 pid);
