// The output pane: following report rows to their files, filling the lists
// (every row kept, first row showing the pane, rows from another thread), the
// mark, the clear commands and the clipboard history.

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QThread>

#include "GuiFixture.h"
#include "editor/DCMemo.h"
#include "editor/MDIEdit.h"
#include "settings/EnvironmentSettings.h"
#include "shell/ClipboardHistory.h"
#include "shell/MDIFrame.h"
#include "shell/OutputPane.h"
#include "shell/ReportList.h"
#include "workbench/ReportListModel.h"
#include "workbench/ReportNavigation.h"
#include "workbench/ReportService.h"

namespace {

const QByteArray FiveLines = "program p;\nvar i: integer;\nbegin\n  i := 1;\nend.\n";

// Column 0 holds the mark bullet and column 1 holds the row's text, which is how every check below
// reads the lists.
QStringList Column(const QTableView* list, int column)
{
    return ReportListColumn(list, column);
}

// A point on the start of a row's text, where the user sees it.
QPoint TextStart(QTableView* list, int row)
{
    // Column 1 is the text cell. Stepping 10 pixels in from its left edge at half its height keeps
    // the click off the mark column and off the cell border.
    const QRect cell = list->visualRect(list->model()->index(row, 1));
    return {cell.left() + 10, cell.center().y()};
}

} // namespace

// Each slot builds its own frame through Start. The _data slots feed QTest's table-driven runs of
// the slot with the same name.
class TestOutputPane : public TGuiTest {
    Q_OBJECT

private slots:
    void gotoBringsOpenFileToFront();
    void gotoOpensFileFromItsFolder();
    void gotoUnknownFileDoesNothing_data();
    void gotoUnknownFileDoesNothing();
    void buildListKeepsEveryRow();
    void firstBuildRowShowsHiddenPaneOnce_data();
    void firstBuildRowShowsHiddenPaneOnce();
    void markFollowsLastClick_data();
    void markFollowsLastClick();
    void clearCommands();
    void findRowsFromWorkerThreadKeepOrder();
    void clipboardHistory();
};

void TestOutputPane::gotoBringsOpenFileToFront()
{
    const QString a = MakeFile("src/a.pas", FiveLines);
    Start({a, MakeFile("b.pas")});
    // The last file passed to Start is the active one, so the goto must switch away from b.pas.
    QCOMPARE(Active()->windowTitle(), QString("b.pas"));

    QVERIFY(GotoReportPosition(*Frame, "[Warning] " + a + " (3:1) unused variable"));
    TEditForm* form = Active();
    QCOMPARE(form->FileName, a);
    QCOMPARE(WindowCount(), 2);
    QCOMPARE(form->Editor->CaretPos(), QPoint(0, 2));
    QCOMPARE(form->Editor->MarkedLine(), 2);
    QCOMPARE(QApplication::focusWidget(), form->Editor);

    // A row for line 1 moves the caret but leaves the earlier mark.
    QVERIFY(GotoReportPosition(*Frame, a + "(1:4): program p;"));
    QCOMPARE(form->Editor->CaretPos(), QPoint(3, 0));
    QCOMPARE(form->Editor->MarkedLine(), 2);
    // A successful goto raises no message box.
    QVERIFY(Messages.isEmpty());
}

void TestOutputPane::gotoOpensFileFromItsFolder()
{
    // c.pas lives in a subfolder and is not opened by Start, so the goto has to open it by its
    // full path.
    const QString c = MakeFile("sub/c.pas", FiveLines);
    Start({MakeFile("b.pas")});

    // A find row, followed by double-clicking it in its list.
    AddFindReportRow(c + "(4): text");
    Pager()->setCurrentWidget(Pager()->TabSheetFindInFiles);
    QTableView* list = Pager()->FindFlsReport;
    // A double click is a click and then the double-click event.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, TextStart(list, 0));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, TextStart(list, 0));
    // The count is 2 because the new window for c.pas joins the one for b.pas.
    QCOMPARE(WindowCount(), 2);
    TEditForm* form = Active();
    QCOMPARE(form->FileName, c);
    QCOMPARE(form->Editor->CaretPos(), QPoint(0, 3));
    QCOMPARE(form->Editor->MarkedLine(), 3);

    // The compiler's blank before "(" does not stand in the way of a file
    // that is not open yet.
    form->close();
    // Flush lets the close finish before the windows are counted.
    Flush();
    QCOMPARE(WindowCount(), 1);
    // Here c.pas is opened from a compiler row with the blank, rather than brought forward.
    QVERIFY(GotoReportPosition(*Frame, "[Error] " + c + " (2:5) Identifier not found"));
    QCOMPARE(Active()->FileName, c);
    // "(2:5)" becomes QPoint(4, 1).
    QCOMPARE(Active()->Editor->CaretPos(), QPoint(4, 1));
    QCOMPARE(Active()->Editor->MarkedLine(), 1);
    QVERIFY(Messages.isEmpty());
}

