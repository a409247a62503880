#pragma once
// The output pane at the bottom of the frame: five pages with the build
// messages, the compiler's full text, find-in-files hits, the clipboard
// history and the (unused) watches; and the splitter bar above it.

#include <QFrame>
#include <QTabWidget>

class QListWidget;
class QMenu;
class QPlainTextEdit;
class QTableWidget;
class TDCMemo;

class TReportPager : public QTabWidget {
    Q_OBJECT
public:
    explicit TReportPager(QWidget* parent = nullptr);

    QWidget* TabSheetBuild = nullptr;
    QTableWidget* BuildReport = nullptr;
    QWidget* TabSheetReport = nullptr;
    QPlainTextEdit* CompilerReport = nullptr;
    QWidget* TabSheetFindInFiles = nullptr;
    QTableWidget* FindFlsReport = nullptr;
    QWidget* TabSheetClipboardHistory = nullptr;
    TDCMemo* HistoryMemo = nullptr;
    QWidget* WatchesSheet = nullptr;
    QListWidget* WatchListBox = nullptr;
    QMenu* WatchPopupMenu = nullptr;

    // Column widths of the two report lists.
    void SetReportColumnWidths(int column0, int column1);

private:
    static QTableWidget* MakeReportList(QWidget* parent);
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
