#include "buildrun/BuildCommands.h"

#include <cerrno>
#include <cstring>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QTableWidget>
#include <QTemporaryFile>
#include <QThread>
#include <QUrl>

#include "buildrun/BuildTexts.h"
#include "buildrun/CompilerCommand.h"
#include "buildrun/CompilerOutput.h"
#include "buildrun/ConfigFile.h"
#include "editor/DCMemo.h"
#include "editor/MDIEdit.h"
#include "platform/MessageBoxes.h"
#include "settings/EnvironmentSettings.h"
#include "shell/MDIFrame.h"
#include "shell/OutputPane.h"
#include "platform/PathHelpers.h"
#include "shell/PrimaryFile.h"
#include "shell/ReportNavigation.h"

QString RunParameters;
bool CompilerRunning = false;
QString SavedBuildDir;

namespace {

QString CompilerPath()
{
    const TEnvironmentSettings& s = EnvironmentSettings;
    return s.RootDir + s.BinSubdir + s.Compiler;
}

void AddDetailedLine(const QString& line)
{
    if (FrameForm)
        FrameForm->ReportPager->CompilerReport->appendPlainText(line);
}

// Appends to the text of a row of the build report (the header row).
void AppendToBuildRow(int row, const QString& suffix)
{
    if (!FrameForm || row < 0)
        return;
    QTableWidget* list = FrameForm->ReportPager->BuildReport;
    if (QTableWidgetItem* item = list->item(row, 1))
        item->setText(item->text() + suffix);
}

// The system's message for a compiler that could not be started, and its
// error number: what the file system says about the program.
QString StartFailureLine(const QString& program, const QProcess& process)
{
    const QFileInfo info(program);
    int code = 0;
    if (!info.exists())
        code = ENOENT;
    else if (info.isDir())
        code = EISDIR;
    else if (!info.isExecutable())
        code = EACCES;
    if (code)
        return CompilerStartFailureLine(QString::fromLocal8Bit(std::strerror(code)), code);
    return CompilerStartFailureLine(process.errorString(), int(process.error()));
}

// Waits for the compiler while the windows stay painted. A compiler that
// takes a while gets a small box whose Stop button (or Esc) ends it.
bool WaitForCompiler(QProcess& process)
{
    QProgressDialog box(QString::fromLatin1(WaitingForCompiler), QString::fromLatin1(StopCompiler), 0, 0,
                        FrameForm);
    box.setWindowModality(Qt::ApplicationModal);
    box.setAutoReset(false);
    box.setAutoClose(false);
    // At its first value the box starts counting towards showing itself.
    box.setValue(0);
    box.setMinimumDuration(StopBoxDelayMs);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&box, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
    // The windows stay usable for editing meanwhile; a second build and
    // closing the frame wait until this one has ended.
    CompilerRunning = true;
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    CompilerRunning = false;
    if (box.wasCanceled() && process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return true;
}

// Reads everything the compiler wrote and deletes the file.
QByteArray TakeOutput(QTemporaryFile* file, QProcess& process)
{
    if (!file)
        return process.readAll();
    QFile output(file->fileName());
    QByteArray bytes;
    if (output.open(QIODevice::ReadOnly))
        bytes = output.readAll();
    output.close();
    file->remove();
    return bytes;
}

TCompilerContext CurrentContext()
{
    return {QDir::currentPath(), PrimaryFileName(), PrimaryFileKind() == fkPascal};
}

// One line of the report: the detailed report, the rows, and the editor
// showing an error as soon as it is read.
bool HandleLine(const QString& line)
{
    const TCompilerLineOutcome outcome = HandleCompilerLine(line, CurrentContext());
    for (const QString& detailed : outcome.DetailedLines)
        AddDetailedLine(detailed);
    for (const QString& row : outcome.Rows)
        AddBuildReportRow(row);
    if (!outcome.LastErrorRow.isEmpty())
        GotoReportPosition(outcome.LastErrorRow);
    return outcome.Ok;
}

void RunCommand(const char* verb, const QString& switches)
{
    const QString name = PrimaryFileName();
    if (CheckPrimaryExists(name)) {
        if (!PrepareBuild(QString::fromLatin1(verb) + name))
            return;
        // Compile is for Pascal sources only; Make and Build go on for any.
        if (verb != CompilingVerb || PrimaryFileKind() == fkPascal)
            RunCompiler(CompilerCommandLine(CompilerPath(), switches, CurrentConfig(), name));
    }
    EndBuild();
}

bool UsesLauncher(int target) { return target == tkWin32Con || target == tkMSDOS; }

// Waits up to the deadline for the executable to appear.
bool AppearsInTime(const QString& file)
{
    QDeadlineTimer deadline(ExecutableWaitMs);
    while (!QFileInfo::exists(file)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

void StartProgram(const QString& executable, const TCFGInfo& config)
{
    const QString launcher = EnvironmentSettings.RootDir + EnvironmentSettings.BinSubdir + QLatin1String(LauncherName);
    QStringList arguments = QProcess::splitCommand(RunParameters);
    QString program = ShortPathOf(executable);
    // A bare name would be looked up on PATH; the program is in the current folder.
    if (!program.contains(u'/'))
        program = QStringLiteral("./") + program;
    if (UsesLauncher(config.Target) && QFileInfo(launcher).isExecutable()) {
        arguments.prepend(program);
        program = ShortPathOf(launcher);
    }
    QProcess::startDetached(program, arguments, QDir::currentPath());
}

} // namespace

bool CheckPrimaryExists(const QString& fileName)
{
    if (QFileInfo(fileName).isFile())
        return true;
    AddBuildReportRow(QStringLiteral("File \"%1\" not found.").arg(fileName));
    return false;
}

void RestoreNormalCursor()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void EndBuild()
{
    if (!SavedBuildDir.isEmpty())
        QDir::setCurrent(SavedBuildDir);
    RestoreNormalCursor();
}

bool PrepareBuild(const QString& header)
{
    if (!FrameForm)
        return false;
    if (EnvironmentSettings.AutoclearBuildReport) {
        FrameForm->ReportPager->ClearCompilerMessagesItemClick();
        FrameForm->ReportPager->ClearDetailedCompilerMessagesItemClick();
    }
    TCFGInfo& config = CurrentConfig();
    config.Stub = StubOrDefault(config);
    QApplication::setOverrideCursor(Qt::WaitCursor);

    for (TEditForm* form : FrameForm->EditWindows()) {
        if (!form->Editor->Modified())
            continue;
        if (EnvironmentSettings.AutoSaveMode) {
            form->SaveItemClick();
        } else if (!FrameForm->AskToSave()) {
            EndBuild();
            return false;
        }
    }

    const bool pascal = PrimaryFileKind() == fkPascal;
    if (pascal)
        AddBuildReportRow(header + QStringLiteral("  [") + TargetCaption(config.Target) + u']');
    SavedBuildDir = QDir::currentPath();
    const QString primary = PrimaryFileName();
    QDir::setCurrent(FolderPart(primary));
    if (pascal) {
        WriteConfigFile(ConfigFileName(primary), config);
        const QString previous = PreviousExecutableName(primary);
        const QFileInfo info(previous);
        if (!previous.isEmpty() && (info.exists() || info.isSymLink())) {
            const bool removed = info.isDir() ? false : QFile::remove(previous);
            if (!removed) {
                MessageBoxes::ShowError(FrameForm, QString::fromLatin1(CannotDeletePrefix) + previous + u'.');
                EndBuild();
                return false;
            }
        }
    }
    return true;
}

bool RunCompiler(const TCompilerCommand& command)
{
    const int headerRow = FrameForm ? FrameForm->ReportPager->BuildReport->currentRow() : -1;
    // The command that ran opens the detailed report.
    AddDetailedLine(command.Text());

    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QTemporaryFile output(QDir::tempPath() + u'/' + QLatin1String(TempFilePrefix) + QStringLiteral("XXXXXX"));
    QTemporaryFile* file = output.open() ? &output : nullptr;
    if (file) {
        output.close();
        process.setStandardOutputFile(output.fileName());
    }
    process.start(command.Program, command.Arguments);
    if (!process.waitForStarted()) {
        HandleLine(StartFailureLine(command.Program, process));
        return false;
    }
    if (!WaitForCompiler(process)) {
        TakeOutput(file, process);
        AddBuildReportRow(QString::fromLatin1(CompilerStoppedRow));
        return false;
    }

    bool ok = true;
    for (const QString& line : SplitCompilerOutput(TakeOutput(file, process)))
        ok = HandleLine(line) && ok;
    if (ok)
        AppendToBuildRow(headerRow, QString::fromLatin1(SuccessMark));
    return ok;
}

void CompilePrimary() { RunCommand(CompilingVerb, EnvironmentSettings.CompileOpt); }
void MakePrimary() { RunCommand(MakingVerb, EnvironmentSettings.MakeOpt); }
void BuildPrimary() { RunCommand(BuildingVerb, EnvironmentSettings.BuildOpt); }

void ExecutePrimary()
{
    const QString name = PrimaryFileName();
    if (PrimaryFileKind() == fkHTML) {
        if (CheckPrimaryExists(name)) {
            if (!PrepareBuild(QString::fromLatin1(BuildingVerb) + name))
                return;
            QDesktopServices::openUrl(QUrl::fromLocalFile(name));
        }
        EndBuild();
        return;
    }
    bool built = false;
    if (CheckPrimaryExists(name)) {
        if (!PrepareBuild(QString::fromLatin1(BuildingVerb) + name))
            return;
        built = RunCompiler(CompilerCommandLine(CompilerPath(), EnvironmentSettings.BuildOpt, CurrentConfig(), name));
    }
    const TCFGInfo& config = CurrentConfig();
    QString executable = ExecutableName(name, config);
    if (built && QFileInfo::exists(ShortPathOf(executable))) {
        AddBuildReportRow(QString::fromLatin1(RunningPrefix) + executable);
        if (config.OutPath.isEmpty())
            executable = FileNamePart(executable);
        if (AppearsInTime(ShortPathOf(executable)))
            StartProgram(executable, config);
        else
            AddBuildReportRow(QString::fromLatin1(RunErrorPrefix) + executable + QString::fromLatin1(RunErrorSuffix));
    }
    EndBuild();
}