void TestOutputPane::gotoUnknownFileDoesNothing_data()
{
    QTest::addColumn<QString>("row");
    // No missing.pas is made, so the name cannot be found.
    QTest::newRow("missing file") << "[Error] missing.pas (3:1) x";
    // The file's name is cut at the folder's "(": "<root>/x".
    QTest::newRow("bracket in folder name") << "x(1)/a.pas(3)";
    // An empty row and a row without any position must both be refused.
    QTest::newRow("empty row") << "";
    QTest::newRow("informational row") << "Compiling...";
}

void TestOutputPane::gotoUnknownFileDoesNothing()
{
    QFETCH(QString, row);
    // The file whose folder name holds "(" does exist. A refusal therefore shows the name was cut
    // at that bracket, not that the file is absent.
    MakeFile("x(1)/a.pas", FiveLines);
    const QString b = MakeFile("b.pas", FiveLines);
    Start({b});
    // Caret and mark are set first so the checks can prove the failed goto left them alone.
    Active()->Editor->SetCaretPos(2, 1);
    Active()->Editor->MarkLine(3, "Error line");

    // Only the bracket row contains "x(1)", so only that row gets the absolute root. The other
    // rows pass through unchanged, and every row must make GotoReportPosition return false.
    QVERIFY(!GotoReportPosition(*Frame, row.replace("x(1)", Root + "/x(1)")));
    QCOMPARE(WindowCount(), 1);
    QCOMPARE(Active()->FileName, b);
    QCOMPARE(Active()->Editor->CaretPos(), QPoint(2, 1));
    QCOMPARE(Active()->Editor->MarkedLine(), 3);
    QVERIFY(Messages.isEmpty());
}

void TestOutputPane::buildListKeepsEveryRow()
{
    Start();
    // The find page is shown first so that a build row can be seen switching the pager to the
    // build page.
    Pager()->setCurrentWidget(Pager()->TabSheetFindInFiles);
    QTableView* list = Pager()->BuildReport;
    QStringList texts;
    for (int k = 1; k <= 1500; ++k)
        texts << QString("row %1").arg(k);
    // The first row arrives on its own, and the other 1499 come as one batch through the service.
    // After Flush the list must hold all 1500 rows in order.
    AddBuildReportRow(texts.first());
    TReportService::Instance().AddRows(TReportChannel::Build, texts.mid(1));
    TReportService::Instance().Flush();
    QCOMPARE(Pager()->currentWidget(), Pager()->TabSheetBuild);
    QCOMPARE(Column(list, 1), texts);
    // The current row follows the rows downwards to the last one, index 1499.
    QCOMPARE(list->currentIndex().row(), 1499);
    // The list follows its rows downwards; the start of the texts stays in view.
    QVERIFY(list->verticalScrollBar()->value() > 0);
    QCOMPARE(list->horizontalScrollBar()->value(), 0);
}

void TestOutputPane::firstBuildRowShowsHiddenPaneOnce_data()
{
    QTest::addColumn<bool>("hiddenAtFirstRow");
    QTest::newRow("hidden at the first row") << true;
    QTest::newRow("shown at the first row") << false;
}

void TestOutputPane::firstBuildRowShowsHiddenPaneOnce()
{
    QFETCH(bool, hiddenAtFirstRow);
    Start();
    if (hiddenAtFirstRow) {
        // The frame starts with the pane shown, so one trigger hides it.
        Action("CompReportItem")->trigger();
        // Find rows never show the pane nor change its page.
        AddFindReportRow("hit");
        QVERIFY(Pager()->isHidden());
        // While hidden, the user's page choice must survive a find row.
        Pager()->setCurrentWidget(Pager()->TabSheetClipboardHistory);
        AddFindReportRow("hit");
        QCOMPARE(Pager()->currentWidget(), Pager()->TabSheetClipboardHistory);
    }
    // A build row shows the pane even when the find rows above did not.
    AddBuildReportRow("Compiling p.pas");
    QVERIFY(Pager()->isVisible());
    QVERIFY(Frame->OutputPaneShown());

    // The user hides it: later rows go into the hidden list.
    Action("CompReportItem")->trigger();
    AddBuildReportRow("[Error] p.pas (1:1) x");
    QVERIFY(Pager()->isHidden());
    QVERIFY(!Frame->OutputPaneShown());
    // Both rows are kept even though the second arrived while hidden.
    QCOMPARE(Column(Pager()->BuildReport, 1), (QStringList{"Compiling p.pas", "[Error] p.pas (1:1) x"}));
}

