/*
 * Holds the tabbed output pane at the bottom of the frame: a build list, the detailed compiler
 * text, a find-in-files list and the clipboard history. Rows reach it only from the TReportService
 * singleton through Delivered. Deliver cuts each batch into runs of one channel, and DeliverRun
 * applies their rows, appends and clears in the order they came. The clear commands of the pop-up
 * menus also go through the service. TSplitterBar lets the user drag the pane's fixed height.
 */
#include "shell/OutputPane.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <QVBoxLayout>

#include "settings/EnvironmentSettings.h"
#include "shell/ClipboardHistory.h"
#include "workbench/OutputTexts.h"
#include "shell/ReportList.h"
#include "workbench/ReportListModel.h"
#include "workbench/ReportService.h"
#include "shell/ShellTexts.h"

namespace {

QWidget* MakeSheet(QWidget* content)
{
    // The tab holds this margin-free sheet, not the view itself, so setCurrentWidget is always
    // given a TabSheet member.
    auto* sheet = new QWidget;
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    return sheet;
}

// The widget shows the menu instead of a default pop-up of its own.
void SetPopupMenu(QWidget* widget, QMenu* menu)
{
    // customContextMenuRequested gives a position in the widget's own coordinates, and popup needs
    // screen coordinates. The menu is the context of the connection, so the connection ends when
    // the menu is destroyed.
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(widget, &QWidget::customContextMenuRequested, menu,
                     [widget, menu](const QPoint& pos) { menu->popup(widget->mapToGlobal(pos)); });
}

// Ctrl+C in a view of the pane copies that view's selection: the key
// belongs to the focused widget, not to the editors' Copy of the menus.
class TFocusedCopy : public QObject {
public:
    // The filter is a child of the view, so it is deleted with the view.
    TFocusedCopy(QWidget* view, QAction* copy) : QObject(view), copy_(copy) { view->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Qt sends ShortcutOverride before KeyPress. Claiming the override makes the key come to
        // the view as a KeyPress instead of firing a window shortcut.
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy))
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept(); // no shortcut of the window takes the key
            return true;
        }
        // The Copy action's triggered connection does the copying, so the key and the menu item
        // take the same path.
        copy_->trigger();
        return true;
    }

private:
    QAction* copy_;
};

// The menu item shows the key; the view's TFocusedCopy acts on it.
QAction* AddCopyItem(QMenu* menu, const char* name, QWidget* view)
{
    menu->addSeparator();
    QAction* item = menu->addAction(QString::fromLatin1(CopyCaption));
    item->setObjectName(QString::fromLatin1(name));
    item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    // With WidgetShortcut the key acts only in the widgets the action is added to, which here is
    // the menu. The item therefore shows Ctrl+C without taking it from the window.
    item->setShortcutContext(Qt::WidgetShortcut);
    new TFocusedCopy(view, item);
    return item;
}

} // namespace

TReportPager::TReportPager(QWidget* parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("ReportPager"));
    setTabPosition(QTabWidget::South);
    setDocumentMode(true);
    tabBar()->setMouseTracking(true); // hot-tracking of the tabs
    // The pages must exist before BuildMenus attaches menus to their views and before
    // ApplyClipboardSetting uses ClipbrdSrc.
    BuildPages();
    BuildMenus();
    setCurrentWidget(TabSheetBuild);
    setMinimumHeight(ReportPagerMinHeight);
    // The height stays fixed; TSplitterBar changes it by setting a new fixed height.
    setFixedHeight(ReportPagerHeight);
    ApplyClipboardSetting();
    // Rows queued for an earlier pane are not this one's.
    TReportService& reports = TReportService::Instance();
    reports.Discard();
    // The connections are made only after Discard, so nothing queued before is delivered here.
    connect(&reports, &TReportService::Delivered, this, &TReportPager::Deliver);
    connect(&reports, &TReportService::PageRequested, this, &TReportPager::ShowPage);
    connect(&reports, &TReportService::BusyChanged, this, [this](TReportChannel channel, bool busy) {
        // A list that is still filling is not followed to its rows.
        if (channel == TReportChannel::Find)
            FindFlsReport->setEnabled(!busy);
    });
}

