// The tool buttons and build commands following the windows and the primary
// file, the checks before a build command, and the changed-files prompt.

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QMenu>

#include "GuiFixture.h"
#include "buildrun/BuildSettingsDialogs.h"
#include "buildrun/CompOpt.h"
#include "settings/CompilerConfig.h"
#include "editor/DCMemo.h"
#include "editor/MDIEdit.h"
#include "shell/MDIFrame.h"
#include "platform/FileNameEdit.h"
#include "shell/ModFiles.h"
#include "buildrun/PrimaryFile.h"

namespace {

// What the build commands show: enabled states and captions.
struct TBuildLook {
    bool Execute, Compile, Make, Build, Parameters;
    QString ExecuteCaption, CompileCaption;
};

// Builds the look in the field order of TBuildLook, so reordering those fields would silently swap
// the flags or the captions that each test compares.
TBuildLook LookOf(TFrameForm* f)
{
    return {FrameAction(f, "ExecutItem")->isEnabled(), FrameAction(f, "CompileItem")->isEnabled(), FrameAction(f, "MakeItem")->isEnabled(),
            FrameAction(f, "BuildItem")->isEnabled(), FrameAction(f, "ParametersItem")->isEnabled(), FrameAction(f, "ExecutItem")->text(),
            FrameAction(f, "CompileItem")->text()};
}

// Answers the modal dialog as soon as it shows.
void WhenDialogShows(TModifiedForm* dialog, std::function<void()> act)
{
    // With zero delay the lambda runs on the next event-loop turn, which is inside the modal
    // dialog's own loop, so it must be armed before the call that shows the dialog; with the
    // dialog as context, the timer is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, dialog, [dialog, act] {
        // Waits, processing events, until the dialog is on screen, so that act() never acts on a
        // hidden dialog.
        QTRY_VERIFY(dialog->isVisible());
        act();
    });
}

} // namespace

class TestCommandStates : public TGuiTest {
    Q_OBJECT

private slots:
    void toolButtonIsItsMenuItem();
    void noWindowDisablesEverything();
    void fixedPrimaryFileKeepsCommands();
    void kindOfPrimaryFile_data();
    void kindOfPrimaryFile();
    void untitledWindowSavesFirst();
    void promptCancelAndEnter();
    void promptForgetWritesEveryWindow();
    void promptSavesSelected();
    void configurationFollowsWindows();
};

// The four build commands must be the very same QAction in the Run menu and on the main tool bar,
// not copies.
void TestCommandStates::toolButtonIsItsMenuItem()
{
    Start({MakeFile("hello.pas")});
    const auto* toolBar = Child<QToolBar>("MainToolBar");
    const auto* buildMenu = Child<QMenu>("RunMenu");
    for (const char* id : {"ExecutItem", "CompileItem", "MakeItem", "BuildItem"}) {
        QAction* item = Action(id);
        QVERIFY2(buildMenu->actions().contains(item), id);
        QVERIFY2(toolBar->actions().contains(item), id);
    }
    // One action: what disables the item disables the button.
    CloseWindow(Active());
    // widgetForAction gives the button made for the action; qobject_cast yields null for any other
    // widget, which the next check catches.
    auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(Action("CompileItem")));
    QVERIFY(button && !button->isEnabled());
    // With no window the tooltip loses the file name, whereas with hello.pas open it reads
    // "Compile hello".
    QCOMPARE(button->toolTip(), QString("Compile"));
}

void TestCommandStates::noWindowDisablesEverything()
{
    Start({MakeFile("hello.pas")});
    // With a file open the menu caption quotes the base name without its extension, while the
    // tooltip below leaves it unquoted.
    QCOMPARE(Action("CompileItem")->text(), QString("Compile \"hello\""));
    QCOMPARE(Action("CompileItem")->toolTip(), QString("Compile hello"));
    Frame->MainCloseAllItemClick();
    Flush();
    for (QAction* a : {Action("SaveButton"), Action("SaveAllButton"), Action("FindButton"), Action("CutButton"),
                       Action("CopyButton"), Action("PasteButton"), Action("UndoButton"), Action("SearchAgainButton"),
                       Action("TileHorizontallyItem"), Action("TileVerticallyItem"), Action("Cascade1"), Action("ExecutItem"),
                       Action("CompileItem"), Action("MakeItem"), Action("BuildItem"), Action("ExecutItem"),
                       Action("CompileItem"), Action("MakeItem"), Action("BuildItem")})
        QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    const TBuildLook look = LookOf(Frame);
    // Captions without a file carry no "&" mnemonic, unlike the per-file caption "&Execute
    // \"hello\"" in kindOfPrimaryFile.
    QCOMPARE(look.ExecuteCaption, QString("Execute"));
    QCOMPARE(look.CompileCaption, QString("Compile"));
    QCOMPARE(Action("BuildItem")->toolTip(), QString("Build"));
    // Closing every window also empties the first status panel.
    QCOMPARE(Frame->StatusPanelText(0), QString());
    // Compiler Options works on settings, not on a window, so it stays usable with nothing open.
    QVERIFY(Action("CompilerOptionsItem")->isEnabled());
}

