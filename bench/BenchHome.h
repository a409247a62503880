#pragma once
// A private home for a benchmark run: the settings store, HOME and the XDG
// folders point into a temporary folder for the life of the process, so a
// benchmark never reads or writes the settings of the user who runs it.
// Made before the application object, which may read them.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

class TBenchHome {
public:
    TBenchHome()
    {
        if (!home_.isValid()) {
            std::fputs("cannot make a private home folder for the benchmark\n", stderr);
            std::exit(3);
        }
        Point("HOME", QString());
        Point("XDG_CONFIG_HOME", QStringLiteral(".config"));
        Point("XDG_DATA_HOME", QStringLiteral(".local/share"));
        Point("XDG_CACHE_HOME", QStringLiteral(".cache"));
        Point("XDG_STATE_HOME", QStringLiteral(".local/state"));
        Point("ORXP_REGISTRY", QStringLiteral("registry"));
    }

    QString Path() const { return home_.path(); }

private:
    void Point(const char* variable, const QString& below)
    {
        const QString path = below.isEmpty() ? home_.path() : home_.filePath(below);
        QDir().mkpath(path);
        qputenv(variable, QFile::encodeName(path));
    }

    QTemporaryDir home_;
};
