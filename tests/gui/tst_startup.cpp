// Start-up: the blank window of a bare start, the command line's files, and
// the blank window giving way to the first file opened.

#include <QDir>
#include <QTest>

#include "GuiFixture.h"
#include "editor/MDIEdit.h"
#include "shell/MDIFrame.h"

class TestStartup : public TGuiTest {
    Q_OBJECT

private slots:
    void bareStartShowsOneBlankWindow();
    void commandLineFilesOpenInOrder();
    void relativeNameFoundBelowStartDirectory();
    void missingCommandLineFileIsSkippedSilently();
    void blankWindowGivesWayToFirstFile();
    void typedBlankWindowStays();
};

// After a bare start there is exactly one window, noname00.pas, placed in the current directory
// and flagged both as the startup blank and as untitled. The status bar shows the caret text "
// 1:   1", no modified text and Insert mode.
void TestStartup::bareStartShowsOneBlankWindow()
{
    Start();
    QCOMPARE(Captions(), QStringList{"noname00.pas"});
    TEditForm* form = Active();
    QCOMPARE(form->FileName, QDir::currentPath() + "/noname00.pas");
    QVERIFY(form->IsStartupBlank);
    QVERIFY(form->IsUntitled);
    QCOMPARE(Frame->StatusPanelText(0), QString("   1:   1"));
    QCOMPARE(Frame->StatusPanelText(1), QString());
    QCOMPARE(Frame->StatusPanelText(2), QString("Insert"));
    QVERIFY(Messages.isEmpty());
}

// Files open in command-line order, so the last one, second.pas, is active and heads Captions.
// Files given on the command line are neither the startup blank nor untitled.
void TestStartup::commandLineFilesOpenInOrder()
{
    const QString first = MakeFile("first.pas");
    const QString second = MakeFile("sub/second.pas");
    Start({first, second});
    // The last one opened is in front.
    QCOMPARE(Captions(), (QStringList{"second.pas", "first.pas"}));
    QCOMPARE(Active()->FileName, second);
    QVERIFY(!Active()->IsStartupBlank);
    QVERIFY(!Active()->IsUntitled);
    QVERIFY(Messages.isEmpty());
}

void TestStartup::relativeNameFoundBelowStartDirectory()
{
    // Opening the first file makes its folder current; the second name is
    // relative to where the program was started.
    const QString elsewhere = MakeFile("elsewhere/a.pas");
    const QString local = MakeFile("b.pas");
    Start({elsewhere, "b.pas"});
    QCOMPARE(Captions(), (QStringList{"b.pas", "a.pas"}));
    // The active window is the b.pas created in the start directory, even though opening a.pas
    // made its own folder current.
    QCOMPARE(Active()->FileName, local);
}

void TestStartup::missingCommandLineFileIsSkippedSilently()
{
    const QString present = MakeFile("present.pas");
    // Neither a name missing from the start directory nor a path into a missing folder produces a
    // message or a window, so only present.pas opens.
    Start({"missing.pas", present, PathOf("gone/missing2.pas")});
    QCOMPARE(Captions(), QStringList{"present.pas"});
    QVERIFY(Messages.isEmpty());
}

void TestStartup::blankWindowGivesWayToFirstFile()
{
    const QString file = MakeFile("prog.pas");
    Start();
    // Opening a file after a bare start replaces the untouched blank window, leaving prog.pas as
    // the only caption.
    Frame->OpenFile(file);
    Flush();
    QCOMPARE(Captions(), QStringList{"prog.pas"});
    QVERIFY(Messages.isEmpty());
}

void TestStartup::typedBlankWindowStays()
{
    const QString file = MakeFile("prog.pas");
    Start();
    // Typing clears IsStartupBlank, so the blank window is kept and the opened file goes in front
    // of it.
    Type(Active(), "x");
    QVERIFY(!Active()->IsStartupBlank);
    Frame->OpenFile(file);
    Flush();
    QCOMPARE(Captions(), (QStringList{"prog.pas", "noname00.pas"}));
    QVERIFY(Messages.isEmpty());
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