void TestOutputPane::markFollowsLastClick_data()
{
    QTest::addColumn<bool>("findList");
    QTest::newRow("build list") << false;
    QTest::newRow("find list") << true;
}

void TestOutputPane::markFollowsLastClick()
{
    QFETCH(bool, findList);
    Start();
    // The same clicks are run on either list, so the mark behaves alike on both.
    QTableView* list = findList ? Pager()->FindFlsReport : Pager()->BuildReport;
    Pager()->setCurrentWidget(findList ? Pager()->TabSheetFindInFiles : Pager()->TabSheetBuild);
    Pager()->setFixedHeight(200);
    for (int k = 0; k < 6; ++k)
        (findList ? AddFindReportRow : AddBuildReportRow)(QString("row %1").arg(k));
    // Rows are added at the bottom and the list follows them. Scrolling back to the top keeps rows
    // 3 and 5 inside the viewport where TextStart points.
    list->scrollToTop();
    // U+2022 is the bullet that marks a row in column 0.
    const QString bullet(QChar(0x2022));

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, TextStart(list, 3));
    // A click on row 3 puts the only bullet there. A click on row 5 moves it, leaving no second
    // bullet.
    QCOMPARE(Column(list, 0), (QStringList{"", "", "", bullet, "", ""}));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, TextStart(list, 5));
    QCOMPARE(Column(list, 0), (QStringList{"", "", "", "", "", bullet}));
    QCOMPARE(ReportModel(list)->MarkedRow(), 5);
}

void TestOutputPane::clearCommands()
{
    Start();
    TReportPager* pager = Pager();
    // Separators read as "-", so each menu's layout compares as one string list.
    auto captions = [](const QMenu* menu) {
        QStringList texts;
        for (const QAction* action : menu->actions())
            texts << (action->isSeparator() ? QString("-") : action->text());
        return texts;
    };
    // All three popup menus start with the same four clear commands in this order.
    const QStringList clears{"Clear &Compiler Messages", "&Clear Search results",
                             "Clear &Detailed Compiler Messages", "Clear Clip&board History"};
    QCOMPARE(captions(pager->ReportPopupMenu), clears);
    // Only the compiler-text and history menus add a separator and a Copy item, and both Copy
    // items use Ctrl+C.
    QCOMPARE(captions(pager->DetailedRepPopupMenu), clears + QStringList({"-", "&Copy"}));
    QCOMPARE(captions(pager->HistoryPopupMenu), clears + QStringList({"-", "&Copy"}));
    QCOMPARE(pager->HistoryCopyItem->shortcut(), QKeySequence("Ctrl+C"));
    QCOMPARE(pager->DetRepCopyItem->shortcut(), QKeySequence("Ctrl+C"));

    for (const char* text : {"one", "two", "three"}) {
        AddBuildReportRow(text);
        AddFindReportRow(text);
    }
    // Row 2 of the build list is made current and clicked, which gives it the mark.
    pager->BuildReport->setCurrentIndex(pager->BuildReport->model()->index(2, 1));
    QTest::mouseClick(pager->BuildReport->viewport(), Qt::LeftButton, {}, TextStart(pager->BuildReport, 2));
    pager->CompilerReport->setPlainText("Free Pascal Compiler\nlinking");
    pager->HistoryMemo->SetUtf8Text("copied");

    // Each command empties its own page only, from whichever menu.
    pager->ClearCompilerMessagesItem->trigger();
    // After a clear the list shows one empty row in both columns, not zero rows. The model's
    // MarkedRow still reads 2, as checked here.
    QCOMPARE(Column(pager->BuildReport, 0), QStringList{""});
    QCOMPARE(Column(pager->BuildReport, 1), QStringList{""});
    QCOMPARE(ReportModel(pager->BuildReport)->MarkedRow(), 2);
    // The find list keeps its three rows.
    QCOMPARE(Column(pager->FindFlsReport, 1).size(), 3);
    AddBuildReportRow("again");
    // The next row takes the place of the empty row instead of following it.
    QCOMPARE(Column(pager->BuildReport, 1), QStringList{"again"});

    pager->MenuItem6->trigger(); // Clear Search results, history menu
    QCOMPARE(Column(pager->FindFlsReport, 1), QStringList{""});
    AddFindReportRow("hit");
    QCOMPARE(Column(pager->FindFlsReport, 1), QStringList{"hit"});

    // The compiler text must hold something first, so the clear has a visible effect.
    QVERIFY(!pager->CompilerReport->toPlainText().isEmpty());
    pager->MenuItem3->trigger(); // Clear Detailed Compiler Messages, compiler text menu
    QCOMPARE(pager->CompilerReport->toPlainText(), QString());

    QCOMPARE(pager->HistoryMemo->Utf8Text(), QByteArray("copied"));
    pager->ClearClipBoardHystoryItem->trigger();
    QCOMPARE(pager->HistoryMemo->Utf8Text(), QByteArray());
    // None of the clears touched the build list's new row.
    QCOMPARE(Column(pager->BuildReport, 1), QStringList{"again"});
}

