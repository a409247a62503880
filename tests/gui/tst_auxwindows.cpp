// The small windows as a user meets them: the Window List, the character
// map, the Tip of the Day with its tips file, the About box, and the File
// Associations dialog (in private desktop folders).

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "GuiFixture.h"
#include "editor/MDIEdit.h"
#include "settings/EnvironmentSettings.h"
#include "shell/About.h"
#include "shell/AuxWindows.h"
#include "shell/InsertF.h"
#include "shell/MDIFrame.h"
#include "shell/Tips.h"
#include "shell/TipsFile.h"
#include "shell/WList.h"
#include "tools/DesktopAssociation.h"
#include "tools/ShellInt.h"

namespace {

// Builds a tips file from plain tips: each tip goes through ScrambleTip and gets a CRLF, and a
// second CRLF (a blank line) follows it. With lastEnded false the last tip gets no blank line, so
// {"A", "B"} becomes the scrambled A, CRLF, CRLF, then the scrambled B and one CRLF.
QByteArray TipsFileOf(const QList<QByteArray>& tips, bool lastEnded = true)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < tips.size(); ++i) {
        bytes += ScrambleTip(tips.at(i)) + "\r\n";
        // The condition is true for every tip but the last, so lastEnded decides only whether the
        // final tip is closed by a blank line.
        if (lastEnded || i + 1 < tips.size())
            bytes += "\r\n";
    }
    return bytes;
}

} // namespace

// Each private slot is one test case, and the fixture's init and cleanup run around each of them.
class TstAuxWindows : public TGuiTest {
    Q_OBJECT
private slots:
    void windowListWithNoWindow();
    void windowListBringsChosenWindowToFront();
    void windowListDeleteClosesWindow();
    void characterMapInsertsWindowsCharacterInBothDisplays();
    void tipsCycleFromTipOneOrTwo();
    void unterminatedLastTipIsNeverShown();
    void noTipsFileMeansNoDialog();
    void longUnbrokenTipShownAtOnce();
    void showTipsCheckBoxIsDisableTips();
    void aboutBoxTexts();
    void associationsDialogShowsAndApplies();

private:
    // Points the environment's root at the test folder and writes the tips file where RootDir plus
    // BinSubdir lead. It must run after Start, which resets the settings. It returns the one
    // shared tips form.
    TTipsForm* WriteTipsAndGetForm(const QByteArray& bytes);
};

// Once the only window is closed, the list is empty, and OK and Delete do nothing and ask nothing.
void TstAuxWindows::windowListWithNoWindow()
{
    Start();
    // Start without files still gives one active window, so closing it leaves none.
    CloseWindow(Active());
    QCOMPARE(WindowCount(), 0);
    TWinList* list = AuxWindows().WinList;
    // FormActivate fills the list from the frame's windows, so calling it directly stands in for
    // showing the dialog.
    list->FormActivate();
    QCOMPARE(list->WinListBox->count(), 0);
    list->OkBtnClick();
    list->DeleteBtnClick();
    QCOMPARE(WindowCount(), 0);
    QVERIFY(Messages.isEmpty());
}

// b.pas is opened before A.pas, so the list's order comes from sorting and not from the opening
// order.
void TstAuxWindows::windowListBringsChosenWindowToFront()
{
    const QString b = MakeFile("b.pas"), a = MakeFile("A.pas");
    Start({b});
    TWinList* list = AuxWindows().WinList;
    // One window: OK changes nothing.
    list->FormActivate();
    QCOMPARE(list->WinListBox->count(), 1);
    list->OkBtnClick();
    QCOMPARE(Active()->FileName, b);

    Frame->OpenFile(a);
    QCOMPARE(Active()->FileName, a);
    list->FormActivate();
    QCOMPARE(list->WinListBox->count(), 2);
    // Sorted alphabetically, the first selected.
    QCOMPARE(list->WinListBox->item(0)->text(), a);
    QCOMPARE(list->WinListBox->currentRow(), 0);
    // Row 1 is b.pas, the window that lies behind. OK brings it to the front and keeps both
    // windows open.
    list->WinListBox->setCurrentRow(1);
    list->OkBtnClick();
    QCOMPARE(Active()->FileName, b);
    QCOMPARE(WindowCount(), 2);

    // Through the View menu: modal, Esc closes it without a change.
    int shownCount = 0;
    // From the menu the list runs modally, so trigger() returns only when it closes. This
    // single-shot runs inside that loop, records the row count (or -1 if the list is not visible)
    // and presses Esc.
    QTimer::singleShot(0, list, [&] {
        shownCount = list->isVisible() ? list->WinListBox->count() : -1;
        QTest::keyClick(list->WinListBox, Qt::Key_Escape);
    });
    Action("WindowListiItem")->trigger();
    // A count of 2 shows that the modal list was both visible and refilled.
    QCOMPARE(shownCount, 2);
    QVERIFY(!list->isVisible());
    QCOMPARE(Active()->FileName, b);
}

