#include "platform/ProcessRunner.h"
#include "platform/ChildGroups.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <csignal>
#include <cerrno>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace {

// How often the runner looks at the token while the program runs.
constexpr int CancelPollMs = 20;
// How long the runner waits for a killed group's last processes to go.
constexpr int KillWaitMs = 2000;

#ifdef Q_OS_LINUX
// The state letter of /proc/<pid>/stat and the process group; false when
// the process is gone.
bool ReadStat(const QString& statPath, char* state, qint64* group)
{
    QFile file(statPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray stat = file.readAll();
    // The command name in brackets may hold blanks and brackets itself.
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return false;
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    if (fields.size() < 3)
        return false;
    *state = fields[0].isEmpty() ? '?' : fields[0][0];
    *group = fields[2].toLongLong();
    return true;
}
#endif

void WaitUntilGroupGone(qint64 group, int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (ProcessGroupAlive(group) && !deadline.hasExpired())
        QThread::msleep(5);
}

} // namespace

bool SignalProcessGroup(qint64 group, int signal)
{
#ifdef Q_OS_UNIX
    if (group <= 1)
        return false;
    return ::kill(-pid_t(group), signal) == 0;
#else
    Q_UNUSED(group);
    Q_UNUSED(signal);
    return false;
#endif
}

bool ProcessAlive(qint64 pid)
{
#ifdef Q_OS_LINUX
    char state = 0;
    qint64 group = 0;
    return pid > 0 && ReadStat(QStringLiteral("/proc/%1/stat").arg(pid), &state, &group) && state != 'Z'
           && state != 'X';
#elif defined(Q_OS_UNIX)
    return pid > 0 && ::kill(pid_t(pid), 0) == 0;
#else
    Q_UNUSED(pid);
    return false;
#endif
}

bool ProcessGroupAlive(qint64 group)
{
#ifdef Q_OS_LINUX
    if (group <= 1 || !SignalProcessGroup(group, 0))
        return false;
    // Members that have ended but were not reaped yet (re-parented to an
    // init that reaps late) still answer a signal; they run no more.
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool number = false;
        entry.toLongLong(&number);
        char state = 0;
        qint64 processGroup = 0;
        if (number && ReadStat(QStringLiteral("/proc/") + entry + QStringLiteral("/stat"), &state, &processGroup)
            && processGroup == group && state != 'Z' && state != 'X')
            return true;
    }
    return false;
#else
    return SignalProcessGroup(group, 0);
#endif
}

TProcessRunner::TProcessRunner(QObject* parent) : QObject(parent) {}

TProcessRunner::~TProcessRunner() = default;

TProcessResult TProcessRunner::Run(const QString& program, const QStringList& arguments, const QString& folder,
                                   const TCancelToken& token)
{
    TProcessResult result;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setInputChannelMode(QProcess::ManagedInputChannel);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
#ifdef Q_OS_UNIX
    // A group of its own, so that Stop reaches every process the program
    // starts, and the IDE's own group is never signalled; and it dies with
    // the IDE, however the IDE ends.
    process.setChildProcessModifier([] { PrepareOwnedChild(); });
#endif
    connect(&process, &QProcess::readyReadStandardOutput, this,
            [this, &process] { emit Output(process.readAllStandardOutput()); });

    process.start(program, arguments);
    if (!process.waitForStarted(-1)) {
        result.StartFailure = process.errorString();
        return result;
    }
    process.closeWriteChannel(); // the compiler reads nothing
    result.Started = true;
    group_ = process.processId();
    stopping_ = false;
    // Ended at once when the IDE is told to end (a logout, kill).
    const TChildGroupRegistration registration(group_);

    QEventLoop loop;
    connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer poll;
    poll.setInterval(CancelPollMs);
    connect(&poll, &QTimer::timeout, this, [this, &token] {
        if (token.IsCancelled() && !stopping_)
            StopGroup();
    });
    poll.start();
    // A cancel that came before the start ends the program at once.
    if (token.IsCancelled())
        StopGroup();
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    poll.stop();

    const QByteArray rest = process.readAllStandardOutput();
    if (!rest.isEmpty())
        emit Output(rest);
    if (stopping_ || TerminationRequested()) {
        // The program is gone; what it started gets the rest of the grace,
        // then KILL.
        WaitUntilGroupGone(group_, StopGraceMs);
        SignalProcessGroup(group_, SIGKILL);
        WaitUntilGroupGone(group_, KillWaitMs);
        result.Cancelled = stopping_;
    }
    result.Crashed = process.exitStatus() == QProcess::CrashExit;
    result.ExitCode = process.exitCode();
    group_ = 0;
    return result;
}

void TProcessRunner::StopGroup()
{
    stopping_ = true;
    const qint64 group = group_;
    SignalProcessGroup(group, SIGTERM);
    QTimer::singleShot(StopGraceMs, this, [this, group] {
        if (group_ == group)
            SignalProcessGroup(group, SIGKILL);
    });
}
