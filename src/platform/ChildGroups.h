#pragma once
// The process groups of outside programs that must not outlive the program
// (the compiler driver with the compiler it runs, a debugger), and the
// program's answer to TERM, HUP and INT. Each such program runs in a group
// of its own and is registered here while it runs. When one of the three
// signals arrives, the signal handler itself sends TERM to every registered
// group, so they end even when the window is busy or never runs again; the
// window is told afterwards, on its own thread, and decides how to close.
// Programs started detached (Execute) are never registered and live on.

#include <functional>

#include <QtGlobal>

// Registers a process group (the process id of a program that called
// setpgid(0, 0)); false when the fixed table is full, in which case the group
// is still ended by its owner but not on a signal.
bool RegisterChildGroup(qint64 group);
void UnregisterChildGroup(qint64 group);

// Holds a registration for as long as it lives.
class TChildGroupRegistration {
public:
    explicit TChildGroupRegistration(qint64 group) : group_(group) { RegisterChildGroup(group_); }
    ~TChildGroupRegistration() { UnregisterChildGroup(group_); }
    TChildGroupRegistration(const TChildGroupRegistration&) = delete;
    TChildGroupRegistration& operator=(const TChildGroupRegistration&) = delete;

private:
    qint64 group_;
};

// Ends every registered group: TERM, then KILL to whatever is left after
// graceMs. Waits at most graceMs plus a little; for the thread that handles
// a termination request.
void EndChildGroups(int graceMs);

// True once TERM, HUP or INT arrived.
bool TerminationRequested();

// Installs the handlers of TERM, HUP and INT. onSignal runs on the calling
// thread's event loop with the signal's number, once per signal that
// arrives, after the registered groups were sent TERM.
void InstallTerminationHandlers(std::function<void(int signal)> onSignal);

// What a child process does, between fork and exec, so that it dies with
// the program even when the program is killed outright (no handler runs):
// a process group of its own and a death signal from its parent.
void PrepareOwnedChild();