void TReportPager::Deliver(const QList<TReportItem>& items)
{
    // Consecutive items of the same channel form one run. Build, Build, Find, Build gives three
    // runs, handed on in that order.
    const TReportItem* run = items.constData();
    const TReportItem* end = run + items.size();
    while (run != end) {
        const TReportItem* next = run;
        while (next != end && next->Channel == run->Channel)
            ++next;
        DeliverRun(run, next);
        run = next;
    }
}

void TReportPager::ShowPage(TReportChannel channel)
{
    switch (channel) {
    case TReportChannel::Build: setCurrentWidget(TabSheetBuild); break;
    case TReportChannel::Detailed: setCurrentWidget(TabSheetReport); break;
    case TReportChannel::Find: setCurrentWidget(TabSheetFindInFiles); break;
    case TReportChannel::ClipboardHistory: setCurrentWidget(TabSheetClipboardHistory); break;
    }
}

// Switches to the build page. Only while FirstReportShowsPane is set does it ask for a hidden pane
// to be shown, and then it clears the flag; later rows only switch the page.
void TReportPager::ShowBuildPage()
{
    ShowPage(TReportChannel::Build);
    if (State.FirstReportShowsPane) {
        if (isHidden())
            emit ShowWanted();
        State.FirstReportShowsPane = false;
    }
}

void TReportPager::DeliverRun(const TReportItem* first, const TReportItem* end)
{
    const TReportChannel channel = first->Channel;
    // Detailed and ClipboardHistory also pick FindFlsReport here. Rows and model calls happen only
    // for the two list channels, so that list is not touched for them.
    QTableView* list = channel == TReportChannel::Build ? BuildReport : FindFlsReport;
    TReportListModel* model = ReportModel(list);
    QList<TReportListRow> rows;
    QStringList lines;
    // Consecutive rows go in one step; appends and clears between them keep
    // their place in the order.
    const auto flushRows = [&] {
        if (!rows.isEmpty()) {
            if (channel == TReportChannel::Build)
                ShowBuildPage();
            model->AppendRows(rows);
            FollowLastReportRow(list);
            rows.clear();
        }
        if (!lines.isEmpty()) {
            if (channel == TReportChannel::Detailed)
                CompilerReport->appendPlainText(lines.join(u'\n'));
            else
                AppendHistoryText(HistoryMemo, lines);
            lines.clear();
        }
    };
    // Example on Build: Row, Row, Clear, Row appends two rows, clears the list and then appends
    // the last row at the final flush.
    for (const TReportItem* item = first; item != end; ++item) {
        const bool isList = channel == TReportChannel::Build || channel == TReportChannel::Find;
        switch (item->Op) {
        case TReportOp::Row:
            if (isList)
                rows.append({item->Id, item->Text});
            else
                lines.append(item->Text);
            break;
        case TReportOp::AppendToRow:
            // The row being extended may still be pending in rows, so rows are flushed first to
            // put it in the model.
            flushRows();
            if (isList)
                model->AppendToRow(item->Id, item->Text);
            break;
        case TReportOp::Clear:
            // The pending rows are shown before the clear, as they were queued before it.
            flushRows();
            if (isList)
                model->Clear();
            else if (channel == TReportChannel::Detailed)
                CompilerReport->clear();
            else
                HistoryMemo->SetUtf8Text({});
            break;
        }
    }
    // Rows and lines left pending after the last item are flushed here.
    flushRows();
}

