/*
 * Builds the compiler's argument list from a configuration record, and names the program a build
 * makes and the one it would replace. CompilerCommandLine puts together the program's short path,
 * the command's switch words split into arguments, the options from CompilerOptions and, last, the
 * primary file's name. CompilerOptions also writes the output folder, passed through AddBackslash,
 * back into the caller's record. ExecutableName and PreviousExecutableName both cut the extension
 * with WithoutExtension and add the platform's suffix.
 */
#include "buildrun/CompilerCommand.h"

#include <QProcess>

#include "platform/PathHelpers.h"

namespace {

#ifdef Q_OS_WIN
constexpr const char* ExecutableSuffix = ".exe";
#else
constexpr const char* ExecutableSuffix = "";
#endif

// Only the name part is looked at, so a dot in a folder name is never taken for an extension. Only
// the last dot counts: "main.pas" gives "main", "a.tar.gz" gives "a.tar", and a name with no dot
// comes back whole.
QString WithoutExtension(const QString& fileName)
{
    const QString name = FileNamePart(fileName);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

} // namespace

QString TCompilerCommand::Text() const
{
    // Arguments are joined with single blanks and not quoted, so this line is for showing only.
    // With no arguments there is no trailing blank.
    return Arguments.isEmpty() ? Program : Program + u' ' + Arguments.join(u' ');
}

QStringList CompilerOptions(TCFGInfo& config)
{
    // The four size limits always come first and in this order, whatever else the record holds.
    QStringList options{
        QStringLiteral("-STACK:%1").arg(config.Stack),
        QStringLiteral("-OBJMAX:%1").arg(config.ObjMax),
        QStringLiteral("-RESMAX:%1").arg(config.ResMax),
        QStringLiteral("-EXEMAX:%1").arg(config.ExeMax),
    };
    if (!config.SrcPath.isEmpty())
        options << QStringLiteral("-SRC:") + ShortPathOf(config.SrcPath);
    if (!config.ObjPath.isEmpty())
        options << QStringLiteral("-UNIT:") + ShortPathOf(config.ObjPath);
    if (!config.ObjImpPath.isEmpty())
        options << QStringLiteral("-OBJ:") + ShortPathOf(config.ObjImpPath);
    if (!config.OutPath.isEmpty()) {
        // The record is changed here, not only the option, so a later ExecutableName sees the same
        // folder with its separator.
        config.OutPath = AddBackslash(config.OutPath);
        options << QStringLiteral("-OUT:") + ShortPathOf(config.OutPath);
    }
    // An MS-DOS target passes its stub as written, without shortening. Any other target passes its
    // stub only when the file's name differs from that target's default, so a default stub in any
    // folder is left out.
    if (config.Target == tkMSDOS)
        options << QStringLiteral("-STUB:") + config.Stub;
    else if (FileNamePart(config.Stub) != DefaultStub(config.Target))
        options << QStringLiteral("-STUB:") + ShortPathOf(config.Stub);
    // Every switch but swPROCBASED gives one option in the switches' order: its token followed by
    // '+' when on or '-' when off.
    for (int i = 0; i < CompilerSwitchCount; ++i) {
        const bool on = config.Switches[size_t(i)];
        // The extended procedure types are named only when on.
        if (i == swPROCBASED) {
            if (on)
                options << QStringLiteral("-$") + QLatin1String(CompilerSwitches[size_t(i)].Token) + u'+';
            // Skips the general line below, so swPROCBASED never gets a '-' form.
            continue;
        }
        options << QStringLiteral("-$") + QLatin1String(CompilerSwitches[size_t(i)].Token) + (on ? u'+' : u'-');
    }
    for (const QString& unit : config.Units)
        options << QStringLiteral("-USES:") + unit;
    for (const QString& define : config.Defines)
        options << QStringLiteral("-D:") + define;
    return options;
}

TCompilerCommand CompilerCommandLine(const QString& compilerPath, const QString& switches,
                                     TCFGInfo& config, const QString& primaryFileName)
{
    TCompilerCommand command;
    command.Program = ShortPathOf(compilerPath);
    // Quoted words stay whole as one argument, and no shell is run.
    command.Arguments = QProcess::splitCommand(switches);
    command.Arguments << CompilerOptions(config);
    // A name that starts with "-" would be read as an option.
    QString name = ShortPathOf(FileNamePart(primaryFileName));
    if (name.startsWith(u'-'))
        name.prepend(QStringLiteral("./"));
    // The primary file's name part comes after every option, without its folder.
    command.Arguments << name;
    return command;
}

QString ExecutableName(const QString& primaryFileName, const TCFGInfo& config)
{
    // For example, "work/hello.pas" gives "hello.exe" on Windows and "hello" elsewhere.
    const QString name = WithoutExtension(primaryFileName) + QLatin1String(ExecutableSuffix);
    // An output folder read back from a configuration file may have lost its
    // letter case and blanks; the driver finds the same folder this way.
    if (!config.OutPath.isEmpty())
        return AddBackslash(ResolvePathIgnoringCase(QString(config.OutPath).replace(u'\\', u'/'))) + name;
    // With no output folder, the program goes next to the primary file.
    return FolderPart(primaryFileName) + name;
}

QString PreviousExecutableName(const QString& primaryFileName)
{
    const QString executable = FolderPart(primaryFileName) + WithoutExtension(primaryFileName)
                               + QLatin1String(ExecutableSuffix);
    // For example, a source "tool" with no extension on a system with no suffix gives "tool", the
    // source itself, so an empty name comes back instead. On Windows it gives "tool.exe", which is
    // returned.
    return executable == primaryFileName ? QString() : executable;
}
