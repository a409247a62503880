// Failed writes say why, in the system's words: a full disk, a read-only
// file system. Where the test may mount a small tmpfs it fills or mounts one
// read-only; elsewhere a file-size limit stands in for the full disk. And a
// settings file the store cannot parse is no write failure.

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>

#include "platform/SettingsStore.h"
#include "platform/SourceText.h"
#include "settings/SettingsIO.h"

namespace {

const QString Key = QString::fromLatin1(SettingsKeyPath);

// A tmpfs mounted over a folder for the length of a test, when allowed.
class TSmallDisk {
public:
    TSmallDisk(const QString& folder, const char* options) : folder_(QFile::encodeName(folder))
    {
        mounted_ = ::mount("tmpfs", folder_.constData(), "tmpfs", 0, options) == 0;
    }
    ~TSmallDisk()
    {
        if (mounted_)
            ::umount(folder_.constData());
    }
    bool Mounted() const { return mounted_; }

private:
    QByteArray folder_;
    bool mounted_ = false;
};

// Every write of the store and of a file; the messages they give.
QStringList WriteMessages(const QString& folder)
{
    QStringList messages;
    QString error;
    if (!WriteFileAtomically(folder + QStringLiteral("/a.pas"), QByteArray(256 * 1024, 'x'), &error))
        messages << error;
    else
        messages << QStringLiteral("(file written)");
    qputenv("ORXP_REGISTRY", QFile::encodeName(folder));
    TSettingsStore store(TRegistryRoot::CurrentUser);
    store.OpenKey(Key, true);
    store.WriteString(QStringLiteral("Big"), QString(256 * 1024, u'x'));
    error.clear();
    if (!store.Flush(&error))
        messages << error;
    else
        messages << QStringLiteral("(settings written)");
    return messages;
}

} // namespace

class TestWriteFailures : public QObject {
    Q_OBJECT

private slots:
    void reasonsAreTheSystems_data()
    {
        QTest::addColumn<QByteArray>("options");
        QTest::addColumn<QString>("reason");
        QTest::newRow("full disk") << QByteArray("size=64k") << QString::fromLocal8Bit(std::strerror(ENOSPC));
        QTest::newRow("read-only file system") << QByteArray("ro,size=64k") << QString::fromLocal8Bit(std::strerror(EROFS));
    }

    void reasonsAreTheSystems()
    {
        QFETCH(QByteArray, options);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const TSmallDisk disk(dir.path(), options.constData());
        if (!disk.Mounted())
            QSKIP("this process may not mount; see fileSizeLimitGivesItsReason");
        for (const QString& message : WriteMessages(dir.path()))
            QVERIFY2(message.contains(reason), qPrintable(message));
    }

    // Where nothing may be mounted: a size limit fails the writes as a full
    // disk would, with the system's "File too large".
    void fileSizeLimitGivesItsReason()
    {
        QTemporaryDir dir;
        struct rlimit old {};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        small.rlim_cur = 64 * 1024;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const QStringList messages = WriteMessages(dir.path());
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        for (const QString& message : messages)
            QVERIFY2(message.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(message));
        // Nothing half-written is left beside the files.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("orx-")), QStringList());
    }

    // Bytes that are no INI text are replaced by the settings at exit:
    // that is a successful write, not a failure.
    void unparsableSettingsAreRewritten_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray random(4096, Qt::Uninitialized);
        for (qsizetype i = 0; i < random.size(); ++i)
            random[i] = char((i * 7919 + 13) % 256);
        QTest::newRow("random bytes") << random;
        QTest::newRow("UTF-16") << QByteArray("\xff\xfe[\0a\0]\0\n\0x\0=\0\x31\0", 22);
    }

    void unparsableSettingsAreRewritten()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        qputenv("ORXP_REGISTRY", QFile::encodeName(dir.path()));
        const QString file = dir.filePath(QStringLiteral("HKEY_CURRENT_USER.ini"));
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(bytes);
        }
        QString error;
        QVERIFY2(SaveSettings(TComponentSettings{}, {}, &error), qPrintable(error));
        TSettingsStore store(TRegistryRoot::CurrentUser);
        QVERIFY(store.OpenKey(Key, false));
        QCOMPARE(store.ReadInteger(QStringLiteral("IDE State")), std::optional<qint32>(TComponentSettings{}.FrameState));
    }
};

QTEST_GUILESS_MAIN(TestWriteFailures)
#include "tst_writefailures.moc"
