#include "shell/OutputPane.h"

#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include "editor/DCMemo.h"
#include "shell/ShellTexts.h"

namespace {

QWidget* MakeSheet(QWidget* content)
{
    auto* sheet = new QWidget;
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    return sheet;
}

constexpr int ReportRowHeight = 16;
constexpr int ReportListMinHeight = 18;
constexpr int CompilerReportFontPixels = 12;

} // namespace

QTableWidget* TReportPager::MakeReportList(QWidget* parent)
{
    // An empty list is one row with both cells empty.
    auto* list = new QTableWidget(1, 2, parent);
    list->horizontalHeader()->hide();
    list->verticalHeader()->hide();
    list->verticalHeader()->setDefaultSectionSize(ReportRowHeight);
    list->setShowGrid(false);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFrameShape(QFrame::NoFrame);
    list->setMinimumHeight(ReportListMinHeight);
    list->setWordWrap(false);
    return list;
}

TReportPager::TReportPager(QWidget* parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("ReportPager"));
    setTabPosition(QTabWidget::South);
    setDocumentMode(true);

    BuildReport = MakeReportList(this);
    BuildReport->setObjectName(QStringLiteral("BuildReport"));
    TabSheetBuild = MakeSheet(BuildReport);
    addTab(TabSheetBuild, QStringLiteral("Build/Debug"));

    CompilerReport = new QPlainTextEdit(this);
    CompilerReport->setObjectName(QStringLiteral("CompilerReport"));
    CompilerReport->setReadOnly(true);
    CompilerReport->setFrameShape(QFrame::NoFrame);
    CompilerReport->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont reportFont(QStringLiteral("Courier New"));
    reportFont.setStyleHint(QFont::Monospace);
    reportFont.setPixelSize(CompilerReportFontPixels);
    CompilerReport->setFont(reportFont);
    TabSheetReport = MakeSheet(CompilerReport);
    addTab(TabSheetReport, QStringLiteral("Detailed Compiler Report"));

    FindFlsReport = MakeReportList(this);
    FindFlsReport->setObjectName(QStringLiteral("FindFlsReport"));
    TabSheetFindInFiles = MakeSheet(FindFlsReport);
    addTab(TabSheetFindInFiles, QStringLiteral("Find in Files"));

    HistoryMemo = new TDCMemo(this);
    HistoryMemo->setObjectName(QStringLiteral("HistoryMemo"));
    HistoryMemo->SetReadOnly(true);
    TabSheetClipboardHistory = MakeSheet(HistoryMemo);
    addTab(TabSheetClipboardHistory, QStringLiteral("Clipboard History"));

    WatchListBox = new QListWidget(this);
    WatchListBox->setObjectName(QStringLiteral("WatchListBox"));
    WatchPopupMenu = new QMenu(WatchListBox);
    for (const char* caption : {"&Add Watch", "&Edit Watch", "&Inspect...", "&Delete Watch",
                                "&Remove All Watches"})
        WatchPopupMenu->addAction(QString::fromLatin1(caption));
    WatchPopupMenu->actions().at(2)->setEnabled(false);
    WatchListBox->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(WatchListBox, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { WatchPopupMenu->popup(WatchListBox->mapToGlobal(pos)); });
    WatchesSheet = MakeSheet(WatchListBox);
    addTab(WatchesSheet, QStringLiteral("Watches"));

    setCurrentWidget(TabSheetBuild);
    setMinimumHeight(ReportPagerMinHeight);
    setFixedHeight(ReportPagerHeight);
}

void TReportPager::SetReportColumnWidths(int column0, int column1)
{
    for (QTableWidget* list : {BuildReport, FindFlsReport}) {
        list->setColumnWidth(0, column0);
        list->setColumnWidth(1, column1);
    }
}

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
    pressY_ = int(event->globalPosition().y());
    pressHeight_ = resized_->height();
}

void TSplitterBar::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || !resized_->isVisible())
        return;
    // Dragging up makes the pane below taller; the editor area keeps a little room.
    const int room = parentWidget() ? parentWidget()->height() - height() - minimumHeight_ : 10000;
    const int wanted = pressHeight_ + pressY_ - int(event->globalPosition().y());
    resized_->setFixedHeight(qBound(minimumHeight_, wanted, qMax(minimumHeight_, room)));
    emit Moved();
}
