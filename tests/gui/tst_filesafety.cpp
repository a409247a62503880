// Files are safe from the editor: a save that fails on a full disk keeps
// the file and its older backup, a read-only file gets no backup, and only
// regular files are opened (a device or a pipe would never end or block).

#include <QScopeGuard>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "GuiFixture.h"
#include "editor/DCMemo.h"
#include "editor/MDIEdit.h"
#include "settings/EnvironmentSettings.h"
#include "shell/MDIFrame.h"

namespace {

// Fills the file system that holds the folder until nothing more fits.
void FillUp(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder + "/filler").constData(), O_WRONLY | O_CREAT, 0644);
    QVERIFY(fd >= 0);
    const QByteArray block(4096, 'f');
    while (::write(fd, block.constData(), size_t(block.size())) > 0) {
    }
    for (int size = 1024; size > 0; size /= 2)
        while (::write(fd, block.constData(), size_t(size)) > 0) {
        }
    ::close(fd);
}

} // namespace

class TestFileSafety : public TGuiTest {
    Q_OBJECT

private slots:
    void fullDiskKeepsFileAndBackup();
    void readOnlyFileGetsNoBackup();
    void onlyRegularFilesOpen();
    void windows1252FileAsksBeforeUtf8();
};

void TestFileSafety::fullDiskKeepsFileAndBackup()
{
    // A small file system of its own where the machine allows it; else every
    // write beyond a few kilobytes fails, as the system makes it fail.
    const QString folder = PathOf("small");
    QVERIFY(QDir().mkpath(folder));
    const bool mounted = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") == 0;
    auto unmount = qScopeGuard([&] { if (mounted) ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH); });
    rlimit oldLimit{};
    ::getrlimit(RLIMIT_FSIZE, &oldLimit);
    auto restoreLimit = qScopeGuard([&] { ::setrlimit(RLIMIT_FSIZE, &oldLimit); });
    const QByteArray source = "program p;\r\n" + QByteArray(8000, ' ') + "\r\nbegin\r\nend.\r\n";
    const QByteArray oldBackup = "{older backup}\r\n";
    const QString file = MakeFile("small/prog.pas", source);
    const QString backup = MakeFile("small/prog.bak", oldBackup);
    const char* reason = nullptr;
    if (mounted) {
        FillUp(folder);
        reason = std::strerror(ENOSPC);
    } else {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = oldLimit;
        small.rlim_cur = 4096;
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
        reason = std::strerror(EFBIG);
    }
    const QStringList before = QDir(folder).entryList(QDir::Files);

    Start({file});
    EnvironmentSettings.CreateBackups = true;
    Type(Active(), "{x}");
    Active()->SaveItem->trigger();

    QCOMPARE(Messages.size(), 1);
    QVERIFY2(Messages.first().Text.contains(QString::fromLocal8Bit(reason)), qPrintable(Messages.first().Text));
    QCOMPARE(Contents(file), source);
    QCOMPARE(Contents(backup), oldBackup);
    QCOMPARE(QDir(folder).entryList(QDir::Files), before);
    QVERIFY(Active()->Editor->Modified());
}

void TestFileSafety::readOnlyFileGetsNoBackup()
{
    const QString file = MakeFile("prog.pas");
    if (!MakeReadOnly(file))
        QSKIP("this user may write any file");
    Start({file});
    EnvironmentSettings.CreateBackups = true;
    Active()->SaveItem->trigger();
    QCOMPARE(Messages.size(), 1);
    QVERIFY(Messages.first().Text.contains("Permission denied"));
    QVERIFY(!QFile::exists(PathOf("prog.bak")));
    QCOMPARE(Contents(file), SampleSource);
}

void TestFileSafety::onlyRegularFilesOpen()
{
    const QString pipe = PathOf("pipe.pas");
    QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0644) == 0);
    Start({MakeFile("prog.pas")});
    // Through the Open dialog, through a look-up by name, and from a file
    // dropped on the frame; none waits or reads without end.
    DialogAnswer = {pipe};
    Action("Open1")->trigger();
    Frame->OpenFile(QStringLiteral("/dev/zero"));
    Frame->DropFileTargetDrop({pipe});
    QCOMPARE(Captions(), QStringList{"prog.pas"});
    QCOMPARE(Messages.size(), 3);
    for (const TMessageRequest& message : Messages)
        QVERIFY2(message.Text.contains("Not a regular file"), qPrintable(message.Text));
}

void TestFileSafety::windows1252FileAsksBeforeUtf8()
{
    const QByteArray latin = "s := 'caf\xE9';\r\n";
    const QString file = MakeFile("latin.pas", latin);
    Start({file});
    EnvironmentSettings.CreateBackups = true;
    TEditForm* form = Active();
    form->Editor->SetCaretPos(0, 1);
    form->Editor->insert(QString::fromUtf8("\xCE\xA9")); // a capital omega
    form->Editor->SetCaretPos(0, 0);

    // No: nothing is written, and the caret goes to the character.
    Answers = {mbNo};
    form->SaveItem->trigger();
    QCOMPARE(Messages.size(), 1);
    QVERIFY2(Messages[0].Text.contains("U+03A9") && Messages[0].Text.contains("latin.bak"), qPrintable(Messages[0].Text));
    QCOMPARE(Contents(file), latin);
    QVERIFY(!QFile::exists(PathOf("latin.bak")));
    QVERIFY(form->Editor->Modified());
    QCOMPARE(form->Editor->CaretPos(), QPoint(0, 1));

    // Yes: the file becomes UTF-8, its backup keeps the original, and the
    // question is not asked again.
    Answers = {mbYes};
    form->SaveItem->trigger();
    QCOMPARE(Contents(file), "s := 'caf\xC3\xA9';\r\n\xCE\xA9\r\n");
    QCOMPARE(Contents(PathOf("latin.bak")), latin);
    Type(form, "x");
    form->SaveItem->trigger();
    QCOMPARE(Messages.size(), 2);
    QVERIFY(!form->Editor->Modified());
}

QTEST_MAIN(TestFileSafety)
#include "tst_filesafety.moc"
