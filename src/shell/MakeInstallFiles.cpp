// orxmkinstall PROGRAM ROOT FOLDER: writes into FOLDER the files an
// installation gives the desktop, from the texts the program itself uses:
// the menu entry (starting PROGRAM), the MIME package of our own file types
// and the manual page orxide.1 (naming the installation ROOT).

#include <cstdio>
#include <QByteArray>
#include <QDir>
#include <QString>

#include "platform/SourceText.h"
#include "shell/CommandLineInfo.h"
#include "tools/AssociationTexts.h"
#include "tools/DesktopAssociation.h"

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: orxmkinstall PROGRAM ROOT FOLDER\n");
        return 2;
    }
    const QString program = QString::fromLocal8Bit(argv[1]);
    const QString root = QString::fromLocal8Bit(argv[2]);
    const QString folder = QString::fromLocal8Bit(argv[3]);
    if (program.contains(u'\n') || program.contains(u'\r') || root.contains(u'\n') || root.contains(u'\r')) {
        std::fprintf(stderr, "orxmkinstall: a path with a line break cannot be written\n");
        return 2;
    }
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "orxmkinstall: cannot make the folder %s\n", argv[3]);
        return 1;
    }
    const struct {
        const char* Name;
        QByteArray Text;
    } files[] = {
        {MenuDesktopId, MenuEntryText(program)},
        {MenuMimePackage, MimePackageText(OwnMimeTypes())},
        {"orxide.1", ManPageText(root)},
    };
    for (const auto& file : files) {
        QString error;
        if (!WriteFileAtomically(folder + u'/' + QLatin1String(file.Name), file.Text, &error)) {
            std::fprintf(stderr, "orxmkinstall: %s\n", qPrintable(error));
            return 1;
        }
    }
    return 0;
}
