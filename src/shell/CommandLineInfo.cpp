/*
 * Produces what the program says about its command line: the help text, the version line and a
 * roff manual page. One table of items feeds both the help listing and the page's OPTIONS section,
 * so the two list the same entries in the same order. CommandLineAnswer scans the arguments and
 * returns the text for the first help or version switch it finds. It returns nothing when the
 * program should start normally. RoffText escapes each piece of plain text put into the page.
 */
#include "shell/CommandLineInfo.h"

#include <array>
#include <QFileInfo>

#include "shell/ShellTexts.h"

namespace {

// Descriptions are written lower-case and without a full stop for the help text; the man page
// capitalises them and adds the full stop.
struct TCommandLineItem {
    const char* Name;
    const char* Description;
};

// What --help and the manual page list, in this order.
const std::array<TCommandLineItem, 4> CommandLineItems = {{
    {"FILE...", "open these files, each in its own editor window"},
    {NoSplashScreenSwitch, "start without the loading box"},
    {HelpSwitch, "print this help and exit"},
    {VersionSwitch, "print the version and exit"},
}};

// Names are padded to 20 characters and followed by one space, so "FILE..." (7 characters) gets 13
// spaces plus one; a longer name is not cut and pushes its description to the right.
constexpr qsizetype HelpNameWidth = 20;

// A text as roff reads it: "-" is a minus sign there, "\" an escape, and a
// line starting with "." or "'" a request.
QString RoffText(const QString& text)
{
    QString out = text;
    // Backslashes are escaped before minus signs, otherwise the backslashes added for "-" would be
    // escaped again; "a-b\c" becomes "a\-b\ec".
    out.replace(u'\\', QStringLiteral("\\e"));
    out.replace(u'-', QStringLiteral("\\-"));
    // "\&" is a zero-width character, so a text starting with "." or "'" is no longer read as a
    // request.
    if (out.startsWith(u'.') || out.startsWith(u'\''))
        out.prepend(QStringLiteral("\\&"));
    return out;
}

} // namespace

QString HelpText(const QString& programName)
{
    QString text = QStringLiteral("Usage: %1 [%2] [FILE...]\n"
                                  "ORX Pascal Lite %3: an IDE for Pascal programs built with Free Pascal.\n"
                                  "\n")
                       .arg(programName, QLatin1String(NoSplashScreenSwitch), QLatin1String(ProductVersion));
    for (const TCommandLineItem& item : CommandLineItems)
        text += QStringLiteral("  ") + QString::fromLatin1(item.Name).leftJustified(HelpNameWidth) + u' '
                + QLatin1String(item.Description) + u'\n';
    return text;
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
    // The program name is the file part of the first argument, so "/usr/bin/prog" gives "prog"; a
    // fixed name is used when the list is empty.
    const QString program = arguments.isEmpty() ? QStringLiteral("orxide") : QFileInfo(arguments.first()).fileName();
    // Index 0 is the program itself. Whichever of the help or version switches comes first wins,
    // and the arguments after it are not examined.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // "-h" is accepted as well as the long help switch.
        if (argument == QLatin1String(HelpSwitch) || argument == QLatin1String("-h"))
            return HelpText(program);
        if (argument == QLatin1String(VersionSwitch))
            return VersionText(program, commit);
    }
    // No switch was answered, so the caller goes on to start the IDE.
    return std::nullopt;
}

QByteArray ManPageText(const QString& installationRoot)
{
    // The installation path is escaped once here and used only in the FILES section.
    const QString root = RoffText(installationRoot);
    // The date field of ".TH" is left empty. The multi-argument arg fills %1 to %4 in one pass, so
    // any "%" inside the inserted values is not substituted again.
    QString page = QStringLiteral(
        ".TH ORXIDE 1 \"\" \"ORX Pascal Lite %1\" \"User Commands\"\n"
        ".SH NAME\n"
        "orxide \\- IDE for Pascal programs built with Free Pascal\n"
        ".SH SYNOPSIS\n"
        ".B orxide\n"
        "[\\fB%2\\fR] [\\fIFILE\\fR...]\n"
        ".br\n"
        ".B orxide %3\n"
        ".br\n"
        ".B orxide %4\n"
        ".SH DESCRIPTION\n"
        "ORX Pascal Lite is a multiple-document editor for Pascal sources, include files,\n"
        "resource scripts, C/C++ and HTML files with syntax highlighting.\n"
        "It compiles, makes and builds the primary file with Free Pascal (\\fBfpc\\fR),\n"
        "lists the compiler's errors and warnings as rows that jump to file, line and column,\n"
        "and runs the program it built.\n"
        "Find in files, an expression calculator, help topics, code templates\n"
        "and colour schemes are at hand in its menus.\n"
        ".PP\n"
        "The files named on the command line are opened in order, each in its own editor\n"
        "window. Without file names the IDE starts with one blank window.\n"
        ".SH OPTIONS\n")
                       .arg(QLatin1String(ProductVersion), RoffText(QLatin1String(NoSplashScreenSwitch)),
                            RoffText(QLatin1String(HelpSwitch)), RoffText(QLatin1String(VersionSwitch)));
    for (const TCommandLineItem& item : CommandLineItems) {
        const QString name = QLatin1String(item.Name);
        // Names that start with "-" are set bold as switches; the others, such as "FILE...", are
        // set in italics as placeholders.
        page += QStringLiteral(".TP\n") + (name.startsWith(u'-') ? QStringLiteral(".B ") : QStringLiteral(".I "))
                + RoffText(name) + u'\n';
        QString description = QLatin1String(item.Description);
        // The first letter is capitalised and a full stop added, so "print this help and exit"
        // becomes "Print this help and exit.".
        description[0] = description[0].toUpper();
        page += RoffText(description) + QStringLiteral(".\n");
    }
    page += QStringLiteral(
        ".SH FILES\n"
        ".TP\n"
        // The installation's path may be longer than a line: it is broken
        // where it must be rather than stretched.
        ".ad l\n"
        ".I %1/\n"
        ".ad b\n"
        "The installation: BIN/ holds the IDE, the compiler driver ORXPC.IDE, the launcher\n"
        "executer, the global compiler configuration orxp.cfg, the tips and the code templates;\n"
        "HELP/ the help topics, SAMPLES/ sample programs, UNITS/ units for the compiler.\n"
        "The IDE finds the installation as the folder above the one that holds the program.\n"
        ".TP\n"
        ".I ~/.config/ORX Development/\n"
        "The settings, in INI files.\n"
        ".SH ENVIRONMENT\n"
        ".TP\n"
        ".B ORXP_REGISTRY\n"
        "A folder that holds the settings files in place of\n"
        ".IR \"~/.config/ORX Development/\" .\n"
        ".TP\n"
        ".B XDG_CONFIG_HOME\n"
        "The configuration folder that holds\n"
        ".I \"ORX Development/\"\n"
        "when it is not\n"
        ".IR ~/.config .\n"
        ".SH EXIT STATUS\n"
        "0 when the IDE was closed or a switch was answered.\n"
        ".SH SEE ALSO\n"
        ".BR fpc (1)\n")
                .arg(root);
    // The page is returned as UTF-8 bytes, ready to be written out as a file.
    return page.toUtf8();
}
