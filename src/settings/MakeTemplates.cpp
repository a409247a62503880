// orxmktci TARGET: writes the templates file that ships with the program,
// holding the built-in code templates, with the program's own writer.

#include <QString>
#include <cstdio>

#include "settings/BuiltinTemplates.h"
#include "settings/TemplatesStream.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: orxmktci TARGET\n");
        return 2;
    }
    QString error;
    if (!SaveTemplatesFile(QString::fromLocal8Bit(argv[1]), BuiltinCodeTemplates(), &error)) {
        std::fprintf(stderr, "orxmktci: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
