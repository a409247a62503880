#pragma once
// A small Pascal program for the debugger's tests, built with debug
// information by the real Free Pascal compiler into a folder whose name a
// shell would misread.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

// Lines of the program that the tests name.
namespace DebugLines {
constexpr int InnerBody = 9;     // Total := Total + N;
constexpr int OuterFirst = 15;   // Doubled := N * 2;
constexpr int OuterCall = 16;    // Inner(Doubled);
constexpr int LoopCall = 22;     // Outer(I);
constexpr int NoCode = 23;       // a comment
constexpr int WriteTotal = 24;   // WriteLn('Total ', Total);
constexpr int RangeError = 26;   // A[Total] := 1;
constexpr int Hang = 28;         // repeat until Total < 0;
constexpr int DivByZero = 30;    // I := Total div (Total - 12);
constexpr int NilWrite = 32;     // PInteger(nil)^ := 1;
} // namespace DebugLines

inline const char* DebugProgramText()
{
    return "program Steps;\n"
           "{$R+}\n"
           "var\n"
           "  Total, I: Integer; Line: string;\n"
           "  A: array[1..3] of Integer;\n"
           "\n"
           "procedure Inner(N: Integer);\n"
           "begin\n"
           "  Total := Total + N;\n"
           "end;\n"
           "\n"
           "procedure Outer(N: Integer);\n"
           "var Doubled: Integer;\n"
           "begin\n"
           "  Doubled := N * 2;\n"
           "  Inner(Doubled);\n"
           "end;\n"
           "\n"
           "begin\n"
           "  Total := 0;\n"
           "  for I := 1 to 3 do\n"
           "    Outer(I);\n"
           "  { no code on this line }\n"
           "  WriteLn('Total ', Total);\n"
           "  if ParamStr(1) = 'range' then\n"
           "    A[Total] := 1;\n"
           "  if ParamStr(1) = 'hang' then\n"
           "    repeat until Total < 0;\n"
           "  if ParamStr(1) = 'div' then\n"
           "    I := Total div (Total - 12);\n"
           "  if ParamStr(1) = 'nil' then\n"
           "    PInteger(nil)^ := 1;\n"
           "  if ParamStr(1) = 'echo' then begin ReadLn(Line); WriteLn('Got ', Line); end;\n"
           "  WriteLn('Done ', ParamStr(1));\n"
           "end.\n";
}

// A folder with a blank, a quote, "$(...)" and a leading "-" in its name
// (Free Pascal's linker script cannot name a folder with a double quote).
inline QString HostileFolder(const QString& parent)
{
    const QString folder = parent + QStringLiteral("/-dir $(echo x) 'q b");
    QDir().mkpath(folder);
    return folder;
}

// Writes the program as "my prog.pas" into the folder and builds it with
// fpc -g -gl; the executable's path, or empty with *log saying why.
inline QString BuildDebugProgram(const QString& folder, QString* log)
{
    const QString source = folder + QStringLiteral("/my prog.pas");
    QFile file(source);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(DebugProgramText());
    file.close();
    QProcess fpc;
    fpc.setWorkingDirectory(folder);
    fpc.setProcessChannelMode(QProcess::MergedChannels);
    fpc.start(QStringLiteral("fpc"), {QStringLiteral("-g"), QStringLiteral("-gl"), source});
    fpc.waitForFinished(60000);
    *log = QString::fromLocal8Bit(fpc.readAll());
    const QString program = folder + QStringLiteral("/my prog");
    return fpc.exitCode() == 0 && QFile::exists(program) ? program : QString();
}

// Why GDB cannot trace programs here, or empty when it can.
inline QString TraceRefusal()
{
    QProcess gdb;
    gdb.setProcessChannelMode(QProcess::MergedChannels);
    gdb.start(QStringLiteral("gdb"), {QStringLiteral("-nx"), QStringLiteral("-batch"), QStringLiteral("-ex"),
                                      QStringLiteral("run"), QStringLiteral("/bin/true")});
    if (!gdb.waitForFinished(30000))
        return QStringLiteral("gdb did not answer");
    const QString out = QString::fromLocal8Bit(gdb.readAll());
    if (gdb.error() == QProcess::FailedToStart)
        return QStringLiteral("gdb is not installed");
    if (out.contains(QLatin1String("ptrace"), Qt::CaseInsensitive)
        || out.contains(QLatin1String("not permitted"), Qt::CaseInsensitive))
        return QStringLiteral("gdb may not trace programs here (ptrace): ") + out.trimmed();
    return {};
}
