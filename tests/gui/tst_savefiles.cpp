// Saving through the editor window's File menu: line ends, backups, the
// state after a save, write errors, Save As and the round trip of the
// file's encoding.

#include <QDir>
#include <QScopeGuard>
#include <QTest>

#include "GuiFixture.h"
#include "editor/DCMemo.h"
#include "editor/MDIEdit.h"
#include "settings/EnvironmentSettings.h"
#include "shell/MDIFrame.h"

namespace {

const QByteArray LfSource = "program p;\nbegin\nend.\n";

} // namespace

// Each slot starts its own frame, and the _data slots feed QTest's table-driven runs.
class TestSaveFiles : public TGuiTest {
    Q_OBJECT

private slots:
    void saveWritesChosenLineEnds_data();
    void saveWritesChosenLineEnds();
    void backupKeepsPreviousContent_data();
    void backupKeepsPreviousContent();
    void newFileGetsNoBackup();
    void saveAllWritesEveryWindow();
    void undoAfterSave_data();
    void undoAfterSave();
    void writeErrorKeepsWindowModified_data();
    void writeErrorKeepsWindowModified();
    void untitledSaveAsksForName_data();
    void untitledSaveAsksForName();
    void saveAsOntoExistingFileAsks_data();
    void saveAsOntoExistingFileAsks();
    void encodingRoundTrips_data();
    void encodingRoundTrips();
};

void TestSaveFiles::saveWritesChosenLineEnds_data()
{
    QTest::addColumn<bool>("unix");
    QTest::addColumn<bool>("mac");
    QTest::addColumn<QByteArray>("lineEnd");
    // With neither flag a save writes CR LF. Mac is checked ahead of unix, so setting both flags
    // gives CR.
    QTest::newRow("default") << false << false << QByteArray("\r\n");
    QTest::newRow("unix") << true << false << QByteArray("\n");
    QTest::newRow("mac") << false << true << QByteArray("\r");
    QTest::newRow("mac wins over unix") << true << true << QByteArray("\r");
}

void TestSaveFiles::saveWritesChosenLineEnds()
{
    QFETCH(bool, unix);
    QFETCH(bool, mac);
    QFETCH(QByteArray, lineEnd);
    // The last line has no line end on disk; it gets one on saving.
    const QString file = MakeFile("prog.pas", "program p;\nbegin\nend.");
    Start({file});
    EnvironmentSettings.SaveAsUnixFile = unix;
    EnvironmentSettings.SaveAsMacFile = mac;
    TEditForm* form = Active();
    // The typed text lands at the start of the file, as the expected contents show.
    Type(form, "{x}");
    // Status panel 1 reads "Modified" until a save succeeds.
    QCOMPARE(Frame->StatusPanelText(1), QString("Modified"));

    form->SaveItem->trigger();
    // Every line ends in the chosen sequence, including the last one, which had none on disk.
    QCOMPARE(Contents(file), "{x}program p;" + lineEnd + "begin" + lineEnd + "end." + lineEnd);
    QVERIFY(!form->Editor->Modified());
    QCOMPARE(Frame->StatusPanelText(1), QString());
    // FileDate is filled in by the save, which is what the following timer tick compares against.
    QVERIFY(form->FileDate != 0);
    // Our own write is no outside change.
    Frame->TimerTimer();
    // Neither a message nor a dialog may follow.
    QVERIFY(Messages.isEmpty());
    QVERIFY(Dialogs.isEmpty());
}

void TestSaveFiles::backupKeepsPreviousContent_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("backup");
    // The backup keeps the name up to its first dot: "a.b.pas" becomes "a.bak", and a name without
    // a dot just gains ".bak".
    QTest::newRow("one dot") << "prog.pas" << "prog.bak";
    QTest::newRow("two dots") << "a.b.pas" << "a.bak";
    QTest::newRow("no extension") << "prog" << "prog.bak";
}

void TestSaveFiles::backupKeepsPreviousContent()
{
    QFETCH(QString, name);
    QFETCH(QString, backup);
    const QString file = MakeFile(name);
    Start({file});
    Type(Active(), "{1}");
    Active()->SaveItem->trigger();
    // The first backup holds the file exactly as it was on disk before the save.
    QCOMPARE(Contents(PathOf(backup)), SampleSource);
    // The next save backs up what the first one wrote.
    Type(Active(), "{2}");
    Active()->SaveItem->trigger();
    QCOMPARE(Contents(PathOf(backup)), "{1}" + SampleSource);
    QVERIFY(Contents(file).startsWith("{1}{2}program"));
    QVERIFY(Messages.isEmpty());
}

