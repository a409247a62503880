/*
 * Producers on any thread append items to pending_ under mutex_, and each row takes the next id of
 * its channel under that same lock. The first item since the last delivery arms a single-shot
 * timer on the service's thread, either directly or through a queued call from another thread. The
 * timeout, or a direct call, runs Flush. Flush takes the whole queue under the lock and emits
 * Delivered only after releasing it, so a slot that adds rows does not block on mutex_. Busy flags
 * are kept apart from the queue and are read and changed on the service's thread.
 */
#include "workbench/ReportService.h"

#include <QMutexLocker>
#include <QThread>

TReportService& TReportService::Instance()
{
    static TReportService* service = new TReportService; // lives until exit
    return *service;
}

TReportService::TReportService()
{
    timer_.setSingleShot(true);
    timer_.setInterval(BatchIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &TReportService::Flush);
}

qint64 TReportService::AddRow(TReportChannel channel, const QString& text)
{
    QMutexLocker lock(&mutex_);
    // The id is taken and advanced under the lock that guards the append, so a channel's ids rise
    // in the order of pending_: the first row of Build gets 0, the next 1.
    const qint64 id = nextId_[size_t(channel)]++;
    pending_.append({channel, TReportOp::Row, id, text});
    ScheduleLocked();
    return id;
}

void TReportService::AddRows(TReportChannel channel, const QStringList& texts)
{
    // An empty list returns before locking, so it arms no timer.
    if (texts.isEmpty())
        return;
    QMutexLocker lock(&mutex_);
    // The counter is used by reference: three texts with the counter at 5 get ids 5, 6 and 7 and
    // leave it at 8, and no other producer's rows come between them.
    qint64& id = nextId_[size_t(channel)];
    for (const QString& text : texts)
        pending_.append({channel, TReportOp::Row, id++, text});
    ScheduleLocked();
}

void TReportService::AppendToRow(TReportChannel channel, qint64 id, const QString& suffix)
{
    Queue({channel, TReportOp::AppendToRow, id, suffix});
}

void TReportService::Clear(TReportChannel channel)
{
    Queue({channel, TReportOp::Clear, 0, QString()});
}

void TReportService::Queue(TReportItem item)
{
    QMutexLocker lock(&mutex_);
    pending_.append(std::move(item));
    ScheduleLocked();
}

void TReportService::ScheduleLocked()
{
    // Only the first item since the last Flush starts the timer, so later items never push the
    // delivery back beyond BatchIntervalMs after that first one.
    if (scheduled_)
        return;
    scheduled_ = true;
    // A QTimer is started on its own thread; from any other thread the start is queued to that
    // thread's event loop.
    if (QThread::currentThread() == thread())
        timer_.start();
    else
        QMetaObject::invokeMethod(&timer_, qOverload<>(&QTimer::start), Qt::QueuedConnection);
}

void TReportService::Flush()
{
    QList<TReportItem> batch;
    {
        QMutexLocker lock(&mutex_);
        // The swap empties pending_ without copying the items, and scheduled_ is cleared under the
        // same lock, so the next item added arms the timer again.
        batch.swap(pending_);
        scheduled_ = false;
    }
    // A direct call cancels the pending timeout; a timeout that still comes finds an empty batch
    // and emits nothing.
    timer_.stop();
    if (!batch.isEmpty())
        emit Delivered(batch);
}

void TReportService::Discard()
{
    QMutexLocker lock(&mutex_);
    pending_.clear();
    scheduled_ = false;
    timer_.stop();
    busy_ = {};
}

void TReportService::ShowPage(TReportChannel channel)
{
    // What was added before the request is in the list when the page shows.
    Flush();
    emit PageRequested(channel);
}

void TReportService::SetBusy(TReportChannel channel, bool busy)
{
    bool& state = busy_[size_t(channel)];
    // Only a real change emits BusyChanged, so repeated calls with the same state are silent.
    if (state == busy)
        return;
    state = busy;
    emit BusyChanged(channel, busy);
}

bool TReportService::IsBusy(TReportChannel channel) const { return busy_[size_t(channel)]; }

void AddBuildReportRow(const QString& text)
{
    TReportService& reports = TReportService::Instance();
    reports.AddRow(TReportChannel::Build, text);
    // Flushing at once delivers this row, and everything queued before it, before the call
    // returns.
    reports.Flush();
}

void AddFindReportRow(const QString& text)
{
    TReportService& reports = TReportService::Instance();
    reports.AddRow(TReportChannel::Find, text);
    // From another thread the row waits for the timer, because Flush belongs to the service's
    // thread.
    if (QThread::currentThread() == reports.thread())
        reports.Flush();
}
