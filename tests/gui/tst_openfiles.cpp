// Opening files into editor windows: a file already open, a missing file,
// long names, dropped files and the Reopen list.

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "GuiFixture.h"
#include "platform/PathHelpers.h"
#include "settings/EnvironmentSettings.h"
#include "editor/DCMemo.h"
#include "editor/MDIEdit.h"
#include "shell/MDIFrame.h"

// Each test builds files under Root with MakeFile, opens them with Start, then drives the frame
// (OpenFile, drops, the Reopen items) and checks what the fixture records: window captions front
// to back, Messages shown, Dialogs asked and the Reopen entries. Answers and DialogAnswer must be
// set before the call that shows the question or dialog, and relative names in a call are read
// against the current folder, so the tests that use them set it to Root first.
class TestOpenFiles : public TGuiTest {
    Q_OBJECT

private slots:
    void openFileTwiceBringsItToFront_data();
    void openFileTwiceBringsItToFront();
    void sameNameInOtherFolderIsAnotherFile();
    void missingFileGivesBlankWindowOfThatName();
    void unreadableFileOpensNoWindow();
    void reopenedFileGetsItsCaretBack();
    void longNameAsksFirst_data();
    void longNameAsksFirst();
    void droppedFilesOpenInOrder();
    void dropEventOpensFiles();
    void reopenListFollowsOpenedFiles();
    void activateFileSearchesBelowThePrimaryFile();
};

void TestOpenFiles::openFileTwiceBringsItToFront_data()
{
    QTest::addColumn<QString>("again");
    // Each row names a.pas in its own way, and each must match the window already open instead of
    // opening a third.
    QTest::newRow("same path") << "a.pas";
    // Where letter case counts, A.PAS is another file (see tst_fileidentity).
    if (FileNameCaseSensitivity == Qt::CaseInsensitive)
        QTest::newRow("other letter case") << "A.PAS";
    // Read against Root, the dots must fold away for this to be the same path as a.pas.
    QTest::newRow("relative with dots") << "sub/../a.pas";
}

void TestOpenFiles::openFileTwiceBringsItToFront()
{
    QFETCH(QString, again);
    Start({MakeFile("a.pas"), MakeFile("b.pas")});
    QDir::setCurrent(Root);
    Frame->OpenFile(again);
    // a.pas was opened before b.pas and so lay behind it; here it comes first, so it was brought
    // to the front of the existing windows.
    QCOMPARE(Captions(), (QStringList{"a.pas", "b.pas"}));
    QVERIFY(Messages.isEmpty());
}

void TestOpenFiles::sameNameInOtherFolderIsAnotherFile()
{
    // Only the full path tells two files apart; bringing "prog.pas" to the
    // front must pick the window of the path asked for.
    const QString one = MakeFile("one/prog.pas");
    const QString two = MakeFile("two/prog.pas");
    Start({one, two, MakeFile("other.pas")});
    QCOMPARE(WindowCount(), 3);
    Frame->OpenFile(two);
    // An unchanged count shows the open window was reused, and the FileName check shows it was the
    // one for the path asked for.
    QCOMPARE(WindowCount(), 3);
    QCOMPARE(Active()->FileName, two);
    Frame->OpenFile(one);
    QCOMPARE(Active()->FileName, one);
}

void TestOpenFiles::missingFileGivesBlankWindowOfThatName()
{
    Start({MakeFile("a.pas")});
    QDir::setCurrent(Root);
    Frame->OpenFile("new.pas");
    QCOMPARE(Messages.size(), 1);
    QCOMPARE(Messages[0].Title, QString("Warning!"));
    QCOMPARE(Messages[0].Text, QString("File not found. Blank file with same name will be created instead."));
    TEditForm* form = Active();
    QCOMPARE(form->windowTitle(), QString("new.pas"));
    // The blank window carries the full path, not the bare name typed, so saving writes into Root.
    QCOMPARE(form->FileName, PathOf("new.pas"));
    QVERIFY(!form->IsUntitled);
    QCOMPARE(TextOf(form), QString());

    Type(form, "program q;");
    form->SaveItem->trigger();
    QVERIFY(Contents(PathOf("new.pas")).startsWith("program q;"));
    // The window is not untitled, so Save writes at once without a Save As dialog, and no second
    // message appears.
    QVERIFY(Dialogs.isEmpty());
    QCOMPARE(Messages.size(), 1);
}

void TestOpenFiles::unreadableFileOpensNoWindow()
{
    const QString locked = MakeFile("locked.pas");
    // Only the owner's write bit is left, so the file cannot be read; a user who can still read it
    // makes the test meaningless, hence the skip.
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    if (QFileInfo(locked).isReadable())
        QSKIP("this user may read any file");
    const QString a = MakeFile("a.pas");
    Start({a});
    Frame->OpenFile(locked);
    Flush();
    QCOMPARE(Messages.size(), 1);
    QCOMPARE(Messages[0].Kind, TMsgKind::Error);
    QVERIFY(Messages[0].Text.contains("locked.pas"));
    QCOMPARE(Captions(), QStringList{"a.pas"});
    // The failed file is not added to the Reopen list: a.pas stays first and nothing follows it.
    QCOMPARE(ReopenList.Entry(1), a);
    QCOMPARE(ReopenList.Entry(2), QString());
}

