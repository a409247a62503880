/*
 * Drives a scripted run. A repeating timer dismisses whatever modal window is up, and a zero-delay
 * single shot queued after start-up prints the root and the open files, then closes the frame.
 * Each call checks the environment variable itself, so both can be called unconditionally.
 */
#include "shell/ScriptedClose.h"

#include <cstdio>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include "editor/MDIEdit.h"
#include "settings/EnvironmentSettings.h"
#include "shell/MDIFrame.h"

namespace {

// Polled every 20 ms for the whole session; a tick with no modal window does nothing.
constexpr int DialogCheckMs = 20;

bool Scripted() { return qEnvironmentVariableIsSet(ScriptedCloseVariable); }

void Print(const QString& text)
{
    // Flushed at once so a test reading the pipe sees each line even if the program then exits.
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

} // namespace

void ArmScriptedClose()
{
    if (!Scripted())
        return;
    // The timer also runs inside a dialog's own event loop.
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        Print(QStringLiteral("dialog: %1\n").arg(modal->windowTitle()));
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    });
    timer->start(DialogCheckMs);
}

void ScheduleScriptedClose(TFrameForm* frame)
{
    if (!Scripted())
        return;
    QTimer::singleShot(0, frame, [frame = QPointer<TFrameForm>(frame)] {
        QString report = QStringLiteral("root: %1\n").arg(EnvironmentSettings.RootDir);
        for (TEditForm* form : frame->EditWindows())
            report += QStringLiteral("file: %1\n").arg(form->FileName);
        Print(report);
        // A close that is refused (a build still running) would leave the
        // program waiting for nobody.
        if (!frame->close())
            QApplication::exit(1);
    });
}