void TestCommandStates::fixedPrimaryFileKeepsCommands()
{
    Start({MakeFile("hello.pas")});
    // The check box click and a fixed primary file path are set before the last window closes, so
    // the build commands have a file to act on with no window.
    CompilerOptionsForm()->ActiveWindowCheckBox->click();
    CompilerOptionsForm()->PrimaryFileBox->setText(PathOf("hello.pas"));
    CloseWindow(Active());
    QCOMPARE(WindowCount(), 0);
    for (QAction* a : {Action("SaveButton"), Action("SaveAllButton"), Action("FindButton"), Action("CompileItem"),
                       Action("MakeItem"), Action("BuildItem"), Action("ExecutItem")})
        QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
    // With no window the check goes straight to the command.
    Action("CompileItem")->trigger();
    // No dialog is recorded: the save-before-build check that shows a Save dialog for an untitled
    // window is not run here.
    QVERIFY(Dialogs.isEmpty());

    // Close All keeps the build commands too, the file commands not.
    Frame->New1Click();
    // New1Click adds a window first, so Close All has something to close; afterwards only the
    // commands that need a window go off.
    Frame->MainCloseAllItemClick();
    Flush();
    QCOMPARE(WindowCount(), 0);
    QVERIFY(Action("CompileItem")->isEnabled());
    QVERIFY(!Action("SaveButton")->isEnabled());
}

void TestCommandStates::kindOfPrimaryFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("execute");
    QTest::addColumn<bool>("compile");
    QTest::addColumn<QString>("executeCaption");
    // Pascal enables every build command. HTML keeps only Execute, captioned Browse. A resource
    // script enables none, and its caption keeps the extension ("x.rc"), unlike "hello".
    QTest::newRow("pascal") << "hello.pas" << true << true << "&Execute \"hello\"";
    QTest::newRow("html") << "index.html" << true << false << "Browse \"index\"";
    QTest::newRow("resource script") << "x.rc" << false << false << "&Execute \"x.rc\"";
}

void TestCommandStates::kindOfPrimaryFile()
{
    QFETCH(QString, file);
    QFETCH(bool, execute);
    QFETCH(bool, compile);
    QFETCH(QString, executeCaption);
    Start({MakeFile(file)});
    const TBuildLook look = LookOf(Frame);
    QCOMPARE(look.Execute, execute);
    QCOMPARE(look.Compile, compile);
    // Make, Build and Parameters follow the compile column, so one flag covers all four commands.
    QCOMPARE(look.Make, compile);
    QCOMPARE(look.Build, compile);
    QCOMPARE(look.Parameters, compile);
    QCOMPARE(look.ExecuteCaption, executeCaption);
}

void TestCommandStates::untitledWindowSavesFirst()
{
    Start();
    // Start() with no file gives an untitled window. The first Compile records one Save dialog and
    // the window stays untitled.
    Action("CompileItem")->trigger();
    QCOMPARE(Dialogs.size(), 1);
    QCOMPARE(Dialogs[0].Kind, TDialogKind::Save);
    QVERIFY(Active()->IsUntitled);

    // With a path as the dialog's answer, the same command names the window and writes named.pas
    // before going on.
    DialogAnswer = {PathOf("named.pas")};
    Action("CompileItem")->trigger();
    QVERIFY(!Active()->IsUntitled);
    QVERIFY(QFile::exists(PathOf("named.pas")));
}

void TestCommandStates::promptCancelAndEnter()
{
    const QString a = MakeFile("a.pas");
    Start({a});
    // Typing one character marks the window changed, so AskToSave has a file to list.
    Type(Active(), "x");
    // The prompt form already exists before it is shown, so it can be found here and handed to
    // WhenDialogShows ahead of AskToSave.
    TModifiedForm* dialog = Child<TModifiedForm>();
    WhenDialogShows(dialog, [dialog] {
        QCOMPARE(dialog->FilesListBox->count(), 1);
        QVERIFY(dialog->FilesListBox->item(0)->isSelected());
        QTest::keyClick(dialog->SaveButton, Qt::Key_Return);
    });
    // Return on the Save button ends the prompt with false and leaves a.pas as written by
    // MakeFile.
    QVERIFY(!Frame->AskToSave());
    QCOMPARE(Contents(a), SampleSource);

    WhenDialogShows(dialog, [dialog] { dialog->Button1->click(); });
    QVERIFY(!Frame->AskToSave());
    // Button1 also returns false and keeps the typed change unsaved.
    QVERIFY(Active()->Editor->Modified());
}