void TestOutputPane::findRowsFromWorkerThreadKeepOrder()
{
    Start();
    QTableView* list = Pager()->FindFlsReport;
    QList<QThread*> changedOn;
    // With a direct connection the lambda runs on whichever thread emits dataChanged. changedOn
    // therefore records where the model was really changed.
    connect(list->model(), &QAbstractItemModel::dataChanged, this,
            [&changedOn] { changedOn << QThread::currentThread(); }, Qt::DirectConnection);

    constexpr int Rows = 200;
    QStringList expected;
    for (int k = 0; k < Rows; ++k)
        expected << QString("/w/f%1.pas(%1): hit").arg(k);
    // The worker gets its own copy of expected and adds the rows from outside the GUI thread.
    QThread* worker = QThread::create([expected] {
        for (const QString& row : expected)
            AddFindReportRow(row);
    });
    worker->start();
    // The worker is waited for up to 10 seconds before it is deleted.
    QVERIFY(worker->wait(10000));
    delete worker;

    // QTRY_COMPARE keeps processing events until all 200 rows have reached the model or the
    // timeout expires.
    QTRY_COMPARE(list->model()->rowCount(), Rows);
    QCOMPARE(Column(list, 1), expected);
    QVERIFY(!changedOn.isEmpty());
    // Every change to the model must have happened on the application's main thread.
    for (QThread* thread : changedOn)
        QCOMPARE(thread, QApplication::instance()->thread());
}

void TestOutputPane::clipboardHistory()
{
    Start();
    TReportPager* pager = Pager();
    TDCMemo* history = pager->HistoryMemo;
    QClipboard* clipboard = QApplication::clipboard();

    // Read-only exactly while the editors keep the clipboard to themselves.
    QVERIFY(pager->ClipbrdSrc->ReadOnly());
    // While the history is read-only, clipboard changes are not added to it.
    clipboard->setText("not recorded");
    QCOMPARE(history->Utf8Text(), QByteArray());
    EnvironmentSettings.UseSystemClipboard = true;
    // The setting takes effect only once ApplyClipboardSetting is called.
    pager->ApplyClipboardSetting();
    QVERIFY(!pager->ClipbrdSrc->ReadOnly());

    clipboard->setText("first");
    clipboard->setText("second\r\nline");
    // Each copy takes its own line, and the CR LF inside "second\r\nline" is stored as a plain LF.
    QCOMPARE(history->Utf8Text(), QByteArray("first\nsecond\nline"));
    // The history memo stays read-only for the user even while it records.
    QVERIFY(history->ReadOnly());

    // Text copied out of the history is not recorded again.
    history->setSelection(0, 0, 0, 5);
    pager->HistoryCopyItem->trigger();
    QCOMPARE(clipboard->text(), QString("first"));
    QCOMPARE(history->Utf8Text(), QByteArray("first\nsecond\nline"));

    // The read-only flag alone decides recording: "third" is skipped and "fourth" is appended.
    pager->ClipbrdSrc->SetReadOnly(true);
    clipboard->setText("third");
    QCOMPARE(history->Utf8Text(), QByteArray("first\nsecond\nline"));
    pager->ClipbrdSrc->SetReadOnly(false);
    clipboard->setText("fourth");
    QCOMPARE(history->Utf8Text(), QByteArray("first\nsecond\nline\nfourth"));
}

QTEST_MAIN(TestOutputPane)
#include "tst_outputpane.moc"