void TReportPager::BuildPages()
{
    BuildReport = MakeReportList(this);
    BuildReport->setObjectName(QStringLiteral("BuildReport"));
    TabSheetBuild = MakeSheet(BuildReport);
    addTab(TabSheetBuild, QString::fromLatin1(BuildPageCaption));

    CompilerReport = new QPlainTextEdit(this);
    CompilerReport->setObjectName(QStringLiteral("CompilerReport"));
    CompilerReport->setReadOnly(true);
    CompilerReport->setFrameShape(QFrame::NoFrame);
    CompilerReport->setLineWrapMode(QPlainTextEdit::NoWrap);
    CompilerReport->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont reportFont(QString::fromLatin1(CompilerReportFontName));
    reportFont.setStyleHint(QFont::Monospace);
    reportFont.setPixelSize(CompilerReportFontPixels);
    CompilerReport->setFont(reportFont);
    TabSheetReport = MakeSheet(CompilerReport);
    addTab(TabSheetReport, QString::fromLatin1(CompilerReportPageCaption));

    FindFlsReport = MakeReportList(this);
    FindFlsReport->setObjectName(QStringLiteral("FindFlsReport"));
    TabSheetFindInFiles = MakeSheet(FindFlsReport);
    addTab(TabSheetFindInFiles, QString::fromLatin1(FindInFilesPageCaption));

    HistoryMemo = new THistoryMemo(this);
    HistoryMemo->setObjectName(QStringLiteral("HistoryMemo"));
    // ClipbrdSrc is made here so that ApplyClipboardSetting can use it in the constructor.
    ClipbrdSrc = new TClipboardHistorySource(this);
    ClipbrdSrc->setObjectName(QStringLiteral("ClipbrdSrc"));
    TabSheetClipboardHistory = MakeSheet(HistoryMemo);
    addTab(TabSheetClipboardHistory, QString::fromLatin1(ClipboardHistoryPageCaption));

    ConnectReportList(BuildReport);
    ConnectReportList(FindFlsReport);
}

void TReportPager::ConnectReportList(QTableView* list)
{
    // A single click only marks the row; a double click passes the row's text on through
    // RowChosen.
    connect(list, &QTableView::clicked, this, [list] { MarkCurrentReportRow(list); });
    // A row that names no file that can be found does nothing.
    connect(list, &QTableView::doubleClicked, this, [this, list] { emit RowChosen(CurrentReportRowText(list)); });
}

// Each name gets the command at the same place in the fixed table of four, so names may hold at
// most four entries. Every caller passes four and reads items 0 to 3.
QList<QAction*> TReportPager::AddClearItems(QMenu* menu, const QStringList& names)
{
    using Command = void (TReportPager::*)();
    const std::pair<const char*, Command> commands[] = {
        {ClearCompilerMessagesCaption, &TReportPager::ClearCompilerMessagesItemClick},
        {ClearSearchResultsCaption, &TReportPager::ClearSearchResultsItemClick},
        {ClearDetailedCompilerMessagesCaption, &TReportPager::ClearDetailedCompilerMessagesItemClick},
        {ClearClipboardHistoryCaption, &TReportPager::ClearClipBoardHystoryItemClick},
    };
    QList<QAction*> items;
    for (qsizetype k = 0; k < names.size(); ++k) {
        QAction* item = menu->addAction(QString::fromLatin1(commands[k].first));
        item->setObjectName(names.at(k));
        connect(item, &QAction::triggered, this, commands[k].second);
        items << item;
    }
    return items;
}

void TReportPager::BuildMenus()
{
    ReportPopupMenu = new QMenu(this);
    ReportPopupMenu->setObjectName(QStringLiteral("ReportPopupMenu"));
    // Both lists share this menu, so its items act the same whichever list was right-clicked.
    const QList<QAction*> report = AddClearItems(
        ReportPopupMenu, {"ClearCompilerMessagesItem", "ClearSearchResultsItem",
                          "ClearDetailedCompilerMessagesItem", "ClearClipBoardHystoryItem"});
    ClearCompilerMessagesItem = report[0];
    ClearSearchResultsItem = report[1];
    ClearDetailedCompilerMessagesItem = report[2];
    ClearClipBoardHystoryItem = report[3];
    SetPopupMenu(BuildReport, ReportPopupMenu);
    SetPopupMenu(FindFlsReport, ReportPopupMenu);

    DetailedRepPopupMenu = new QMenu(this);
    DetailedRepPopupMenu->setObjectName(QStringLiteral("DetailedRepPopupMenu"));
    const QList<QAction*> detailed =
        AddClearItems(DetailedRepPopupMenu, {"MenuItem1", "MenuItem2", "MenuItem3", "MenuItem4"});
    MenuItem1 = detailed[0];
    MenuItem2 = detailed[1];
    MenuItem3 = detailed[2];
    MenuItem4 = detailed[3];
    DetRepCopyItem = AddCopyItem(DetailedRepPopupMenu, "DetRepCopyItem", CompilerReport);
    // Both a click on the item and Ctrl+C in the view (through TFocusedCopy) reach this copy.
    connect(DetRepCopyItem, &QAction::triggered, CompilerReport, &QPlainTextEdit::copy);
    SetPopupMenu(CompilerReport, DetailedRepPopupMenu);

    HistoryPopupMenu = new QMenu(this);
    HistoryPopupMenu->setObjectName(QStringLiteral("HistoryPopupMenu"));
    const QList<QAction*> history =
        AddClearItems(HistoryPopupMenu, {"MenuItem5", "MenuItem6", "MenuItem7", "MenuItem8"});
    MenuItem5 = history[0];
    MenuItem6 = history[1];
    MenuItem7 = history[2];
    MenuItem8 = history[3];
    HistoryCopyItem = AddCopyItem(HistoryPopupMenu, "HistoryCopyItem", HistoryMemo);
    // The view marks what it copies as its own, so the history skips it.
    connect(HistoryCopyItem, &QAction::triggered, HistoryMemo, [this] { HistoryMemo->copy(); });
    SetPopupMenu(HistoryMemo, HistoryPopupMenu);
    // The pager itself also shows the history menu for any right-click request it receives.
    SetPopupMenu(this, HistoryPopupMenu);
}