void TestSaveFiles::newFileGetsNoBackup()
{
    Start();
    // The current folder becomes Root, so the relative name opens under Root.
    QDir::setCurrent(Root);
    Frame->OpenFile("fresh.pas");
    QCOMPARE(MessageTexts().size(), 1); // the "file not found" warning
    Type(Active(), "program fresh;");
    Active()->SaveItem->trigger();
    QVERIFY(Contents(PathOf("fresh.pas")).startsWith("program fresh;"));
    // No earlier file existed, so no backup is written, and the save adds no message.
    QVERIFY(!QFile::exists(PathOf("fresh.bak")));
    QCOMPARE(MessageTexts().size(), 1);
    QVERIFY(!Active()->Editor->Modified());
}

void TestSaveFiles::saveAllWritesEveryWindow()
{
    // The untitled window's cancelled Save As stops no other window.
    const QString a = MakeFile("a.pas");
    const QString b = MakeFile("b.pas");
    Start({a});
    // New1 adds an untitled window between the two named ones.
    Action("New1")->trigger();
    Frame->OpenFile(b);
    for (TEditForm* form : Frame->EditWindows())
        Type(form, "{x}");
    Action("SaveAllButton")->trigger();
    // Only the untitled window asks for a name, so exactly one dialog appears, and it is cancelled
    // because no answer is set.
    QCOMPARE(Dialogs.size(), 1);
    QCOMPARE(Contents(a), "{x}" + SampleSource);
    QCOMPARE(Contents(b), "{x}" + SampleSource);
    for (TEditForm* form : Frame->EditWindows())
        QCOMPARE(form->Editor->Modified(), form->IsUntitled);
    QVERIFY(Messages.isEmpty());
}

void TestSaveFiles::undoAfterSave_data()
{
    QTest::addColumn<bool>("undoAfterSave");
    QTest::newRow("kept") << true;
    QTest::newRow("cleared") << false;
}

void TestSaveFiles::undoAfterSave()
{
    QFETCH(bool, undoAfterSave);
    Start({MakeFile("prog.pas")});
    EnvironmentSettings.UndoAfterSave = undoAfterSave;
    TEditForm* form = Active();
    Type(form, "x");
    // Typing makes the undo item available before the save.
    QVERIFY(form->UndoItem2->isEnabled());
    form->SaveItem->trigger();
    // With UndoAfterSave off, the save empties the undo history. The editor, the menu item and the
    // toolbar button all report it.
    QCOMPARE(form->Editor->CanUndo(), undoAfterSave);
    QCOMPARE(form->UndoItem2->isEnabled(), undoAfterSave);
    QCOMPARE(Action("UndoButton")->isEnabled(), undoAfterSave);
}

void TestSaveFiles::writeErrorKeepsWindowModified_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("read-only file") << "file";
    QTest::newRow("read-only folder") << "folder";
    QTest::newRow("folder removed") << "removed";
}

void TestSaveFiles::writeErrorKeepsWindowModified()
{
    QFETCH(QString, obstacle);
    const QString folder = PathOf("sub");
    const QString file = MakeFile("sub/prog.pas");
    Start({file});
    TEditForm* form = Active();
    Type(form, "x");
    // The guard gives write permission back to the folder and the file when the slot ends,
    // including after a QSKIP or a failed check.
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(folder, QFile::permissions(folder) | QFileDevice::WriteOwner);
        QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::WriteOwner);
    });
    // MakeReadOnly returns false when this user can still write despite the read-only bit, and the
    // case is then skipped.
    if (obstacle == "file" && !MakeReadOnly(file))
        QSKIP("this user may write a read-only file");
    if (obstacle == "folder" && !MakeReadOnly(folder))
        QSKIP("this user may write in a read-only folder");
    // With the folder gone, the file no longer exists, so its contents read as empty below.
    if (obstacle == "removed")
        QVERIFY(QDir(folder).removeRecursively());

    form->SaveItem->trigger();
    // A failed write gives exactly one error that names the file. The window stays open and
    // modified.
    QCOMPARE(Messages.size(), 1);
    QCOMPARE(Messages[0].Kind, TMsgKind::Error);
    QVERIFY(Messages[0].Text.contains("prog.pas"));
    QVERIFY(form->Editor->Modified());
    QCOMPARE(Frame->StatusPanelText(1), QString("Modified"));
    QCOMPARE(Contents(file), obstacle == "removed" ? QByteArray() : SampleSource);
    // A backup either was not made or still holds the old content.
    QVERIFY(!QFile::exists(PathOf("sub/prog.bak")) || Contents(PathOf("sub/prog.bak")) == SampleSource);
    QCOMPARE(WindowCount(), 1);
}

void TestSaveFiles::untitledSaveAsksForName_data()
{
    QTest::addColumn<QString>("chosen"); // empty: the dialog is cancelled
    QTest::newRow("cancelled") << QString();
    QTest::newRow("named") << "named.pas";
}

