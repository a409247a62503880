// The Find Text dialog with the real frame: a folder search with its rows
// and counters, Cancel of a search under way, searches appending, the search
// in open windows, and a double click on a row opening its file.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "GuiFixture.h"
#include "workbench/ReportService.h"
#include "editor/DCMemo.h"
#include "editor/EditCommands.h"
#include "editor/MDIEdit.h"
#include "editor/SearchOptions.h"
#include "shell/MDIFrame.h"
#include "shell/OutputPane.h"
#include "tools/FindFls.h"

class TestFindFiles : public TGuiTest {
    Q_OBJECT

private:
    QTableView* List() const { return Pager()->FindFlsReport; }
    // Opens the dialog with the frame's command and fills it in.
    TFindFilesForm* OpenDialog(const QString& text, const QString& mask = QString(), bool subfolders = true)
    {
        Action("FindInFilesItem")->trigger();
        TFindFilesForm* form = FindFls::Form();
        form->FindBox->setEditText(text);
        form->FileMaskBox->setEditText(mask);
        form->IncludeDirsCheckBox->setChecked(subfolders);
        return form;
    }
    // Ok, then the wait until the search has ended and closed the dialog.
    void RunSearch(TFindFilesForm* form)
    {
        form->OkButton->click();
        QTRY_VERIFY(!form->isVisible());
    }

private slots:
    void folderSearchRowsAndCounters();
    void blankTextIsRefused();
    void cancelKeepsRowsFound();
    void searchesAppend();
    void openWindowsSearch();
    void doubleClickOpensFileAtLine();
    void editorItemTakesWordAtCaret();
};

void TestFindFiles::folderSearchRowsAndCounters()
{
    MakeFile("tree/a.pas", "begin\n  x := 1;\nend; end\n");
    MakeFile("tree/notes.txt", "end\n");
    MakeFile("tree/sub/b.PAS", "\r\nEND.\r\n");
    MakeFile("tree/sub/c.pas", "nothing\n");
    Start();
    TFindFilesForm* form = OpenDialog("end", PathOf("tree/*.pas"));
    QVERIFY(form->isVisible());
    QCOMPARE(form->windowTitle(), QString("Find Text"));

    // Enter in the find box starts the search; the frame's item waits for it.
    QTest::keyClick(form->FindBox->lineEdit(), Qt::Key_Return);
    QVERIFY(!Action("FindInFilesItem")->isEnabled());
    QVERIFY(form->SrchPanel->isVisibleTo(form));
    QTRY_VERIFY(!form->isVisible());

    const QString tree = PathOf("tree/");
    QCOMPARE(ReportListRows(List()), QStringList({tree + "a.pas(3): end; end", tree + "a.pas(3): end; end",
                                        tree + "sub/b.PAS(2): END."}));
    QCOMPARE(form->FoundLabel->text(), QString("Lines Found: 3"));
    QCOMPARE(form->TotalFLabel->text(), QString("Total Files: 3"));
    QCOMPARE(form->FMatchingLabel->text(), QString("Files Matching: 2"));
    QCOMPARE(Pager()->currentWidget(), Pager()->TabSheetFindInFiles);
    QVERIFY(Action("FindInFilesItem")->isEnabled());
    QVERIFY(List()->isEnabled());

    // Shown again, the dialog offers its options, not the progress.
    Action("FindInFilesItem")->trigger();
    QVERIFY(form->SearchOptionsBox->isVisibleTo(form));
    QVERIFY(!form->SrchPanel->isVisibleTo(form));
    QVERIFY(form->OkButton->isEnabled());
    form->close();
}

void TestFindFiles::blankTextIsRefused()
{
    Start();
    TFindFilesForm* form = OpenDialog("");
    form->OkButton->click();
    QCOMPARE(MessageTexts(), QStringList{"The search string cannot be blank."});
    QVERIFY(form->isVisible());
    QVERIFY(form->OkButton->isEnabled());
    QVERIFY(Action("FindInFilesItem")->isEnabled());
    form->close();
}

void TestFindFiles::cancelKeepsRowsFound()
{
    constexpr int FileCount = 4000;
    for (int i = 0; i < FileCount; ++i)
        MakeFile(QString("many/f%1.pas").arg(i, 4, 10, QChar('0')), "x\nwanted\n");
    Start();
    TFindFilesForm* form = OpenDialog("wanted", PathOf("many/"));
    form->OkButton->click();
    // Cancel at once: the worker stops after the file it reads.
    form->CancelButton->click();
    QVERIFY(!form->isVisible());
    QVERIFY(!form->Searching());
    QVERIFY(Action("FindInFilesItem")->isEnabled());
    const TFindCounters counters = form->Counters();
    QVERIFY(counters.TotalFiles < FileCount);
    // Every row the worker made before it stopped is listed, in order.
    const QStringList rows = ReportListRows(List());
    QCOMPARE(rows.size(), counters.LinesFound);
    for (const QString& row : rows)
        QVERIFY(row.endsWith(".pas(2): wanted"));
    QCoreApplication::processEvents();
    QCOMPARE(ReportListRows(List()).size(), rows.size());
}