void TestCommandStates::promptForgetWritesEveryWindow()
{
    const QString a = MakeFile("a.pas", "a\r\n");
    const QString b = MakeFile("b.pas", "b\n");
    Start({a, b});
    Type(Active(), "z");
    TModifiedForm* dialog = Child<TModifiedForm>();
    // Button2 makes AskToSave return true after writing every window.
    WhenDialogShows(dialog, [dialog] { dialog->Button2->click(); });
    QVERIFY(Frame->AskToSave());
    // Changed or not, every window is written, with the line ends of the
    // settings, and no backup is made.
    QCOMPARE(Contents(b), QByteArray("zb\r\n"));
    QCOMPARE(Contents(a), QByteArray("a\r\n"));
    QVERIFY(!QFile::exists(PathOf("b.bak")));
    for (TEditForm* form : Frame->EditWindows())
        QVERIFY(!form->Editor->Modified());
    // The forget path shows no message box.
    QVERIFY(Messages.isEmpty());
}

void TestCommandStates::promptSavesSelected()
{
    const QString a = MakeFile("a.pas", "a\r\n");
    Start({a});
    Type(Active(), "y");
    TModifiedForm* dialog = Child<TModifiedForm>();
    WhenDialogShows(dialog, [dialog] { dialog->SaveButton->click(); });
    QVERIFY(Frame->AskToSave());
    // The typed "y" is saved at the start of the file.
    QCOMPARE(Contents(a), QByteArray("ya\r\n"));
    // The selected window was saved with its backup.
    QCOMPARE(Contents(PathOf("a.bak")), QByteArray("a\r\n"));
}

void TestCommandStates::configurationFollowsWindows()
{
    // A file with a configuration file of its own reads it and keeps it up
    // to date; one without gets the global configuration and writes nothing.
    const QString withCfg = MakeFile("prog.pas");
    MakeFile("prog.cfg", "STACK 65536\r\nSTUB MYSTUB.EXE\r\n");
    const QString plain = MakeFile("plain.pas");
    Start({withCfg, plain});
    TEditForm* plainForm = Active();
    // The window without prog.cfg beside it starts with SaveCfg off and the default stack.
    QVERIFY(!plainForm->Config.SaveCfg);
    QCOMPARE(plainForm->Config.Stack, DefaultStackSize);
    QVERIFY(Action(TargetKinds[tkMSDOS].ItemName)->isChecked());

    // Choosing a target changes only the active window's configuration, here giving Target
    // tkWin32Con and the stub STUBW32.EXE.
    Action(TargetKinds[tkWin32Con].ItemName)->trigger();
    QCOMPARE(plainForm->Config.Target, int(tkWin32Con));
    QCOMPARE(plainForm->Config.Stub, QString("STUBW32.EXE"));
    QVERIFY(!QFile::exists(PathOf("plain.cfg")));

    // Opening withCfg again makes its window the active one.
    Frame->OpenFile(withCfg);
    TEditForm* cfgForm = Active();
    QVERIFY(cfgForm != plainForm);
    QVERIFY(cfgForm->Config.SaveCfg);
    QCOMPARE(cfgForm->Config.Stack, 65536);
    QCOMPARE(cfgForm->Config.Stub, QString("MYSTUB.EXE"));
    // The target menu shows the configuration of the window in front.
    QVERIFY(Action(TargetKinds[tkMSDOS].ItemName)->isChecked());
    // Changing the target of a window with SaveCfg on rewrites prog.cfg at once.
    Action(TargetKinds[tkOS2Con].ItemName)->trigger();
    // Rewritten: the target's own stub needs no line, the stack stays.
    QVERIFY(!Contents(PathOf("prog.cfg")).contains("MYSTUB"));
    QVERIFY(Contents(PathOf("prog.cfg")).contains("STACK 65536\r\n"));

    Frame->OpenFile(plain);
    // Back on the plain window, the menu again shows the Win32 console target chosen for it
    // earlier.
    QVERIFY(Action(TargetKinds[tkWin32Con].ItemName)->isChecked());
}

QTEST_MAIN(TestCommandStates)
#include "tst_commandstates.moc"
