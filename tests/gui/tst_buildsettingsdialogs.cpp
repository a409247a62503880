// The build settings dialogs on real configuration files: Compiler Options,
// Directories/Conditionals, Output Directory and Run Parameters, opened from
// the frame's commands; and a compile that follows a changed switch.

#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "GuiFixture.h"
#include "buildrun/BuildCommands.h"
#include "buildrun/BuildSettingsDialogs.h"
#include "buildrun/CompOpt.h"
#include "buildrun/DirDlg.h"
#include "buildrun/OutDir.h"
#include "buildrun/RunParam.h"
#include "editor/MDIEdit.h"
#include "platform/FileNameEdit.h"
#include "settings/EnvironmentSettings.h"
#include "shell/MDIFrame.h"
#include "buildrun/PrimaryFile.h"

namespace {

// Indexes past its array with range checks on: run-time error 201. Its exit
// procedure leaves the exit code in exitcode.txt, as the program runs apart.
const QByteArray OutOfRange =
    "program range;\nvar a: array[1..3] of integer; i: integer; oldExit: pointer;\n"
    "procedure SaveExitCode;\nvar t: text;\nbegin\n  ExitProc := oldExit;\n"
    "  assign(t, 'exitcode.txt'); rewrite(t); write(t, ExitCode); close(t);\nend;\n"
    "begin\n  oldExit := ExitProc; ExitProc := @SaveExitCode;\n  i := 4;\n  a[i] := 1;\n"
    "  writeln(a[1]);\nend.\n";

// Runs the steps once the modal dialog runs; the last step closes it. A step
// that fails leaves the dialog open, which is then cancelled.
void WhileShown(QDialog* dialog, std::function<void()> steps)
{
    // The dialog is the timer's context, so the work runs once the dialog's modal loop turns and
    // is dropped if the dialog is deleted. A dialog that is not visible at that moment gets no
    // steps.
    QTimer::singleShot(0, dialog, [dialog, steps] {
        if (dialog->isVisible()) {
            // The dialog takes the keyboard, as it does on a desktop.
            // (the offscreen platform leaves the frame active otherwise).
            dialog->activateWindow();
            // Forces activation only when activateWindow alone did not take.
            if (QApplication::activeWindow() != dialog)
                QApplication::setActiveWindow(dialog);
            QCOMPARE(QApplication::activeWindow(), dialog);
            steps();
        }
        // Reached after steps returns, whether it ran to the end or a failed check inside it
        // returned early. A dialog still open is marked failed and rejected, so that trigger()
        // returns.
        if (dialog->isVisible()) {
            QTest::qFail("the dialog stayed open", __FILE__, __LINE__);
            dialog->reject();
        }
    });
}

// Types into a box as the user does: the old text selected and replaced.
void Retype(QLineEdit* edit, const QString& text)
{
    // The focus goes first so that the keys reach this box. Then the whole old text is selected,
    // so the typing replaces it rather than appending to it.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

} // namespace

class TestBuildSettingsDialogs : public TGuiTest {
    Q_OBJECT

