#pragma once
// The worker thread of a folder search. It reads a search state fixed before
// it starts and a running flag that the user-interface thread clears to stop
// it; it never touches a window and never waits for the user-interface
// thread: rows, the file being read and the counters go out in batches by
// queued signals, in the order they were made. So the user-interface thread
// may wait for it (Stop) without a deadlock.

#include <atomic>
#include <QMetaType>
#include <QStringList>
#include <QThread>

#include "tools/FindFlsSearch.h"

struct TFindBatch {
    QStringList Rows;
    // The folder and name of the file being read, empty when unchanged.
    QString Searching;
    TFindCounters Counters;
};
Q_DECLARE_METATYPE(TFindBatch)

class TFindFilesWorker : public QThread {
    Q_OBJECT
public:
    explicit TFindFilesWorker(QObject* parent = nullptr);
    ~TFindFilesWorker() override;

    // Sets running and starts searching on the thread.
    void Begin(const TFindSearchState& state);
    // Clears running and waits until the thread has ended; its last batches
    // may still wait in the receiver's event queue.
    void Stop();
    bool Running() const { return running_.load(); }

signals:
    // One or more rows and the progress; the last batch of a search holds
    // the final counters. finished() follows it.
    void Batch(const TFindBatch& batch);

protected:
    void run() override;

private:
    TFindSearchState state_;
    std::atomic<bool> running_{false};
};
