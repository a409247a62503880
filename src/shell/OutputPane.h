#pragma once
// The output pane at the bottom of the frame: pages with the build
// messages, the compiler's full text, find-in-files hits and the clipboard
// history (the debugger adds its own after them), their pop-up menus and
// clear commands; and the splitter bar above it. Rows come from the report service, and so
// do the requests to show a page; the pane tells the frame through its
// signals when it wants to be shown and which row the user chose.

#include <QFrame>
#include <QTabWidget>

class QAction;
class QMenu;
class QPlainTextEdit;
class QTableView;
class TClipboardHistorySource;
class TDCMemo;
struct TReportItem;
enum class TReportChannel;

// The pane's state for the whole run (the pager lives as long as the frame).
// (The lists keep their rows and marks in their models.)
struct TReportPaneState {
    // The first build message of the run shows a hidden pane, once.
    bool FirstReportShowsPane = true;
};

class TReportPager : public QTabWidget {
    Q_OBJECT
public:
    explicit TReportPager(QWidget* parent = nullptr);

    QWidget* TabSheetBuild = nullptr;
    QTableView* BuildReport = nullptr;
    QWidget* TabSheetReport = nullptr;
    QPlainTextEdit* CompilerReport = nullptr;
    QWidget* TabSheetFindInFiles = nullptr;
    QTableView* FindFlsReport = nullptr;
    QWidget* TabSheetClipboardHistory = nullptr;
    TDCMemo* HistoryMemo = nullptr;
    TClipboardHistorySource* ClipbrdSrc = nullptr;

    // Pop-up menus: the report lists; the compiler's text; the clipboard
    // history and the pager itself. Each starts with the four clear commands.
    QMenu* ReportPopupMenu = nullptr;
    QMenu* DetailedRepPopupMenu = nullptr;
    QMenu* HistoryPopupMenu = nullptr;
    QAction *ClearCompilerMessagesItem, *ClearSearchResultsItem, *ClearDetailedCompilerMessagesItem,
        *ClearClipBoardHystoryItem;
    QAction *MenuItem1, *MenuItem2, *MenuItem3, *MenuItem4, *DetRepCopyItem;
    QAction *MenuItem5, *MenuItem6, *MenuItem7, *MenuItem8, *HistoryCopyItem;

    TReportPaneState State;

    // --- Commands ---
    void ClearCompilerMessagesItemClick();
    void ClearSearchResultsItemClick();
    void ClearDetailedCompilerMessagesItemClick();
    void ClearClipBoardHystoryItemClick();

    // The clipboard history records every clipboard text only while the
    // editors share the system clipboard; call after the settings change.
    void ApplyClipboardSetting();

    // Column widths of the two report lists.
    void SetReportColumnWidths(int column0, int column1);

signals:
    // The first build row of the run came while the pane was hidden.
    void ShowWanted();
    // A report row was double-clicked: its source position is wanted.
    void RowChosen(const QString& row);

private:
    // Rows from the report service: each run of one channel's items goes
    // to its list or text at once.
    void Deliver(const QList<TReportItem>& items);
    void DeliverRun(const TReportItem* first, const TReportItem* end);
    void ShowBuildPage();
    void ShowPage(TReportChannel channel);
    void ClearChannel(TReportChannel channel);
    void BuildPages();
    void BuildMenus();
    // Adds the four clear commands to a menu, with the items' names.
    QList<QAction*> AddClearItems(QMenu* menu, const QStringList& names);
    void ConnectReportList(QTableView* list);
};

// A thin bar that resizes the widget below it (the output pane) when dragged.
class TSplitterBar : public QFrame {
    Q_OBJECT
public:
    TSplitterBar(QWidget* resized, int minimumHeight, QWidget* parent = nullptr);

signals:
    void Moved();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QWidget* resized_;
    int minimumHeight_;
    int pressY_ = 0;
    int pressHeight_ = 0;
};
