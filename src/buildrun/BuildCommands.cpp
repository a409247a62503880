/*
 * Runs the build commands on the primary file. Each command takes a request snapshot and holds a
 * TBuildScope for its whole run. It then checks that the file exists, runs PrepareBuild and calls
 * RunCompiler. Execute then starts the built program detached, while HTML files open in the
 * desktop browser instead. PrepareBuild records the previous current folder in SavedBuildDir, and
 * EndBuild restores it.
 */
#include "buildrun/BuildCommands.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QUrl>

#include "buildrun/BuildJob.h"
#include "buildrun/BuildModule.h"
#include "buildrun/BuildRequest.h"
#include "buildrun/BuildScope.h"
#include "buildrun/BuildTexts.h"
#include "settings/ConfigFile.h"
#include "editor/DCMemo.h"
#include "editor/MDIEdit.h"
#include "platform/MessageBoxes.h"
#include "platform/PathHelpers.h"
#include "settings/EnvironmentSettings.h"
#include "buildrun/PrimaryFile.h"
#include "workbench/ReportService.h"
#include "workbench/Workbench.h"

// Read into each request when a command starts, so later edits do not reach a command already
// running.
QString RunParameters;

namespace {

// The folder that was current when the last preparation began.
QString SavedBuildDir;

// The request for a command, from the primary file, the configuration and
// the settings as they are now.
TBuildRequest TakeBuildRequest(TBuildCommand command)
{
    // Taken once per command, so the windows changing during the build do not alter its file, kind
    // or configuration.
    return MakeBuildRequest(command, PrimaryFileName(), PrimaryFileKind(), CurrentConfig(), EnvironmentSettings,
                            RunParameters);
}

void RunCommand(TBuildCommand command)
{
    TBuildRequest request = TakeBuildRequest(command);
    // The scope spans the command; its token is what the Stop box cancels.
    TBuildScope scope;
    if (!CheckPrimaryExists(request.PrimaryFileName) || !PrepareBuild(request))
        return;
    // Commands whose request does not run the compiler end after preparation.
    if (request.RunsCompiler())
        RunCompiler(request, scope.Token());
}

bool UsesLauncher(int target) { return target == tkWin32Con || target == tkMSDOS; }

// Waits up to the deadline for the executable to appear.
bool AppearsInTime(const QString& file)
{
    // Polls every 20 ms until ExecutableWaitMs runs out; the sleep processes no events, so the
    // caller is blocked while it waits.
    QDeadlineTimer deadline(ExecutableWaitMs);
    while (!QFileInfo::exists(file)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

// Starts the built program detached in the primary file's folder, through
// the launcher for console kinds when it is there.
void StartProgram(const TBuildRequest& request)
{
    // The parameters are split with shell-like quoting, so "a "b c"" gives two arguments.
    QStringList arguments = QProcess::splitCommand(request.RunParameters);
    QString program = ShortPathOf(request.ExecutableName);
    // The launcher is used only when it is executable; it then receives the program as its first
    // argument, followed by the parameters.
    if (UsesLauncher(request.Config.Target) && QFileInfo(request.LauncherName).isExecutable()) {
        arguments.prepend(program);
        program = ShortPathOf(request.LauncherName);
    }
    QProcess::startDetached(program, arguments, request.Folder);
}

} // namespace

bool CheckPrimaryExists(const QString& fileName)
{
    if (QFileInfo(fileName).isFile())
        return true;
    // The failure is reported only as a build report row.
    AddBuildReportRow(QStringLiteral("File \"%1\" not found.").arg(fileName));
    return false;
}

void RestoreNormalCursor()
{
    // Override cursors stack, so each one is popped until none is left.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void EndBuild()
{
    // Stays empty until the first preparation has run.
    if (!SavedBuildDir.isEmpty())
        QDir::setCurrent(SavedBuildDir);
    RestoreNormalCursor();
}

bool PrepareBuild(TBuildRequest& request)
{
    IWorkbench* workbench = BuildModule::Workbench();
    if (!workbench)
        return false;
    // Both channels are cleared and flushed so that old rows vanish before the new build writes
    // any.
    if (EnvironmentSettings.AutoclearBuildReport) {
        TReportService& reports = TReportService::Instance();
        reports.Clear(TReportChannel::Build);
        reports.Clear(TReportChannel::Detailed);
        reports.Flush();
    }

    // Modified windows are saved in auto-save mode; otherwise, a refusal from AskToSave stops the
    // command before anything is written.
    for (TEditForm* form : workbench->EditWindows()) {
        if (!form->Editor->Modified())
            continue;
        if (EnvironmentSettings.AutoSaveMode) {
            form->SaveItemClick();
        } else if (!workbench->AskToSave()) {
            return false;
        }
    }

    if (request.IsPascal()) {
        // Its id lets the build append " -- Ok" to it later.
        TReportService& reports = TReportService::Instance();
        // The header ends with the target in brackets, e.g. "header  [caption]".
        request.HeaderRowId = reports.AddRow(TReportChannel::Build, request.Header() + QStringLiteral("  [")
                                                                        + TargetCaption(request.Config.Target) + u']');
        reports.Flush();
    }
    // Recorded before the switch even though later steps may fail, so EndBuild can always return
    // to it.
    SavedBuildDir = QDir::currentPath();
    QDir::setCurrent(request.Folder);
    if (request.IsPascal()) {
        WriteConfigFile(ConfigFileName(request.PrimaryFileName), request.Config);
        const QString previous = PreviousExecutableName(request.PrimaryFileName);
        const QFileInfo info(previous);
        // isSymLink also catches a dangling link, for which exists() is false.
        if (!previous.isEmpty() && (info.exists() || info.isSymLink())) {
            // A folder in the way counts as not removed. The command stops here because an old
            // executable left in place would satisfy the later wait for the program to appear.
            const bool removed = info.isDir() ? false : QFile::remove(previous);
            if (!removed) {
                MessageBoxes::ShowError(workbench->MainWindow(), QString::fromLatin1(CannotDeletePrefix) + previous + u'.');
                return false;
            }
        }
    }
    return true;
}

void CompilePrimary() { RunCommand(TBuildCommand::Compile); }
void MakePrimary() { RunCommand(TBuildCommand::Make); }
void BuildPrimary() { RunCommand(TBuildCommand::Build); }

bool BuildForDebugging(TBuildRequest* built)
{
    TBuildRequest request = TakeBuildRequest(TBuildCommand::Debug);
    TBuildScope scope;
    // Only Pascal files can be built for debugging.
    if (!request.IsPascal() || !CheckPrimaryExists(request.PrimaryFileName) || !PrepareBuild(request))
        return false;
    // Succeeds only once the compile passes and the executable shows up within the wait.
    if (!RunCompiler(request, scope.Token()) || !AppearsInTime(ShortPathOf(request.ExecutableName)))
        return false;
    *built = request;
    return true;
}

void ExecutePrimary()
{
    TBuildRequest request = TakeBuildRequest(TBuildCommand::Execute);
    TBuildScope scope;
    // HTML needs no compiler, but preparation still runs (saving, reports) before the file opens
    // in the browser.
    if (request.PrimaryFileKind == fkHTML) {
        if (CheckPrimaryExists(request.PrimaryFileName) && PrepareBuild(request))
            QDesktopServices::openUrl(QUrl::fromLocalFile(request.PrimaryFileName));
        return;
    }
    if (!CheckPrimaryExists(request.PrimaryFileName))
        return;
    if (!PrepareBuild(request))
        return;
    // A failed compile or a missing executable ends the command; the compiler's own rows explain
    // why.
    if (!RunCompiler(request, scope.Token()) || !QFileInfo::exists(ShortPathOf(request.ExecutableName)))
        return;
    // The Running row comes before the start, so it appears even if starting fails.
    AddBuildReportRow(QString::fromLatin1(RunningPrefix) + request.ExecutableName);
    if (AppearsInTime(ShortPathOf(request.ExecutableName)))
        StartProgram(request);
    else
        AddBuildReportRow(QString::fromLatin1(RunErrorPrefix) + request.ExecutableName
                          + QString::fromLatin1(RunErrorSuffix));
}