void TestSaveFiles::untitledSaveAsksForName()
{
    QFETCH(QString, chosen);
    Start();
    TEditForm* form = Active();
    // The untitled name is kept so it can be compared with the name the dialog suggests.
    const QString untitledName = form->FileName;
    Type(form, "program n;");
    // Only the named case answers the file dialog. Otherwise it is left unanswered, which cancels
    // the save as described for the data column.
    if (!chosen.isEmpty())
        DialogAnswer = {PathOf(chosen)};
    form->SaveItem->trigger();

    QCOMPARE(Dialogs.size(), 1);
    QCOMPARE(Dialogs[0].Kind, TDialogKind::Save);
    QCOMPARE(Dialogs[0].FileName, untitledName);
    // The dialog offers "pas" as the default extension.
    QCOMPARE(Dialogs[0].DefaultExt, QString("pas"));
    QVERIFY(Messages.isEmpty());
    if (chosen.isEmpty()) {
        QVERIFY(form->IsUntitled);
        QVERIFY(form->Editor->Modified());
        QCOMPARE(form->windowTitle(), QString("noname00.pas"));
        // A cancelled save writes nothing under the untitled name.
        QVERIFY(!QFile::exists(untitledName));
    } else {
        QVERIFY(!form->IsUntitled);
        QVERIFY(!form->Editor->Modified());
        QCOMPARE(form->windowTitle(), chosen);
        QCOMPARE(form->FileName, PathOf(chosen));
        QVERIFY(Contents(PathOf(chosen)).startsWith("program n;"));
        // The newly chosen name becomes the first entry of the reopen list.
        QCOMPARE(ReopenList.Entry(1), PathOf(chosen));
    }
}

void TestSaveFiles::saveAsOntoExistingFileAsks_data()
{
    QTest::addColumn<TMsgButton>("answer");
    QTest::newRow("No") << mbNo;
    QTest::newRow("Yes") << mbYes;
}

void TestSaveFiles::saveAsOntoExistingFileAsks()
{
    QFETCH(TMsgButton, answer);
    const QString old = MakeFile("old.pas");
    const QString existing = MakeFile("prog.pas", "existing\r\n");
    Start({old});
    TEditForm* form = Active();
    Type(form, "{x}");
    // The Save As dialog picks the existing file, and Answers replies to the overwrite question
    // that follows.
    DialogAnswer = {existing};
    Answers = {answer};
    form->SaveAsItem->trigger();
    // The question shows the file's name in capitals.
    QCOMPARE(MessageTexts(), QStringList{"PROG.PAS is already exists! Overwrite?"});

    if (answer == mbNo) {
        // Nothing changed: Save still writes to the old name.
        QCOMPARE(form->windowTitle(), QString("old.pas"));
        QVERIFY(form->Editor->Modified());
        form->SaveItem->trigger();
        QCOMPARE(Contents(old), "{x}" + SampleSource);
        // The later Save goes to old.pas without opening a second dialog.
        QCOMPARE(Dialogs.size(), 1);
    } else {
        QCOMPARE(form->windowTitle(), QString("prog.pas"));
        QCOMPARE(form->FileName, existing);
        QVERIFY(!form->Editor->Modified());
        // Saving under the new name leaves old.pas as it was.
        QCOMPARE(Contents(old), SampleSource);
        // The timer tick must not take the overwrite for an outside change. Messages stays at the
        // single overwrite question.
        Frame->TimerTimer();
    }
    QCOMPARE(Contents(existing), answer == mbNo ? QByteArray("existing\r\n") : "{x}" + SampleSource);
    QCOMPARE(Messages.size(), 1);
}

void TestSaveFiles::encodingRoundTrips_data()
{
    QByteArray upperHalf;
    // The upper half, 0x80 to 0xFF, holds every byte value from 128 to 255 once.
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        upperHalf.append(char(byte));
    const QByteArray bom = "\xEF\xBB\xBF";
    const QByteArray utf8 = "{ \xC3\xA4 \xE2\x82\xAC \xF0\x9F\x98\x80 }";

    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("unix");
    // Each row's bytes must come back byte for byte after a save without edits.
    QTest::newRow("windows-1252, CR LF") << "s := '" + upperHalf + "';\r\n\x81\r\n" << false;
    QTest::newRow("windows-1252, LF") << "s := '" + upperHalf + "';\n" << true;
    QTest::newRow("utf-8 with BOM, CR LF") << bom + "program p; " + utf8 + "\r\nend.\r\n" << false;
    QTest::newRow("utf-8 with BOM, LF") << bom + utf8 + "\nend.\n" << true;
    QTest::newRow("utf-8 without BOM") << utf8 + "\r\n" << false;
}

void TestSaveFiles::encodingRoundTrips()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, unix);
    const QString file = MakeFile("enc.pas", bytes);
    Start({file});
    // The line-end setting matches each file's own line ends, so the save has nothing to convert.
    EnvironmentSettings.SaveAsUnixFile = unix;
    Active()->SaveItem->trigger();
    QVERIFY(Messages.isEmpty());
    QCOMPARE(Contents(file), bytes);
}

QTEST_MAIN(TestSaveFiles)
#include "tst_savefiles.moc"
