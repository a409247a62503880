#include "buildrun/driver/FpcInvocation.h"

#include <array>
#include <optional>
#include <QDir>
#include <QFileInfo>
#include <string_view>

#include "settings/CompilerConfig.h"
#include "buildrun/driver/DriverTexts.h"
#include "buildrun/driver/FpcMessages.h"
#include "buildrun/driver/FpcSwitches.h"
#include "platform/PathHelpers.h"

namespace {

// Always given: no banner, file names with their folders, and errors,
// warnings (while $W is on), notes, hints and general information, so that
// everything fpc says reaches the detailed report.
const QStringList FixedArguments = {QStringLiteral("-l-"), QStringLiteral("-vb")};
constexpr const char* VerbosityWithWarnings = "-vewnhi";
// Debian's fpc.cfg turns warnings on, so they are turned off explicitly.
constexpr const char* VerbosityWithoutWarnings = "-venhiw-";
constexpr const char* BuildAllArgument = "-B";

// Switch words of the IDE's command strings with no Free Pascal counterpart
// ("-ide-", "-cinf", "-$mw+"), and "-c" and "-m", which ask for what fpc
// does anyway: recompile the units whose sources changed.
constexpr std::array IgnoredWords = {"-ide-", "-ide+", "-c", "-m", "-cinf"};
constexpr const char* BuildAllWord = "-b";
// Debug information for the debugger: DWARF, and line numbers in it.
constexpr std::array DebugInfoWords = {"-g", "-gl"};
constexpr const char* MessageWindowSwitch = "MW";

// Options whose values mean nothing to Free Pascal: the DOS extender's size
// limits and the stub of the target format.
constexpr std::array IgnoredOptions = {"-OBJMAX:", "-RESMAX:", "-EXEMAX:", "-STUB:"};
constexpr const char* StackOption = "-STACK:";
constexpr const char* SourcePathOption = "-SRC:";
constexpr const char* UnitPathOption = "-UNIT:";
constexpr const char* ObjectPathOption = "-OBJ:";
constexpr const char* OutputOption = "-OUT:";
constexpr const char* UsesOption = "-USES:";
constexpr const char* DefineOption = "-D:";
constexpr const char* SwitchPrefix = "-$";

// USE32 asks for 32-bit integers, which Free Pascal gives in its ObjFPC
// mode; USE16's 16-bit integers are its default mode's already.
constexpr const char* Use32ModeArgument = "-Mobjfpc";

bool HasPrefix(const QString& argument, const char* prefix)
{
    return argument.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

template <size_t N>
bool IsOneOf(const QString& argument, const std::array<const char*, N>& list, bool asPrefix)
{
    for (const char* item : list) {
        if (asPrefix ? HasPrefix(argument, item) : argument.compare(QLatin1String(item), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The value after an option's keyword; nothing when the argument is another
// option.
std::optional<QString> OptionValue(const QString& argument, const char* keyword)
{
    if (!HasPrefix(argument, keyword))
        return std::nullopt;
    return argument.mid(qsizetype(qstrlen(keyword)));
}

int SwitchIndex(const QString& token)
{
    for (size_t i = 0; i < CompilerSwitches.size(); ++i) {
        if (token.compare(QLatin1String(CompilerSwitches[i].Token), Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

QString Clean(const QString& path)
{
    return QDir::cleanPath(path);
}

QString SourceWarning(const QString& sourceFile, const QString& text)
{
    return QString::fromLatin1(SourceWarningLine).arg(sourceFile, text);
}

class TInvocationBuilder {
public:
    TInvocationBuilder(const TDriverPlaces& places, const QString& sourceFolder)
        : places_(places), sourceFolder_(sourceFolder)
    {
    }

    // False for an argument the driver does not know.
    bool Take(const QString& argument)
    {
        if (IsOneOf(argument, IgnoredWords, false) || IsOneOf(argument, IgnoredOptions, true))
            return true;
        if (IsOneOf(argument, DebugInfoWords, false)) {
            Add(argument.toLower());
            debugInfo_ = true;
            return true;
        }
        if (argument.compare(QLatin1String(BuildAllWord), Qt::CaseInsensitive) == 0) {
            buildAll_ = true;
            return true;
        }
        if (HasPrefix(argument, SwitchPrefix))
            return TakeSwitch(argument.mid(qsizetype(qstrlen(SwitchPrefix))));
        if (const auto stack = OptionValue(argument, StackOption))
            return TakeStack(*stack);
        if (const auto list = OptionValue(argument, SourcePathOption)) {
            // Free Pascal finds the sources of units on the unit path.
            AddPaths(QStringLiteral("-Fi"), *list);
            AddPaths(QStringLiteral("-Fu"), *list);
            return true;
        }
        if (const auto list = OptionValue(argument, UnitPathOption)) {
            AddPaths(QStringLiteral("-Fu"), *list);
            return true;
        }
        if (const auto list = OptionValue(argument, ObjectPathOption)) {
            AddPaths(QStringLiteral("-Fo"), *list);
            return true;
        }
        if (const auto folder = OptionValue(argument, OutputOption)) {
            outputFolder_ = folder->isEmpty() ? QString()
                                              : FullFolder(ExpandPathMacros(*folder, places_.SysFolder, sourceFolder_));
            return true;
        }
        if (const auto unit = OptionValue(argument, UsesOption)) {
            TakeUnit(*unit);
            return true;
        }
        if (const auto symbol = OptionValue(argument, DefineOption)) {
            // fpc stops at once on a define that is not a name, so one
            // written into a configuration file by hand is left out.
            if (IsDefineName(*symbol))
                Add(QStringLiteral("-d") + *symbol);
            else if (!symbol->isEmpty())
                warnings_ << QString::fromLatin1(DefineSkippedWarning).arg(*symbol);
            return true;
        }
        return false;
    }

    TFpcInvocation Finish(const QString& sourceFile) const
    {
        TFpcInvocation invocation;
        invocation.Arguments = FixedArguments;
        invocation.Arguments << QLatin1String(switches_[swW] ? VerbosityWithWarnings : VerbosityWithoutWarnings);
        if (buildAll_)
            invocation.Arguments << QLatin1String(BuildAllArgument);
        invocation.Arguments << mapped_;
        // With debug information every routine keeps its stack frame and its
        // variables in memory: without, the debugger reads a caller's
        // variables from the wrong place and cannot step out of a routine.
        std::array<bool, CompilerSwitchCount> switches = switches_;
        if (debugInfo_)
            switches[swOPTREG] = switches[swOPTFRM] = false;
        for (int i = 0; i < CompilerSwitchCount; ++i)
            invocation.Arguments << FpcSwitchArguments(TCompilerSwitch(i), switches[size_t(i)]);
        // Compiled units go with the program, or beside the source: never
        // into the installation's unit folder, which may be read-only.
        if (!outputFolder_.isEmpty())
            invocation.Arguments << QStringLiteral("-FE") + outputFolder_;
        invocation.Arguments << QStringLiteral("-FU") + (outputFolder_.isEmpty() ? Clean(sourceFolder_) : outputFolder_);
        invocation.Arguments << sourceFile;
        invocation.OutputFolder = outputFolder_;
        invocation.LinkFolder = AddBackslash(outputFolder_.isEmpty() ? Clean(sourceFolder_) : outputFolder_);
        invocation.ExtendedWarnings = switches_[swXW];
        // The switches the command line names: one left out was not asked for.
        for (int i = 0; i < CompilerSwitchCount; ++i)
            if (named_[size_t(i)])
                if (const QString warning = FpcSwitchWarning(TCompilerSwitch(i), switches_[size_t(i)]); !warning.isEmpty())
                    invocation.Warnings << SourceWarning(sourceFile, warning);
        for (const QString& warning : warnings_)
            invocation.Warnings << SourceWarning(sourceFile, warning);
        return invocation;
    }

private:
    bool TakeSwitch(const QString& body)
    {
        if (body.size() < 2 || (!body.endsWith(u'+') && !body.endsWith(u'-')))
            return false;
        const QString token = body.chopped(1);
        if (token.compare(QLatin1String(MessageWindowSwitch), Qt::CaseInsensitive) == 0)
            return true;
        const int index = SwitchIndex(token);
        if (index < 0)
            return false;
        switches_[size_t(index)] = body.endsWith(u'+');
        named_[size_t(index)] = true;
        return true;
    }

    bool TakeStack(const QString& value)
    {
        bool number = false;
        const qulonglong size = value.toULongLong(&number);
        if (!number)
            return false;
        // Free Pascal takes the size but ignores it on Linux.
        Add(QStringLiteral("-Cs%1").arg(size));
        return true;
    }

    void TakeUnit(const QString& unit)
    {
        if (unit.isEmpty() || unit.compare(QLatin1String(Use16UnitName), Qt::CaseInsensitive) == 0)
            return;
        if (unit.compare(QLatin1String(Use32UnitName), Qt::CaseInsensitive) == 0)
            Add(QLatin1String(Use32ModeArgument));
        else
            Add(QStringLiteral("-Fa") + unit); // loaded before the program's own uses clause
    }

    void AddPaths(const QString& argument, const QString& list)
    {
        for (const QString& entry : SplitPathList(list, places_.SysFolder, sourceFolder_))
            Add(argument + FullFolder(entry));
    }

    // A path of the command line, its macros expanded, as the full name of
    // an existing folder where one matches. An empty path (an empty entry of
    // a search list) is the current directory.
    QString FullFolder(const QString& path) const
    {
        return ResolvePathIgnoringCase(Clean(QDir(places_.WorkFolder).absoluteFilePath(path)));
    }

    // Each argument once: the default lists name the same folders for
    // sources, units and objects.
    void Add(const QString& argument)
    {
        if (!mapped_.contains(argument))
            mapped_ << argument;
    }

    TDriverPlaces places_;
    QString sourceFolder_;
    // Switches the command line leaves out keep their defaults.
    std::array<bool, CompilerSwitchCount> switches_ = TCFGInfo::DefaultSwitches();
    std::array<bool, CompilerSwitchCount> named_{};
    QStringList warnings_;
    bool buildAll_ = false;
    bool debugInfo_ = false;
    QString outputFolder_;
    QStringList mapped_;
};

constexpr const char* EndOfOptions = "--";

bool IsOption(const QString& argument)
{
    return argument.startsWith(u'-');
}

} // namespace

TFpcInvocation FpcInvocation(const QStringList& driverArguments, const TDriverPlaces& places)
{
    // "--" ends the options: what follows is a file even when it starts
    // with "-".
    const qsizetype endOfOptions = driverArguments.indexOf(QLatin1String(EndOfOptions));
    const QStringList options = endOfOptions < 0 ? driverArguments : driverArguments.first(endOfOptions);
    const QStringList files = endOfOptions < 0 ? QStringList() : driverArguments.mid(endOfOptions + 1);

    QStringList sources;
    for (const QString& argument : options)
        if (!IsOption(argument))
            sources << argument;
    sources << files;

    // The source file comes first: "SRC:" in the options is its folder.
    QString sourceFile;
    QStringList problems;
    for (const QString& argument : sources) {
        if (sourceFile.isEmpty())
            sourceFile = ResolvePathIgnoringCase(Clean(QDir(places.WorkFolder).absoluteFilePath(argument)));
        else
            problems << PlacelessMessageLine(ErrorLinePrefix, sourceFile, QLatin1String(SecondSourceFileText) + argument);
    }
    TInvocationBuilder builder(places, sourceFile.isEmpty() ? places.WorkFolder : FolderPart(sourceFile));
    for (const QString& argument : options) {
        if (IsOption(argument) && !builder.Take(argument))
            problems << QLatin1String(InvalidSwitchPrefix) + argument;
    }
    if (sourceFile.isEmpty())
        problems << PlacelessMessageLine(ErrorLinePrefix, sourceFile, QLatin1String(NoSourceFileText));

    TFpcInvocation invocation = problems.isEmpty() ? builder.Finish(sourceFile) : TFpcInvocation();
    invocation.Problems = problems;
    invocation.SourceFile = sourceFile;
    return invocation;
}

bool LinkerRefusesPath(const TFpcInvocation& invocation)
{
    if (invocation.Arguments.isEmpty())
        return false;
    const QString program = invocation.LinkFolder + QFileInfo(invocation.Arguments.last()).completeBaseName();
    for (const char c : std::string_view(LinkScriptUnquotable))
        if (program.contains(QLatin1Char(c)))
            return true;
    return false;
}