// The clear commands go through the report service, so that rows queued
// before them are not shown after them. The marked row is remembered as it
// was.
void TReportPager::ClearCompilerMessagesItemClick() { ClearChannel(TReportChannel::Build); }

void TReportPager::ClearSearchResultsItemClick() { ClearChannel(TReportChannel::Find); }

void TReportPager::ClearDetailedCompilerMessagesItemClick() { ClearChannel(TReportChannel::Detailed); }

void TReportPager::ClearClipBoardHystoryItemClick() { ClearChannel(TReportChannel::ClipboardHistory); }

void TReportPager::ClearChannel(TReportChannel channel)
{
    // Clear is queued in the service behind the rows already there, and Flush is called at once.
    TReportService& reports = TReportService::Instance();
    reports.Clear(channel);
    reports.Flush();
}

// The history source is read-only when the system clipboard is not in use.
void TReportPager::ApplyClipboardSetting() { ClipbrdSrc->SetReadOnly(!EnvironmentSettings.UseSystemClipboard); }

void TReportPager::SetReportColumnWidths(int column0, int column1)
{
    // The two lists always get the same widths for columns 0 and 1.
    for (QTableView* list : {BuildReport, FindFlsReport}) {
        list->setColumnWidth(0, column0);
        list->setColumnWidth(1, column1);
    }
}

// resized_ is the widget whose fixed height the drag sets. It never goes below minimumHeight_.
TSplitterBar::TSplitterBar(QWidget* resized, int minimumHeight, QWidget* parent)
    : QFrame(parent), resized_(resized), minimumHeight_(minimumHeight)
{
    setObjectName(QStringLiteral("Splitter1"));
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Raised);
    setFixedHeight(SplitterHeight);
    setCursor(Qt::SizeVerCursor);
}

void TSplitterBar::mousePressEvent(QMouseEvent* event)
{
    // The drag is measured from the press point and height, not from step to step.
    pressY_ = int(event->globalPosition().y());
    pressHeight_ = resized_->height();
}

void TSplitterBar::mouseMoveEvent(QMouseEvent* event)
{
    // Nothing happens without the left button held or while the pane is hidden.
    if (!(event->buttons() & Qt::LeftButton) || !resized_->isVisible())
        return;
    // Dragging up makes the pane below taller; the editor area keeps a little room.
    const int room = parentWidget() ? parentWidget()->height() - height() - minimumHeight_ : 10000;
    // Example: pressHeight_ 150, press at y 600 and the pointer now at y 560 gives 190, so
    // dragging up 40 pixels adds 40.
    const int wanted = pressHeight_ + pressY_ - int(event->globalPosition().y());
    // Example: a parent 400 high, a bar 4 high and minimumHeight_ 60 give a room of 336, so 400
    // becomes 336 and 20 becomes 60. qMax keeps the upper bound at least the minimum when room is
    // smaller.
    resized_->setFixedHeight(qBound(minimumHeight_, wanted, qMax(minimumHeight_, room)));
    // Moved is sent after each resize, while the drag goes on.
    emit Moved();
}