void TestFindFiles::searchesAppend()
{
    MakeFile("one/a.pas", "alpha\n");
    MakeFile("two/b.pas", "alpha alpha\n");
    Start();
    RunSearch(OpenDialog("ALPHA", PathOf("one/*.*")));
    RunSearch(OpenDialog("alpha", PathOf("two/")));
    QCOMPARE(ReportListRows(List()), QStringList({PathOf("one/a.pas") + "(1): alpha", PathOf("two/b.pas") + "(1): alpha alpha",
                                        PathOf("two/b.pas") + "(1): alpha alpha"}));
}

void TestFindFiles::openWindowsSearch()
{
    const QString a = MakeFile("a.pas", "program a;\nbegin\n  Writeln('x');\n  writeln;\nend.\n");
    const QString b = MakeFile("b.pas", "unit b;\nend.\n");
    const QString c = MakeFile("c.pas", "writeln writelnx\n");
    Start({a, b, c});
    TFindFilesForm* form = OpenDialog("writeln");
    form->SetWhereIndex(TFindFilesForm::wiOpenFiles);
    QVERIFY(!form->FileMaskBox->isEnabled());
    form->WholeWordsRadio->setChecked(true);
    form->OkButton->click();
    // The dialog closes by itself; the active window comes first.
    QVERIFY(!form->isVisible());
    QCOMPARE(ReportListRows(List()), QStringList({c + "(1): writeln writelnx", a + "(3):   Writeln('x');", a + "(4):   writeln;"}));
    // The caret and selection stay on each window's last hit.
    TEditForm* formA = nullptr;
    for (TEditForm* w : Frame->EditWindows())
        if (w->FileName == a)
            formA = w;
    QVERIFY(formA);
    QCOMPARE(formA->Editor->selectedText(), QString("writeln"));
    QCOMPARE(formA->Editor->CaretPos().y(), 3);
    QVERIFY(Action("FindInFilesItem")->isEnabled());
}

void TestFindFiles::doubleClickOpensFileAtLine()
{
    const QString file = MakeFile("src/m.pas", "a\nb\nc\ntarget\n");
    Start();
    RunSearch(OpenDialog("target", PathOf("src/")));
    QCOMPARE(ReportListRows(List()), QStringList{file + "(4): target"});
    const QRect cell = List()->visualRect(List()->model()->index(0, 1));
    const QPoint where(cell.left() + 10, cell.center().y());
    // A double click is a click and then the double-click event.
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, where);
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, where);
    QVERIFY(Active());
    QCOMPARE(Active()->FileName, file);
    QCOMPARE(Active()->Editor->CaretPos(), QPoint(0, 3));
    QCOMPARE(Active()->Editor->MarkedLine(), 3);
}

void TestFindFiles::editorItemTakesWordAtCaret()
{
    Start({MakeFile("w.pas", "program hello;\nbegin\nend.\n")});
    TEditForm* form = Active();
    form->Editor->SetCaretPos(10, 0);
    form->FindInFilesItem->trigger();
    TFindFilesForm* dialog = FindFls::Form();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->FindBox->currentText(), QString("hello"));
    QCOMPARE(form->Commands->SearchOptions.TextToFind, QString("hello"));
    dialog->close();

    // The check boxes start from the editors' last search choices, both ways.
    for (const bool on : {true, false}) {
        SharedSearchFlags = {on, !on};
        Action("FindInFilesItem")->trigger();
        QCOMPARE(dialog->SensitiveRadio->isChecked(), on);
        QCOMPARE(dialog->WholeWordsRadio->isChecked(), !on);
        dialog->close();
    }

    // A running search disables the frame's item and the editor's.
    TReportService& reports = TReportService::Instance();
    reports.SetBusy(TReportChannel::Find, true);
    emit form->SearchMenu->aboutToShow();
    QVERIFY(!Action("FindInFilesItem")->isEnabled());
    QVERIFY(!form->FindInFilesItem->isEnabled());
    QVERIFY(!Pager()->FindFlsReport->isEnabled());
    reports.SetBusy(TReportChannel::Find, false);
    emit form->SearchMenu->aboutToShow();
    QVERIFY(Action("FindInFilesItem")->isEnabled());
    QVERIFY(form->FindInFilesItem->isEnabled());
    QVERIFY(Pager()->FindFlsReport->isEnabled());
}

QTEST_MAIN(TestFindFiles)
#include "tst_findfiles.moc"