void TestOpenFiles::reopenedFileGetsItsCaretBack()
{
    const QString file = MakeFile("prog.pas");
    Start({file, MakeFile("other.pas")});
    // The last window in EditWindows is prog.pas here, the first file opened.
    TEditForm* form = Frame->EditWindows().last();
    form->Editor->SetCaretPos(2, 1);
    CloseWindow(form);
    Frame->OpenFile(file);
    QCOMPARE(Active()->windowTitle(), QString("prog.pas"));
    QCOMPARE(Active()->Editor->CaretPos(), QPoint(2, 1));
    QCOMPARE(Frame->StatusPanelText(0), QString("   3:   2"));
}

void TestOpenFiles::longNameAsksFirst_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<TMsgButton>>("answers");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("opened");
    // Fourteen characters open without a question; at fifteen the question is asked and the queued
    // answer decides: No leaves only a.pas, Yes opens the file in front.
    QTest::newRow("14 characters") << "abcdefghij.pas" << QList<TMsgButton>{} << false << true;
    QTest::newRow("15 characters, No") << "abcdefghijk.pas" << QList<TMsgButton>{mbNo} << true << false;
    QTest::newRow("15 characters, Yes") << "abcdefghijk.pas" << QList<TMsgButton>{mbYes} << true << true;
}

void TestOpenFiles::longNameAsksFirst()
{
    QFETCH(QString, name);
    QFETCH(QList<TMsgButton>, answers);
    QFETCH(bool, asked);
    QFETCH(bool, opened);
    const QString path = MakeFile(name);
    Start({MakeFile("a.pas")});
    Answers = answers;
    Frame->OpenFile(path);
    const QStringList expectedQuestions =
        asked ? QStringList{"Long file names are not supported by ORX Pascal Compiler!\nOpen it anyway?"} : QStringList{};
    QCOMPARE(MessageTexts(), expectedQuestions);
    const QStringList expectedWindows = opened ? QStringList{name, "a.pas"} : QStringList{"a.pas"};
    QCOMPARE(Captions(), expectedWindows);
}

void TestOpenFiles::droppedFilesOpenInOrder()
{
    const QString a = MakeFile("a.pas");
    const QString b = MakeFile("sub/b.pas");
    Start({MakeFile("c.pas")});
    // The files open in list order, each new window going in front, so b.pas, opened last, ends
    // first and active.
    Frame->DropFileTargetDrop({a, b});
    QCOMPARE(Captions(), (QStringList{"b.pas", "a.pas", "c.pas"}));
    QCOMPARE(Active()->FileName, b);
}

void TestOpenFiles::dropEventOpensFiles()
{
    const QString a = MakeFile("a.pas");
    const QString b = MakeFile("b.pas");
    Start({MakeFile("c.pas")});
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)});
    // Dropped on the editor, the files pass through to the frame.
    QWidget* target = Active()->Editor->viewport();
    const QPointF at(10, 10);
    // The drag must be entered before the drop is sent, as during a real drag.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::LinkAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction | Qt::LinkAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());
    // The files open once the drop has finished.
    QTRY_COMPARE(Captions(), (QStringList{"b.pas", "a.pas", "c.pas"}));
}

void TestOpenFiles::reopenListFollowsOpenedFiles()
{
    const QString a = MakeFile("a.pas");
    const QString b = MakeFile("b.pas");
    Start({a, b});
    // The newest file takes entry 1: b.pas was opened after a.pas, and with two files the third
    // item stays hidden.
    QCOMPARE(Action("LastFile1")->text(), "&1 " + b);
    QCOMPARE(Action("LastFile2")->text(), "&2 " + a);
    QVERIFY(Action("LastFile1")->isVisible());
    QVERIFY(Action("LastFile2")->isVisible());
    QVERIFY(!Action("LastFile3")->isVisible());

    // The editor's File menu shows the frame's list when it opens.
    TEditForm* form = Active();
    // Emitting aboutToShow by hand fills the editor's five LastFile items from the frame's, as
    // opening the menu would.
    emit form->File1->aboutToShow();
    for (int k = 0; k < 5; ++k) {
        QCOMPARE(form->LastFile[k]->text(), Action(QStringLiteral("LastFile%1").arg(k + 1))->text());
        QCOMPARE(form->LastFile[k]->isVisible(), Action(QStringLiteral("LastFile%1").arg(k + 1))->isVisible());
    }

    // Its second item opens a.pas again after the window was closed.
    TEditForm* aWindow = Frame->EditWindows().last();
    CloseWindow(aWindow);
    QCOMPARE(Captions(), QStringList{"b.pas"});
    // Item 1 is the second entry, a.pas; reopening it moves it to entry 1.
    form->LastFile[1]->trigger();
    QCOMPARE(Captions(), (QStringList{"a.pas", "b.pas"}));
    QCOMPARE(Action("LastFile1")->text(), "&1 " + a);
}

void TestOpenFiles::activateFileSearchesBelowThePrimaryFile()
{
    // "src:" in the search folders is the primary file's folder.
    const QString unit = MakeFile("lib/mathlib.pas");
    Start({MakeFile("main.pas")});
    EnvironmentSettings.DebugSearchDir = QStringLiteral("src:lib");
    // The current folder is moved away so the file cannot be found from it; "/nowhere" does not
    // exist, so only the search folders can supply lib/mathlib.pas.
    QDir::setCurrent(QDir::tempPath());
    QVERIFY(Frame->ActivateFile(QStringLiteral("/nowhere/mathlib.pas")));
    QCOMPARE(Active()->FileName, unit);
}

QTEST_MAIN(TestOpenFiles)
#include "tst_openfiles.moc"
