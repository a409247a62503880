// executer: runs a built program for the IDE. "executer PROGRAM [PARAMS...]"
// opens a terminal window when there is a display and a terminal emulator,
// and runs itself in it as "executer --inside PROGRAM [PARAMS...]": the
// program runs there, then its exit code and "Press Enter to close" are
// shown and the window stays until Enter is pressed. Without a display or a
// terminal the program runs right here with this process's standard input
// and output, and its exit code is returned. Nothing goes through a shell:
// every terminal is given the command as separate arguments.
#include <cstdio>
#include <iostream>
#include <string>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

constexpr const char* InsideSwitch = "--inside";
constexpr const char* UsageText = "usage: executer PROGRAM [PARAMS...]";
constexpr const char* ExitCodeText = "Exit code: ";
constexpr const char* CrashText = "The program ended abnormally.";
constexpr const char* CannotStartText = "Cannot start ";
constexpr const char* PressEnterText = "Press Enter to close";

// The exit codes of the launcher's own failures, as shells use them.
constexpr int UsageExitCode = 2;
constexpr int CannotStartExitCode = 127;
constexpr int CrashExitCode = 128;

struct TTerminal {
    const char* Program;
    const char* CommandSwitch; // the arguments after it are the command
};

// In order of preference: the desktop's chosen terminal first.
constexpr TTerminal Terminals[] = {
    {"x-terminal-emulator", "-e"},
    {"gnome-terminal", "--"},
    {"konsole", "-e"},
    {"xfce4-terminal", "-x"},
    {"xterm", "-e"},
};

void Print(const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fputs("\n", stdout);
    std::fflush(stdout);
}

bool HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// A bare program name means the file in the current directory when there is
// one; QProcess would look for it on the PATH.
QString ProgramPath(const QString& program)
{
    if (!program.contains(u'/') && QFileInfo(program).isFile())
        return QFileInfo(program).absoluteFilePath();
    return program;
}

// Runs the program with this process's standard input and output; its exit
// code, or the launcher's own code when it cannot start or crashes.
int RunHere(const QString& program, const QStringList& parameters)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.start(program, parameters);
    if (!process.waitForStarted(-1)) {
        Print(QLatin1String(CannotStartText) + program + QStringLiteral(": ") + process.errorString());
        return CannotStartExitCode;
    }
    process.waitForFinished(-1);
    if (process.exitStatus() == QProcess::CrashExit) {
        Print(QLatin1String(CrashText));
        return CrashExitCode;
    }
    return process.exitCode();
}

// Inside the terminal window: the program, its exit code, and the wait.
int RunInside(const QString& program, const QStringList& parameters)
{
    const int code = RunHere(program, parameters);
    Print(QString());
    Print(QLatin1String(ExitCodeText) + QString::number(code));
    Print(QLatin1String(PressEnterText));
    std::string answer;
    std::getline(std::cin, answer);
    return code;
}

// Starts the launcher inside the first terminal emulator that starts; false
// when none does. The terminal's exit code goes to *code.
bool RunInTerminal(const QString& program, const QStringList& parameters, int* code)
{
    const QStringList inside = QStringList{QCoreApplication::applicationFilePath(), QLatin1String(InsideSwitch), program}
                               + parameters;
    for (const TTerminal& terminal : Terminals) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(terminal.Program));
        if (path.isEmpty())
            continue;
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.setInputChannelMode(QProcess::ForwardedInputChannel);
        process.start(path, QStringList{QLatin1String(terminal.CommandSwitch)} + inside);
        if (!process.waitForStarted(-1))
            continue;
        process.waitForFinished(-1);
        *code = process.exitCode();
        return true;
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const bool inside = !arguments.isEmpty() && arguments.first() == QLatin1String(InsideSwitch);
    if (inside)
        arguments.removeFirst();
    if (arguments.isEmpty()) {
        Print(QLatin1String(UsageText));
        return UsageExitCode;
    }
    const QString program = ProgramPath(arguments.takeFirst());
    if (inside)
        return RunInside(program, arguments);
    int code = 0;
    if (HasDisplay() && RunInTerminal(program, arguments, &code))
        return code;
    return RunHere(program, arguments);
}