    TCompilerOptions* Options() const { return CompilerOptionsForm(); }
    // Reads a file from the test folder, such as prog.cfg beside prog.pas.
    QByteArray ConfigOf(const QString& name) const { return Contents(PathOf(name)); }

private slots:
    void sizeBoxesOnLeaving();
    void badSizeKeepsDialogOpen();
    void confirmingResetsTarget();
    void use16RemovedAndAddedOnce();
    void unwritableConfigurationReported();
    void primaryFileActsAtOnce();
    void definesAndDirectories();
    void outputDirectoryClearedBothWays();
    void runParameters();
    void rangeCheckReachesTheProgram();
};

// Size boxes take their value when the focus leaves them. In the object size box 99999 becomes
// 8388608 while 100000 is kept, and a stack of 1000 becomes 131072. With SaveCFG checked, OK
// writes the values to prog.cfg as CRLF lines.
void TestBuildSettingsDialogs::sizeBoxesOnLeaving()
{
    Start({MakeFile("prog.pas")});
    WhileShown(Options(), [this] {
        Retype(Options()->ObjSizeBox, "99999");
        Options()->ExeSizeBox->setFocus();
        QCOMPARE(Options()->ObjSizeBox->text(), QString("8388608"));
        Retype(Options()->ObjSizeBox, "100000");
        Retype(Options()->StackSizeBox, "1000");
        Options()->ExeSizeBox->setFocus();
        QCOMPARE(Options()->ObjSizeBox->text(), QString("100000"));
        QCOMPARE(Options()->StackSizeBox->text(), QString("131072"));
        QVERIFY(!Options()->ResSizeBox->isEnabled());
        QVERIFY(Options()->HelpButton->isEnabled()); // help is connected
        Options()->SaveCFGBox->setChecked(true);
        Options()->OkButton->click();
    });
    Action("CompilerOptionsItem")->trigger();
    QCOMPARE(Active()->Config.ObjMax, 100000);
    QVERIFY(ConfigOf("prog.cfg").contains("OBJMAX 100000\r\n"));
}

// Enter in the stack box presses OK, which checks the bad number itself. The dialog stays open
// with one message and the focus in the box. Nothing is applied: switch R stays off and no
// prog.cfg is written. A valid size and Enter then close the dialog and apply both settings.
void TestBuildSettingsDialogs::badSizeKeepsDialogOpen()
{
    Start({MakeFile("prog.pas")});
    WhileShown(Options(), [this] {
        Options()->SaveCFGBox->setChecked(true);
        Options()->SwitchBoxes[swR]->setChecked(true);
        Retype(Options()->StackSizeBox, "12x");
        // Enter leaves the focus in the box: OK finds the bad number itself.
        QTest::keyClick(Options()->StackSizeBox, Qt::Key_Return);
        QVERIFY(Options()->isVisible());
        QCOMPARE(MessageTexts().size(), 1);
        QVERIFY2(MessageTexts()[0].startsWith("Stack size: \"12x\" is not a whole number"), qPrintable(MessageTexts()[0]));
        QCOMPARE(QApplication::focusWidget(), Options()->StackSizeBox);
        QVERIFY(!Active()->Config.Switches[swR]);
        QVERIFY(!QFile::exists(PathOf("prog.cfg")));
        Retype(Options()->StackSizeBox, "65536");
        QTest::keyClick(Options()->StackSizeBox, Qt::Key_Return);
    });
    Action("CompilerOptionsItem")->trigger();
    QVERIFY(!Options()->isVisible());
    QCOMPARE(Active()->Config.Stack, 65536);
    QVERIFY(Active()->Config.Switches[swR]);
    QVERIFY(ConfigOf("prog.cfg").contains("STACK 65536\r\n"));
}

// Choosing the Win32 GUI target sets the STUBW32.EXE stub. OK in Compiler Options with no change
// then sets the target back to MS-DOS, with its PMWSTUB.EXE stub and its menu item checked.
void TestBuildSettingsDialogs::confirmingResetsTarget()
{
    Start({MakeFile("prog.pas")});
    Action(TargetKinds[tkWin32GUI].ItemName)->trigger();
    QCOMPARE(Active()->Config.Stub, QString("STUBW32.EXE"));
    WhileShown(Options(), [this] { Options()->OkButton->click(); });
    Action("CompilerOptionsItem")->trigger();
    QCOMPARE(Active()->Config.Target, int(tkMSDOS));
    QCOMPARE(Active()->Config.Stub, QString("PMWSTUB.EXE"));
    QVERIFY(Action(TargetKinds[tkMSDOS].ItemName)->isChecked());
}

void TestBuildSettingsDialogs::use16RemovedAndAddedOnce()
{
    // The configuration holds USE16 and CRT, so the 16-bit box starts checked.
    MakeFile("prog.cfg", "USES USE16\r\nUSES CRT\r\n");
    Start({MakeFile("prog.pas")});
    // toggle(on) expects the box to show the opposite of on, clicks it and confirms the dialog.
    auto toggle = [this](bool on) {
        WhileShown(Options(), [this, on] {
            QCOMPARE(Options()->CheckBox16bitIntegers->isChecked(), !on);
            // A configuration read from its file may be saved again.
            QVERIFY(Options()->SaveCFGBox->isChecked());
            Options()->CheckBox16bitIntegers->click();
            Options()->OkButton->click();
        });
        Action("CompilerOptionsItem")->trigger();
    };
    toggle(false);
    QVERIFY(!ConfigOf("prog.cfg").contains("USE16"));
    toggle(true);
    // Checking the box again adds USE16 exactly once, and the CRT line survives both saves.
    QCOMPARE(ConfigOf("prog.cfg").count("USES USE16\r\n"), 1);
    QVERIFY(ConfigOf("prog.cfg").contains("USES CRT\r\n"));
}

void TestBuildSettingsDialogs::unwritableConfigurationReported()
{
    const QString cfg = MakeFile("prog.cfg", "R-\r\n");
    Start({MakeFile("prog.pas")});
    // MakeReadOnly returns false when this process can still write the file, so the test cannot
    // run here.
    if (!MakeReadOnly(cfg))
        QSKIP("read-only files are writable here");
    WhileShown(Options(), [this] {
        Options()->SwitchBoxes[swR]->setChecked(true);
        Options()->OkButton->click();
    });
    Action("CompilerOptionsItem")->trigger();
    QVERIFY(Messages.isEmpty());
    // The write failure appears as one build report row naming the file and the system error, and
    // no message box is shown.
    const QStringList rows = BuildReportRows();
    QCOMPARE(rows.size(), 1);
    QVERIFY2(rows[0].contains(cfg) && rows[0].contains("Permission denied"), qPrintable(rows[0]));
    // The setting is kept for the build all the same.
    QVERIFY(Active()->Config.Switches[swR]);
}

// While "Active window" is on, the primary box is disabled and shows the active window's file.
// Turning it off clears the box, and what is typed there takes effect at once, before OK, so
// Cancel leaves it in force. The Compile item names the file without its extension.
void TestBuildSettingsDialogs::primaryFileActsAtOnce()
{
    const QString other = MakeFile("other.pas");
    const QString prog = MakeFile("prog.pas");
    Start({prog});
    // Typed while "Active window" is off, then cancelled: still in force.
    WhileShown(Options(), [this, prog, other] {
        QCOMPARE(Options()->PrimaryFileBox->text(), prog);
        QVERIFY(!Options()->PrimaryFileBox->isEnabled());
        Options()->ActiveWindowCheckBox->click();
        QVERIFY(Options()->PrimaryFileBox->isEnabled());
        QCOMPARE(Options()->PrimaryFileBox->text(), QString());
        Options()->PrimaryFileBox->Edit->setFocus();
        QTest::keyClicks(Options()->PrimaryFileBox->Edit, other);
        Options()->CancelButton->click();
    });
    Action("CompilerOptionsItem")->trigger();
    QCOMPARE(PrimaryFileName(), other);
    QCOMPARE(Action("CompileItem")->text(), QString("Compile \"other\""));

    // "Active window" back on shows the window's file; off again brings
    // back the typed one; browsing replaces it.
    WhileShown(Options(), [this, prog, other] {
        QCOMPARE(Options()->PrimaryFileBox->text(), other);
        Options()->ActiveWindowCheckBox->click();
        QCOMPARE(Options()->PrimaryFileBox->text(), prog);
        QCOMPARE(PrimaryFileName(), prog);
        Options()->ActiveWindowCheckBox->click();
        QCOMPARE(Options()->PrimaryFileBox->text(), other);
        // The file dialog will return index.html. Browse fills the box with it and records a
        // dialog request with its title.
        DialogAnswer = {PathOf("index.html")};
        Options()->PrimaryFileBox->BrowseButton->click();
        QCOMPARE(Dialogs.last().Title, QString("Choose primary file"));
        Options()->OkButton->click();
    });
    Action("CompilerOptionsItem")->trigger();
    QCOMPARE(PrimaryFileName(), PathOf("index.html"));
    // With an HTML file as primary, Compile is disabled and Execute becomes Browse.
    QVERIFY(!Action("CompileItem")->isEnabled());
    QCOMPARE(Action("ExecutItem")->text(), QString("Browse \"index\""));
}

void TestBuildSettingsDialogs::definesAndDirectories()
{
    Start({MakeFile("prog.pas")});
    // SaveCfg is set directly so that OK in this dialog writes prog.cfg.
    Active()->Config.SaveCfg = true;
    // A folder with a blank in its name keeps it through the file.
    const QString units = PathOf("my units");
    WhileShown(DirectoriesForm(), [this, units] {
        TDirectoriesForm* form = DirectoriesForm();
        QVERIFY(form->StubPathBox->isEnabled());
        // A name the compiler would refuse is named; the dialog stays open.
        Retype(form->ConditionalDefinesBox, "mydef; Trace,x-1");
        form->OkButton->click();
        QVERIFY(form->isVisible());
        QCOMPARE(Messages.size(), 1);
        QVERIFY2(Messages.first().Text.contains("\"1\" is not a name"), qPrintable(Messages.first().Text));
        QCOMPARE(form->ConditionalDefinesBox->text(), QString("mydef; Trace,x-1"));
        Retype(form->ConditionalDefinesBox, "a;b");
        Retype(form->CompilerNameBox, "MY.IDE");
        DialogAnswer = {units};
        form->UnitPathBox->BrowseButton->click();
        // Browse appends the chosen folder, after a semicolon, to the unit path already in the
        // box.
        QCOMPARE(form->UnitPathBox->text(), "SRC:;SYS:..\\UNITS;" + units);
        form->OkButton->click();
    });
    Action("Directories1")->trigger();
    // The defines are stored in upper case and written as one DEF line each.
    QCOMPARE(Active()->Config.Defines.Items(), (QStringList{"A", "B"}));
    QCOMPARE(EnvironmentSettings.Compiler, QString("MY.IDE"));
    QVERIFY(ConfigOf("prog.cfg").contains("DEF A\r\nDEF B\r\n"));
    QVERIFY(ConfigOf("prog.cfg").contains("OBJPATH SRC:;SYS:..\\UNITS;" + units.toUtf8() + "\r\n"));

    // Read back from the file next time the program is opened.
    CloseWindow(Active());
    // Reopening reads prog.cfg back. The OS/2 PM target then disables the stub box and shows its
    // own stub.
    Frame->OpenFile(PathOf("prog.pas"));
    Action(TargetKinds[tkOS2PM].ItemName)->trigger();
    WhileShown(DirectoriesForm(), [units] {
        QCOMPARE(DirectoriesForm()->ConditionalDefinesBox->text(), QString("A;B"));
        QCOMPARE(DirectoriesForm()->UnitPathBox->text(), "SRC:;SYS:..\\UNITS;" + units);
        QVERIFY(!DirectoriesForm()->StubPathBox->isEnabled());
        QCOMPARE(DirectoriesForm()->StubPathBox->text(), QString("STUBOS2.EXE"));
        QTest::keyClick(DirectoriesForm()->ConditionalDefinesBox, Qt::Key_Escape);
    });
    Action("Directories1")->trigger();
    QVERIFY(!DirectoriesForm()->isVisible());
}

void TestBuildSettingsDialogs::outputDirectoryClearedBothWays()
{
    Start({MakeFile("prog.pas")});
    // Each round starts from OutPath "out/" with the check box off. Either change must leave
    // OutPath empty after OK.
    auto confirm = [this](std::function<void(TOutPathForm*)> change) {
        Active()->Config.OutPath = PathOf("out/");
        WhileShown(OutPathForm(), [this, change] {
            TOutPathForm* form = OutPathForm();
            QCOMPARE(form->OutPathBox->text(), PathOf("out/"));
            QVERIFY(!form->OutPathCheckBox->isChecked());
            QVERIFY(form->OutPathBox->isEnabled());
            change(form);
            form->OkButton->click();
        });
        Action("OutputDirectoryItem")->trigger();
        QCOMPARE(Active()->Config.OutPath, QString());
    };
    // Checking the box disables the path box, and the path is cleared.
    confirm([](TOutPathForm* form) {
        form->OutPathCheckBox->click();
        QVERIFY(!form->OutPathBox->isEnabled());
    });
    // Emptying the text clears the path just the same, with the box left unchecked.
    confirm([](TOutPathForm* form) { form->OutPathBox->setText(QString()); });
}

void TestBuildSettingsDialogs::runParameters()
{
    Start({MakeFile("prog.pas")});
    // button is a pointer to the member, so the same steps can end with OK or with Cancel. The
    // focus must already be in the parameter box when the dialog opens.
    auto enter = [this](const QString& text, QPushButton* TRunParamForm::*button) {
        WhileShown(RunParamForm(), [text, button] {
            TRunParamForm* form = RunParamForm();
            QCOMPARE(QApplication::focusWidget(), form->ParamBox);
            QTest::keyClicks(form->ParamBox->lineEdit(), text);
            (form->*button)->click();
        });
        Action("ParametersItem")->trigger();
    };
    enter("a b", &TRunParamForm::OkButton);
    QCOMPARE(RunParameters, QString("a b"));
    enter("zzz", &TRunParamForm::CancelButton);
    // Cancel drops "zzz", and the box shows the last confirmed parameters again.
    QCOMPARE(RunParamForm()->ParamBox->currentText(), QString("a b"));
    QCOMPARE(RunParameters, QString("a b"));
    // A character typed on a button cancels too.
    WhileShown(RunParamForm(), [] {
        RunParamForm()->ParamBox->setEditText("c");
        RunParamForm()->OkButton->setFocus();
        // A letter typed while OK has the focus cancels. "c" is dropped and "a b" stays first in
        // the history.
        QTest::keyClick(RunParamForm()->OkButton, Qt::Key_X);
    });
    Action("ParametersItem")->trigger();
    QCOMPARE(RunParamForm()->ParamBox->currentText(), QString("a b"));
    QCOMPARE(RunParamForm()->ParamBox->itemText(0), QString("a b"));

    // A new start has no parameters.
    Frame->close();
    Flush();
    Start({PathOf("prog.pas")});
    QCOMPARE(RunParamForm()->ParamBox->currentText(), QString());
    QCOMPARE(RunParameters, QString());
}

// Needs a real fpc. Switch R is turned on with no tooltip, while switch B carries a tooltip saying
// fpc reads it only from the source. The compile succeeds with that warning row in its report. The
// program then runs apart from the IDE, so the exit code 201 is polled from exitcode.txt for up to
// 10 seconds.
void TestBuildSettingsDialogs::rangeCheckReachesTheProgram()
{
    if (QStandardPaths::findExecutable(QStringLiteral("fpc")).isEmpty())
        QSKIP("Free Pascal is not installed");
    Start({MakeFile("range.pas", OutOfRange)});
    // ORX_ROOT_DIR gives the real install root, so the actual compiler is found rather than a fake
    // one in the test folder.
    EnvironmentSettings.RootDir = QStringLiteral(ORX_ROOT_DIR);
    WhileShown(Options(), [this] {
        Options()->SwitchBoxes[swR]->click();
        // A switch fpc takes only from the source says so where it is set,
        // and in the build report.
        QVERIFY(Options()->SwitchBoxes[swR]->toolTip().isEmpty());
        QVERIFY2(Options()->SwitchBoxes[swB]->toolTip().contains("write {$B+}"),
                 qPrintable(Options()->SwitchBoxes[swB]->toolTip()));
        Options()->SwitchBoxes[swB]->click();
        Options()->SaveCFGBox->setChecked(true);
        Options()->OkButton->click();
    });
    Action("CompilerOptionsItem")->trigger();
    QVERIFY(ConfigOf("range.cfg").contains("\r\nR+\r\n"));
    Action("CompileItem")->trigger();
    const QStringList rows = BuildReportRows();
    QVERIFY2(rows.value(0).endsWith(" -- Ok"), qPrintable(rows.join('\n')));
    QVERIFY2(rows.contains("[Warning] " + PathOf("range.pas") + " (1:1): Complete Boolean eval is on, but Free "
                           "Pascal takes it only from the source: write {$B+} at the start of the program or unit."),
             qPrintable(rows.join('\n')));
    Action("ExecutItem")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(Contents(PathOf("exitcode.txt")), QByteArray("201"), 10000);
}

QTEST_MAIN(TestBuildSettingsDialogs)
#include "tst_buildsettingsdialogs.moc"