// Row 0 is a.pas, because the list is sorted. Delete closes it, and Flush runs the posted deletion
// so that the count sees only b.
void TstAuxWindows::windowListDeleteClosesWindow()
{
    const QString a = MakeFile("a.pas"), b = MakeFile("b.pas");
    Start({a, b});
    TWinList* list = AuxWindows().WinList;
    list->FormActivate();
    list->WinListBox->setCurrentRow(0);
    list->DeleteBtnClick();
    Flush();
    QCOMPARE(WindowCount(), 1);
    QCOMPARE(Active()->FileName, b);
}

void TstAuxWindows::characterMapInsertsWindowsCharacterInBothDisplays()
{
    // The file starts empty, so the editor's text afterwards is exactly the inserted characters.
    Start({MakeFile("a.pas", "")});
    TCharacterMapForm* map = AuxWindows().CharacterMapForm;
    // Before any choice the title shows code 32.
    QCOMPARE(map->windowTitle(), QStringLiteral("Character Map [32]"));
    QVERIFY(map->AnsiButton->isChecked());
    Action("CharacterMapItem")->trigger();
    QVERIFY(map->isVisible());
    // The menu item stays checked while the map is visible; it is unchecked again once Cancel
    // hides the map.
    QVERIFY(Action("CharacterMapItem")->isChecked());

    // The same code 200 shows as U+255A in the OEM display and as U+00C8 in the ANSI display. Both
    // inserts below put U+00C8 in the editor, one from the OEM display and one from the ANSI
    // display.
    map->SelectCode(200);
    QCOMPARE(map->windowTitle(), QStringLiteral("Character Map [200]"));
    map->OemButton->click();
    QCOMPARE(map->CharacterGrid->currentItem()->text(), QString(QChar(0x255A)));
    map->InsertButton->click();
    map->AnsiButton->click();
    QCOMPARE(map->CharacterGrid->currentItem()->text(), QString(QChar(0x00C8)));
    // Return in the grid inserts the current character as the Insert button does, and the map
    // stays open.
    QTest::keyClick(map->CharacterGrid, Qt::Key_Return);
    QCOMPARE(TextOf(Active()), QStringLiteral("\u00C8\u00C8"));
    QVERIFY(map->isVisible());

    // Saved in Windows-1252, the character is byte 200 again.
    CloseWindow(Active());
    // With no window left, Insert has no editor to write to.
    map->InsertButton->click();  // no window: nothing happens
    map->CancelButton->click();
    QVERIFY(!map->isVisible());
    QVERIFY(!Action("CharacterMapItem")->isChecked());
}

TTipsForm* TstAuxWindows::WriteTipsAndGetForm(const QByteArray& bytes)
{
    EnvironmentSettings.RootDir = Root;
    EnvironmentSettings.BinSubdir = QStringLiteral("/BIN/");
    MakeFile(QStringLiteral("BIN/orxpl.tps"), bytes);
    return AuxWindows().TipsForm;
}

// TipIndex starts unset. The first showing picks tip 1 or 2, never tip 0, and Next goes round the
// three, wrapping from the last tip to tip 0. Starting at 1, the next three are "Tip two", "Tip
// zero" and "Tip one".
void TstAuxWindows::tipsCycleFromTipOneOrTwo()
{
    Start();
    TTipsForm* tips = WriteTipsAndGetForm(TipsFileOf({"Tip zero", "Tip one", "Tip two"}));
    QCOMPARE(tips->TipIndex, TipIndexUnset);
    QVERIFY(tips->FormShow());
    const int first = tips->TipIndex;
    QVERIFY2(first == 1 || first == 2, qPrintable(QString::number(first)));
    QCOMPARE(tips->TipField->toPlainText(), first == 1 ? QStringLiteral("Tip one") : QStringLiteral("Tip two"));
    QStringList shown;
    for (int i = 0; i < 3; ++i) {
        tips->NextTipButton->click();
        shown << tips->TipField->toPlainText();
    }
    const QStringList expected = first == 1 ? QStringList{"Tip two", "Tip zero", "Tip one"}
                                            : QStringList{"Tip zero", "Tip one", "Tip two"};
    QCOMPARE(shown, expected);
    // A later showing goes on with the next tip, the file read afresh.
    const int before = tips->TipIndex;
    QVERIFY(tips->FormShow());
    QCOMPARE(tips->TipIndex, NextTipIndex(before, 3));
}

