#include "shell/SignalShutdown.h"

#include <cstdlib>

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

#include "buildrun/BuildCommands.h"
#include "platform/ChildGroups.h"
#include "platform/ProcessRunner.h"
#include "shell/MDIFrame.h"

namespace {

// How often the close looks whether the ended build has unwound.
constexpr int BuildEndPollMs = 20;
constexpr int SignalExitBase = 128;

// Platforms that draw nowhere a user could see.
bool DisplayPresent()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// The build unwinds first (its temporary file goes, its rows arrive); then
// the frame closes with its questions, or, where none can be asked, the
// program ends.
void CloseAfterBuild(QPointer<TFrameForm> frame, int signal)
{
    if (CompilerRunning()) {
        QTimer::singleShot(BuildEndPollMs, qApp, [frame, signal] { CloseAfterBuild(frame, signal); });
        return;
    }
    if (!frame || !DisplayPresent())
        std::_Exit(SignalExitBase + signal);
    frame->close();
}

} // namespace

void EndOnTerminationSignals(TFrameForm* frame)
{
    InstallTerminationHandlers([frame = QPointer<TFrameForm>(frame)](int signal) {
        static int received = 0;
        EndChildGroups(TProcessRunner::StopGraceMs);
        // A second signal: the user insists.
        if (++received > 1)
            std::_Exit(SignalExitBase + signal);
        CloseAfterBuild(frame, signal);
    });
}
