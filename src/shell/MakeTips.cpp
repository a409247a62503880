// orxmktips SOURCE TARGET: writes the tips file from its plain-text source
// (tips separated by empty lines, "#" lines are comments), scrambled as the
// IDE reads it.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdio>

#include "platform/SourceText.h"
#include "shell/TipsFile.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: orxmktips SOURCE TARGET\n");
        return 2;
    }
    QByteArray source;
    QString error;
    if (!ReadWholeFile(QString::fromLocal8Bit(argv[1]), &source, &error)) {
        std::fprintf(stderr, "orxmktips: %s\n", qPrintable(error));
        return 1;
    }
    QByteArray tips;
    if (!WriteTipsBytes(QString::fromUtf8(source).remove(u'\r'), &tips, &error)
        || !WriteFileAtomically(QString::fromLocal8Bit(argv[2]), tips, &error)) {
        std::fprintf(stderr, "orxmktips: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