void TstAuxWindows::unterminatedLastTipIsNeverShown()
{
    Start();
    // "Last" has no blank line after it. Seven showings in all, counting the first, therefore see
    // only the first two tips.
    TTipsForm* tips = WriteTipsAndGetForm(TipsFileOf({"First", "Second", "Last"}, false));
    QVERIFY(tips->FormShow());
    QSet<QString> seen{tips->TipField->toPlainText()};
    for (int i = 0; i < 6; ++i) {
        tips->NextTipButton->click();
        seen << tips->TipField->toPlainText();
    }
    const QSet<QString> expected{"First", "Second"};
    QCOMPARE(seen, expected);
}

void TstAuxWindows::longUnbrokenTipShownAtOnce()
{
    // A run without blanks takes the layout the longest: no word ends in it.
    Start();
    // A single tip of one million 'x' characters. What is shown must be cut to TipShownLimit
    // characters followed by TipCutNote.
    TTipsForm* tips = WriteTipsAndGetForm(TipsFileOf({QByteArray(1000000, 'x')}));
    bool shown = false;
    QString text;
    // The Help command shows the form modally. The single-shot waits until it is exposed, takes
    // the text and closes it, so trigger() can return.
    QTimer::singleShot(0, tips, [&] {
        shown = QTest::qWaitForWindowExposed(tips);
        text = tips->TipField->toPlainText();
        tips->CloseButton->click();
    });
    Action("TipOfTheDayItem")->trigger();
    QVERIFY(shown);
    QVERIFY(!tips->isVisible());
    QCOMPARE(text.size(), TipShownLimit + qsizetype(qstrlen(TipCutNote)));
    QVERIFY(text.startsWith(QString(TipShownLimit, u'x')));
    QVERIFY(text.endsWith(QLatin1String(TipCutNote)));
}

void TstAuxWindows::noTipsFileMeansNoDialog()
{
    Start();
    // RootDir points at a folder that has no BIN tips file, so FormShow reports false.
    EnvironmentSettings.RootDir = Root;
    TTipsForm* tips = AuxWindows().TipsForm;
    QVERIFY(!tips->FormShow());
    // From the Help menu it closes at once, without a word.
    Action("TipOfTheDayItem")->trigger();
    QVERIFY(!tips->isVisible());
    QVERIFY(Messages.isEmpty());
}

void TstAuxWindows::showTipsCheckBoxIsDisableTips()
{
    Start();
    TTipsForm* tips = WriteTipsAndGetForm(TipsFileOf({"A tip", "Another"}));
    // Showing tips at startup is on at first, which is why the box is expected to be checked
    // inside the dialog.
    QVERIFY(ShowTipsAtStartup());
    bool visible = false, checked = false;
    QTimer::singleShot(0, tips, [&] {
        // Checks after the dialog closed: a failure here must not leave it open.
        visible = tips->isVisible();
        checked = tips->ShowTipsCheckBox->isChecked();
        tips->ShowTipsCheckBox->click();
        QTest::keyClick(tips->CloseButton, Qt::Key_Escape);
    });
    Action("TipOfTheDayItem")->trigger();
    QVERIFY(visible && checked);
    QVERIFY(!tips->isVisible());
    // Unchecking the box turns DisableTips on in the frame's component settings, and closing with
    // Esc does not undo it.
    QVERIFY(Frame->ComponentSettings().DisableTips);
}

void TstAuxWindows::aboutBoxTexts()
{
    Start();
    TAboutBox* about = AuxWindows().AboutBox;
    QCOMPARE(about->windowTitle(), QStringLiteral("About ORX Pascal"));
    QCOMPARE(about->EditionLabel->text(), QStringLiteral("MS-DOS Edition"));
    QCOMPARE(about->VersionLabel->text(), QStringLiteral("Version 3.90"));
    // Digit groups of three with an optional single separator, so both "524288 KB" and "524,288
    // KB" match.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{1,3}(\\D?\\d{3})* KB$")).match(about->PhysMemLabel->text()).hasMatch(),
             qPrintable(about->PhysMemLabel->text()));
    // One to three digits, a blank and a percent sign, for example "87 %".
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{1,3} %$")).match(about->FreeResLabel->text()).hasMatch(),
             qPrintable(about->FreeResLabel->text()));
    QTimer::singleShot(0, about, [about] { QTest::keyClick(about, Qt::Key_Escape); });
    Action("AboutItem")->trigger();
    QVERIFY(!about->isVisible());
}

