// ORXPC.IDE: the compiler driver the IDE runs. It reads the IDE's compiler
// command line, runs Free Pascal with the matching options (no shell) and
// writes fpc's output with its messages rewritten into the IDE's error and
// warning lines. Lines end in CR LF, which is where the IDE cuts them. The
// exit code is fpc's.
#include <cstdio>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "buildrun/driver/DriverTexts.h"
#include "buildrun/driver/FpcInvocation.h"
#include "buildrun/driver/FpcMessages.h"
#include "buildrun/OutputLines.h"
#include "platform/PathHelpers.h"

#ifdef Q_OS_UNIX
#include <csignal>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

namespace {

#ifdef Q_OS_UNIX
// fpc's process id while it runs, for the signal handler.
volatile sig_atomic_t FpcProcessId = 0;

// The driver ended (Stop in the IDE, a TERM from anyone, the IDE's death):
// fpc goes with it, and so does what fpc started (the compiler proper, the
// assembler, the linker) when the driver leads a group of its own, as under
// the IDE.
extern "C" void EndWithFpc(int signal)
{
    if (::getpgrp() == ::getpid()) {
        std::signal(SIGTERM, SIG_IGN);
        ::kill(0, SIGTERM);
    } else if (FpcProcessId > 0) {
        ::kill(pid_t(FpcProcessId), SIGTERM);
    }
    ::_exit(128 + signal);
}

void EndFpcWithDriver()
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        std::signal(signal, EndWithFpc);
}
#else
void EndFpcWithDriver() {}
#endif

void WriteLine(const QString& line)
{
    const QByteArray bytes = line.toUtf8() + "\r\n";
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

// An error of the driver's own, given to the source being compiled.
void WriteError(const TFpcInvocation& invocation, const QString& text)
{
    WriteLine(PlacelessMessageLine(ErrorLinePrefix, invocation.SourceFile, text));
}

// The command as the detailed report shows it; arguments holding blanks are
// quoted there, though they reach fpc whole.
QString CommandText(const QString& program, const QStringList& arguments)
{
    QString text = program;
    for (const QString& argument : arguments)
        text += u' ' + (argument.contains(u' ') ? u'"' + argument + u'"' : argument);
    return text;
}

// The link scripts fpc left in the folders since the run started.
void RemoveLinkScripts(const QStringList& folders, const QDateTime& started)
{
    for (const QString& folder : folders) {
        const QFileInfoList scripts =
            QDir(folder).entryInfoList({QLatin1String(LinkScriptPattern)}, QDir::Files | QDir::Hidden);
        for (const QFileInfo& script : scripts)
            if (script.lastModified() >= started)
                QFile::remove(script.filePath());
    }
}

int RunFpc(const QString& fpc, const TFpcInvocation& invocation, const QString& workFolder)
{
    // File times have a coarser grain on some file systems.
    const QDateTime started = QDateTime::currentDateTime().addSecs(-2);
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
#ifdef Q_OS_LINUX
    // A driver killed outright (no handler runs) still takes fpc along.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
    process.start(fpc, invocation.Arguments);
    if (!process.waitForStarted(-1)) {
        WriteError(invocation, QLatin1String(FpcNotStartedText) + process.errorString());
        return DriverFailureExitCode;
    }
#ifdef Q_OS_UNIX
    FpcProcessId = sig_atomic_t(process.processId());
#endif

    TLineSplitter splitter;
    TFpcMessageRewriter rewriter(workFolder, invocation.SourceFile, invocation.ExtendedWarnings);
    const auto write = [&rewriter](const QStringList& lines) {
        for (const QString& line : lines)
            WriteLine(rewriter.Rewrite(line));
    };
    while (process.waitForReadyRead(-1))
        write(splitter.Feed(process.readAll()));
    process.waitForFinished(-1);
    write(splitter.Feed(process.readAll()));
    write(splitter.Finish());

    if (process.exitStatus() == QProcess::CrashExit) {
        WriteError(invocation, QLatin1String(FpcCrashedText));
        return DriverFailureExitCode;
    }
    if (process.exitCode() != 0 && LinkerRefusesPath(invocation)) {
        WriteError(invocation, QLatin1String(LinkPathText));
        RemoveLinkScripts({workFolder, invocation.LinkFolder}, started);
    } else if (process.exitCode() != 0 && !rewriter.ErrorWritten()) {
        WriteError(invocation, QLatin1String(FpcFailedText) + QString::number(process.exitCode()) + u'.');
    }
    return process.exitCode();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    EndFpcWithDriver();
    const TDriverPlaces places{AddBackslash(QCoreApplication::applicationDirPath()), AddBackslash(QDir::currentPath())};
    const TFpcInvocation invocation = FpcInvocation(QCoreApplication::arguments().mid(1), places);
    if (!invocation.Ok()) {
        for (const QString& line : invocation.Problems)
            WriteLine(line);
        return BadCommandLineExitCode;
    }

    const QString fpc = QStandardPaths::findExecutable(QLatin1String(FpcProgramName));
    if (fpc.isEmpty()) {
        WriteError(invocation, QLatin1String(FpcMissingText));
        return DriverFailureExitCode;
    }
    // fpc refuses an output folder that does not exist; a failure to make it
    // is left for fpc to report.
    if (!invocation.OutputFolder.isEmpty())
        QDir().mkpath(invocation.OutputFolder);

    for (const QString& line : invocation.Warnings)
        WriteLine(line);
    WriteLine(QLatin1String(FpcCommandPrefix) + CommandText(fpc, invocation.Arguments));
    return RunFpc(fpc, invocation, places.WorkFolder);
}
