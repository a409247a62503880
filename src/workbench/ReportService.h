#pragma once
// The report service: the one way rows reach the output pane. Producers
// (the build job, find in files, the clipboard history) add rows from any
// thread and never touch the pane's widgets; the pane subscribes to
// Delivered and gets the rows in batches, in the order they were added, on
// the service's thread (the user-interface thread).
//
//   TReportService& reports = TReportService::Instance();
//   const qint64 header = reports.AddRow(TReportChannel::Build, text);
//   reports.AddRows(TReportChannel::Detailed, lines);        // batched
//   reports.AppendToRow(TReportChannel::Build, header, " -- Ok");
//   reports.Flush();                                          // deliver now
//   reports.ShowPage(TReportChannel::Find);                   // pane requests
//
// Queued rows are delivered at most BatchIntervalMs after the first of them
// was added, so a long stream costs one pane update per batch, and the
// windows repaint between batches.

#include <array>

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

enum class TReportChannel {
    Build,            // the "Build/Debug" list
    Detailed,         // the compiler's own text
    Find,             // the "Find in Files" list
    ClipboardHistory, // the clipboard history
};
inline constexpr int ReportChannelCount = 4;

enum class TReportOp {
    Row,         // a new row (a line of text for the detailed report and history)
    AppendToRow, // text appended to the row with the id, if the list still holds it
    Clear,       // the channel's list or text is emptied
};

struct TReportItem {
    TReportChannel Channel = TReportChannel::Build;
    TReportOp Op = TReportOp::Row;
    qint64 Id = 0; // of the row added, or of the row appended to
    QString Text;
};

class TReportService : public QObject {
    Q_OBJECT
public:
    static constexpr int BatchIntervalMs = 50;

    // The process-wide service; made on first use, on the thread that uses
    // it first (the user-interface thread).
    static TReportService& Instance();

    // --- Producers (any thread) ---
    // A new row; its id grows by one per row of the channel.
    qint64 AddRow(TReportChannel channel, const QString& text);
    void AddRows(TReportChannel channel, const QStringList& texts);
    void AppendToRow(TReportChannel channel, qint64 id, const QString& suffix);
    void Clear(TReportChannel channel);

    // --- The service's thread ---
    // Delivers everything queued so far at once.
    void Flush();
    // Forgets what is queued and what was busy (a new pane starts empty).
    void Discard();

    // --- Requests to the pane (the service's thread) ---
    // Shows the pane, with the channel's page in front.
    void ShowPage(TReportChannel channel);
    // A producer that fills the channel over time (a folder search) marks
    // it busy while it runs: the pane keeps the list from being followed,
    // and the commands that would start another one wait.
    void SetBusy(TReportChannel channel, bool busy);
    bool IsBusy(TReportChannel channel) const;

signals:
    // A batch in the order the items were added.
    void Delivered(const QList<TReportItem>& items);
    void PageRequested(TReportChannel channel);
    void BusyChanged(TReportChannel channel, bool busy);

private:
    TReportService();
    void Queue(TReportItem item);
    void ScheduleLocked();

    QMutex mutex_;
    QList<TReportItem> pending_;
    std::array<qint64, ReportChannelCount> nextId_{};
    bool scheduled_ = false;
    QTimer timer_;
    std::array<bool, ReportChannelCount> busy_{};
};

// A row on the "Build/Debug" page, delivered before the call returns (the
// pane shows itself for the first row of the run). The user-interface
// thread only; streams of rows go through AddRows instead.
void AddBuildReportRow(const QString& text);

// A row in the find-in-files list; neither the page nor the pane changes.
// Callable from any thread: rows made elsewhere are appended on the
// user-interface thread in the order they were made, in batches.
void AddFindReportRow(const QString& text);
