// orxmkcfg FILE: writes a compiler configuration file holding the defaults of
// a new configuration. The build uses it for the installation's global file.
#include <cstdio>

#include <QString>

#include "settings/CompilerConfig.h"
#include "settings/ConfigFile.h"

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: orxmkcfg FILE\n");
        return 2;
    }
    TCFGInfo config;
    // The writer only writes a record that may be saved.
    config.SaveCfg = true;
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (!WriteConfigFile(path, config)) {
        std::fprintf(stderr, "orxmkcfg: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
