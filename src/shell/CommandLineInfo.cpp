#include "shell/CommandLineInfo.h"

#include <QFileInfo>

#include "shell/ShellTexts.h"

QString HelpText(const QString& programName)
{
    return QStringLiteral("Usage: %1 [%2] [FILE...]\n"
                          "ORX Pascal Lite %3: an IDE for Pascal programs built with Free Pascal.\n"
                          "\n"
                          "  FILE...              open these files, each in its own editor window\n"
                          "  %2   start without the loading box\n"
                          "  %4               print this help and exit\n"
                          "  %5            print the version and exit\n")
        .arg(programName, QLatin1String(NoSplashScreenSwitch), QLatin1String(ProductVersion),
             QLatin1String(HelpSwitch), QLatin1String(VersionSwitch));
}

QString VersionText(const QString& programName, const QString& commit)
{
    QString text = programName + u' ' + QLatin1String(ProductVersion);
    if (!commit.isEmpty())
        text += QStringLiteral(" (commit %1)").arg(commit);
    return text + u'\n';
}

std::optional<QString> CommandLineAnswer(const QStringList& arguments, const QString& commit)
{
    const QString program = arguments.isEmpty() ? QStringLiteral("orxide") : QFileInfo(arguments.first()).fileName();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String(HelpSwitch) || argument == QLatin1String("-h"))
            return HelpText(program);
        if (argument == QLatin1String(VersionSwitch))
            return VersionText(program, commit);
    }
    return std::nullopt;
}