void TstAuxWindows::associationsDialogShowsAndApplies()
{
    // The desktop's folders are this test's own.
    qputenv("XDG_DATA_HOME", QFile::encodeName(Root + "/xdg-data"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Root + "/xdg-config"));
    Start();
    // The dialog is a single shared instance; the menu command shows that same object.
    auto* dialog = TShellIntForm::Instance();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("ORX Pascal Shell Integration"));
    int checkedAtFirst = -1;
    QTimer::singleShot(0, dialog, [&] {
        checkedAtFirst = 0;
        for (QCheckBox* box : dialog->KindBoxes)
            checkedAtFirst += box->isChecked();
        dialog->KindBoxes[0]->setChecked(true);
        dialog->KindBoxes[4]->setChecked(true);
        dialog->OkButton->click();
    });
    Action("FileAssociation1")->trigger();
    QCOMPARE(checkedAtFirst, 0);
    QVERIFY(Messages.isEmpty());
    QVERIFY(QFile::exists(Root + "/xdg-data/applications/orxide-open.desktop"));

    // Shown again, the boxes show the store's state; Cancel changes nothing.
    QList<bool> checked;
    QTimer::singleShot(0, dialog, [&] {
        for (QCheckBox* box : dialog->KindBoxes)
            checked << box->isChecked();
        dialog->KindBoxes[0]->setChecked(false);
        dialog->CancelButton->click();
    });
    Action("FileAssociation1")->trigger();
    // Six boxes: the reshown dialog reads back the two kinds applied before. Cancel then drops the
    // unchecking of box 0, as the direct FormShow confirms.
    const QList<bool> expected{true, false, false, false, true, false};
    QCOMPARE(checked, expected);
    // A direct FormShow reloads the boxes from the store without the modal loop.
    dialog->FormShow();
    QVERIFY(dialog->KindBoxes[0]->isChecked());

    // A malformed mimeapps.list is reported and kept.
    const QByteArray malformed = "[Default Applications]\ngarbage\n";
    // The "garbage" line is not a key=value entry. Applying must report one message that names the
    // file and leave its bytes as they were.
    const QString mimeApps = MakeFile("xdg-config/mimeapps.list", malformed);
    dialog->KindBoxes[0]->setChecked(false);
    dialog->KindBoxes[4]->setChecked(false);
    // OkButtonClick applies the boxes directly, with no modal loop around it.
    dialog->OkButtonClick();
    QCOMPARE(Messages.size(), 1);
    QVERIFY(Messages.first().Text.contains(QLatin1String("mimeapps.list")));
    QCOMPARE(Contents(mimeApps), malformed);

    QFile::remove(mimeApps);
    // With the malformed file gone, the same unchecking succeeds: no box is checked on reload and
    // the desktop file is removed.
    dialog->OkButtonClick();
    dialog->FormShow();
    for (QCheckBox* box : dialog->KindBoxes)
        QVERIFY(!box->isChecked());
    QVERIFY(!QFile::exists(Root + "/xdg-data/applications/orxide-open.desktop"));

    // A config folder that cannot be written (a file stands where it would
    // be made, which stops an administrator too): the error is reported,
    // and neither the dialog nor the desktop says the kind is associated.
    MakeFile("blocked", "x");
    // The config path now runs through the regular file "blocked", so the folder cannot be made.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Root + "/blocked/config"));
    dialog->KindBoxes[1]->setChecked(true);
    dialog->OkButtonClick();
    QCOMPARE(Messages.size(), 2);
    // The second message names the config folder that could not be made.
    QVERIFY2(Messages.last().Text.contains(Root + "/blocked/config"), qPrintable(Messages.last().Text));
    dialog->FormShow();
    QVERIFY(!dialog->KindBoxes[1]->isChecked());
    QVERIFY(!QFile::exists(Root + "/xdg-data/applications/orxide-open.desktop"));
    // The failed apply writes neither the desktop file nor the MIME package.
    QVERIFY(!QFile::exists(Root + "/xdg-data/mime/packages/orx-pascal-lite.xml"));
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
}

// QTEST_MAIN creates the application object and runs the slots as tests.
QTEST_MAIN(TstAuxWindows)
#include "tst_auxwindows.moc"
