// Every data file the program reads goes through one reading function: a
// pipe or a device in a data file's place is refused at once with the same
// message (never a hang), and a file far larger than any real one of its
// kind is refused before it is read.

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#include <sys/stat.h>

#include "platform/HelpFile.h"
#include "platform/SettingsStore.h"
#include "platform/SourceText.h"
#include "settings/ConfigFile.h"
#include "settings/SettingsIO.h"
#include "settings/TemplatesStream.h"
#include "shell/HelpIndex.h"
#include "shell/TipsFile.h"

namespace {

// Reads the file as the program reads that kind; false with the message.
using TReader = std::function<bool(const QString& path, QString* error)>;

struct TDataFileKind {
    const char* Name;
    const char* FileName;
    TReader Read;
    qint64 SizeLimit; // NoSizeLimit: not capped
};

QList<TDataFileKind> Kinds()
{
    return {
        {"help manifest", "orxhelp.hlp", [](const QString& p, QString* e) { return ReadHelpFile(p, e).has_value(); },
         HelpFileSizeLimit},
        {"tips", TipsFileName, [](const QString& p, QString* e) { return ReadTipsFile(p, e).has_value(); },
         TipsFileSizeLimit},
        {"templates", TemplatesFileName,
         [](const QString& p, QString* e) {
             QList<TCodeTemplate> list;
             return LoadTemplatesFile(p, &list, e) != TTemplatesLoad::Failed;
         },
         TemplatesFileSizeLimit},
        {"configuration", "hello.cfg",
         [](const QString& p, QString* e) {
             TCFGInfo config;
             return ReadConfigFile(p, config, e);
         },
         ConfigFileSizeLimit},
        {"help index", "orxpl.hdx",
         [](const QString& p, QString* e) {
             THelpIndexReader reader;
             return reader.OpenHelpIndex(p, e);
         },
         NoSizeLimit},
        {"settings", "HKEY_CURRENT_USER.ini",
         [](const QString& p, QString* e) {
             qputenv("ORXP_REGISTRY", QFileInfo(p).absolutePath().toLocal8Bit());
             TSettingsStore store(TRegistryRoot::CurrentUser);
             const bool opened = store.OpenKey(QString::fromLatin1(SettingsKeyPath), false);
             *e = store.Problem();
             return opened;
         },
         NoSizeLimit},
    };
}

} // namespace

class TestDataFiles : public QObject {
    Q_OBJECT

private slots:
    void notRegularFilesAreRefusedWithoutWaiting_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("what");
        const QList<TDataFileKind> kinds = Kinds();
        for (int k = 0; k < kinds.size(); ++k)
            for (const char* what : {"fifo", "device", "folder"})
                QTest::addRow("%s %s", kinds[k].Name, what) << k << QString::fromLatin1(what);
    }

    // A pipe without a writer would block an ordinary open for ever; a
    // device such as /dev/zero would never end.
    void notRegularFilesAreRefusedWithoutWaiting()
    {
        QFETCH(int, kind);
        QFETCH(QString, what);
        const TDataFileKind k = Kinds()[kind];
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromLatin1(k.FileName));
        if (what == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (what == QLatin1String("device"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        else
            QVERIFY(QDir().mkdir(path));
        QString error;
        QVERIFY(!k.Read(path, &error));
        QVERIFY2(error.contains(path), qPrintable(error));
        QVERIFY2(error.contains(what == QLatin1String("folder") ? QStringLiteral("Is a directory")
                                                               : QStringLiteral("Not a regular file")),
                 qPrintable(error));
    }

    // At the cap the file is read; one byte more and it is refused with a
    // message that names the limit. Sparse files: nothing is written.
    void oversizedFilesAreRefused_data()
    {
        QTest::addColumn<int>("kind");
        const QList<TDataFileKind> kinds = Kinds();
        for (int k = 0; k < kinds.size(); ++k)
            if (kinds[k].SizeLimit != NoSizeLimit)
                QTest::addRow("%s", kinds[k].Name) << k;
    }

    void oversizedFilesAreRefused()
    {
        QFETCH(int, kind);
        const TDataFileKind k = Kinds()[kind];
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromLatin1(k.FileName));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(k.SizeLimit + 1));
        file.close();
        QString error;
        QVERIFY(!k.Read(path, &error));
        QVERIFY2(error.contains(path) && error.contains(QString::number(k.SizeLimit)), qPrintable(error));
    }

    // The program goes on with its defaults and says why once.
    void unreadableSettingsLeaveTheDefaults()
    {
        QTemporaryDir dir;
        qputenv("ORXP_REGISTRY", dir.path().toLocal8Bit());
        const QString user = dir.filePath(QStringLiteral("HKEY_CURRENT_USER.ini"));
        QCOMPARE(::mkfifo(QFile::encodeName(user).constData(), 0600), 0);
        TComponentSettings components;
        QString problem;
        LoadSettings(components, [](const QString&) {}, &problem);
        QVERIFY2(problem.contains(user) && problem.contains(QStringLiteral("Not a regular file")),
                 qPrintable(problem));
        // Saving later reports the same file instead of replacing the pipe.
        QString error;
        QVERIFY(!SaveSettings(components, {}, &error));
        QVERIFY(QFileInfo(user).exists() && !QFileInfo(user).isFile());
    }
};

QTEST_GUILESS_MAIN(TestDataFiles)
#include "tst_datafiles.moc"
