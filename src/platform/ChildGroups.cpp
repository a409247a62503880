/*
 * Keeps a fixed table of process groups, with 0 marking a free slot, which registration fills and
 * clears by compare-and-swap so that threads and the signal handler can share it without locks. On
 * TERM, HUP or INT the handler sets a flag, sends TERM to the groups in the table, and writes the
 * signal's number into one end of a socket pair. A socket notifier on the installing thread's
 * event loop reads that number and calls the callback. EndChildGroups does the same ending from an
 * ordinary thread, and PrepareOwnedChild runs in the child between fork and exec.
 */
#include "platform/ChildGroups.h"

#include <array>
#include <atomic>

#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <QThread>

#include "platform/ProcessRunner.h"

#ifdef Q_OS_UNIX
#include <csignal>
#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

namespace {

// A fixed table of plain atomics: the signal handler may read it, and may
// neither lock nor allocate.
constexpr size_t MaxGroups = 32;
std::array<std::atomic<qint64>, MaxGroups> Groups{};
std::atomic_bool Requested{false};

#ifdef Q_OS_UNIX
constexpr int HandledSignals[] = {SIGTERM, SIGHUP, SIGINT};
// The handler writes the signal's number here; the event loop reads it.
int SignalPipe[2] = {-1, -1};
// Taken in the program before any child is made, for the children's check.
const pid_t ProgramPid = ::getpid();

// Uses only async-signal-safe calls (atomic loads and stores, kill and a non-blocking write), and
// restores errno so the interrupted code sees its own value. A negative pid makes kill reach the
// whole group, and 0 and 1 are skipped because kill(0) and kill(-1) would hit the program's own
// group or every process.
extern "C" void OnTerminationSignal(int signal)
{
    const int savedErrno = errno;
    Requested.store(true);
    for (const std::atomic<qint64>& slot : Groups)
        if (const qint64 group = slot.load(); group > 1)
            ::kill(-pid_t(group), SIGTERM);
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(SignalPipe[1], &number, 1);
    errno = savedErrno;
}
#endif

bool AnyGroupAlive()
{
    for (const std::atomic<qint64>& slot : Groups)
        if (const qint64 group = slot.load(); group > 1 && ProcessGroupAlive(group))
            return true;
    return false;
}

} // namespace

bool RegisterChildGroup(qint64 group)
{
    if (group <= 1)
        return false;
    for (std::atomic<qint64>& slot : Groups) {
        qint64 empty = 0;
        // A slot holding 0 is free, and the swap claims it only if no other thread took it first.
        if (slot.compare_exchange_strong(empty, group))
            return true;
    }
    return false;
}

void UnregisterChildGroup(qint64 group)
{
    for (std::atomic<qint64>& slot : Groups) {
        qint64 expected = group;
        if (slot.compare_exchange_strong(expected, 0))
            return;
    }
}

void EndChildGroups(int graceMs)
{
    for (const std::atomic<qint64>& slot : Groups)
        SignalProcessGroup(slot.load(), SIGTERM);
    QDeadlineTimer deadline(graceMs);
    // Polls every 5 ms, so it may overrun graceMs by one sleep plus the checks.
    while (AnyGroupAlive() && !deadline.hasExpired())
        QThread::msleep(5);
    for (const std::atomic<qint64>& slot : Groups)
        SignalProcessGroup(slot.load(), SIGKILL);
}

bool TerminationRequested() { return Requested.load(); }

void InstallTerminationHandlers(std::function<void(int signal)> onSignal)
{
#ifdef Q_OS_UNIX
    // A second call returns at once, as does a failed socketpair. The write end is made
    // non-blocking so that a full buffer never stalls the handler.
    if (SignalPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, SignalPipe) != 0)
        return;
    ::fcntl(SignalPipe[1], F_SETFL, ::fcntl(SignalPipe[1], F_GETFL) | O_NONBLOCK);
    auto* notifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [onSignal = std::move(onSignal)] {
        unsigned char number = 0;
        if (::read(SignalPipe[0], &number, 1) == 1 && onSignal)
            onSignal(number);
    });
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : HandledSignals)
        ::sigaction(signal, &action, nullptr);
#else
    Q_UNUSED(onSignal);
#endif
}

void PrepareOwnedChild()
{
#ifdef Q_OS_UNIX
    ::setpgid(0, 0);
#endif
#ifdef Q_OS_LINUX
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The program may have died between the fork and the line above.
    if (::getppid() != ProgramPid)
        ::_exit(127);
#endif
}
