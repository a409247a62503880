/*
 * Runs a folder search on its own thread and passes what it reports to the user-interface side in
 * batches through the Batch signal. Begin stops any search still running, takes the state and
 * starts the thread; run feeds SearchFolders into a batching sink, then sends the closing counters
 * and a last batch. Stop clears the running flag and waits, so Begin and the destructor never
 * leave a search running.
 */
#include "tools/FindFlsWorker.h"

#include <QElapsedTimer>

#include "platform/FileNames.h"
#include "tools/FindFlsTexts.h"

namespace {

// Gathers what the search reports into batches and sends them on.
class TBatchSink : public TFindSink {
public:
    explicit TBatchSink(TFindFilesWorker& worker) : worker_(worker) { timer_.start(); }

    void Searching(const QString& folder, const QString& name) override
    {
        searchingFolder_ = folder;
        searchingName_ = name;
        FlushWhenDue();
    }
    void Row(const QString& file, qint64 line, QStringView text) override
    {
        batch_.Rows.append(FindRowOf(file, line, text));
        if (batch_.Rows.size() >= FindBatchRows)
            Flush();
    }
    void Counted(const TFindCounters& counters) override
    {
        batch_.Counters = counters;
        FlushWhenDue();
    }
    void Flush()
    {
        // Only the last file read since the previous batch is shown, so the names are converted
        // once per batch rather than once per file.
        if (!searchingName_.isNull())
            batch_.Searching = ShownFileName(searchingFolder_) + ShownFileName(searchingName_);
        searchingFolder_ = searchingName_ = QString();
        emit worker_.Batch(batch_);
        batch_.Rows.clear();
        batch_.Searching.clear();
        timer_.restart();
    }

private:
    void FlushWhenDue()
    {
        if (timer_.elapsed() >= FindBatchMilliseconds)
            Flush();
    }

    TFindFilesWorker& worker_;
    TFindBatch batch_;
    // The file being read since the last batch, as the walk found it.
    QString searchingFolder_;
    QString searchingName_;
    QElapsedTimer timer_;
};

} // namespace

TFindFilesWorker::TFindFilesWorker(QObject* parent) : QThread(parent)
{
    qRegisterMetaType<TFindBatch>();
}

TFindFilesWorker::~TFindFilesWorker()
{
    Stop();
}

void TFindFilesWorker::Begin(const TFindSearchState& state)
{
    // The running thread reads state_, so it must finish before state_ is replaced.
    Stop();
    state_ = state;
    running_ = true;
    start();
}

void TFindFilesWorker::Stop()
{
    running_ = false;
    wait();
}

void TFindFilesWorker::run()
{
    TBatchSink sink(*this);
    TFindCounters counters;
    SearchFolders(state_, running_, sink, counters);
    // The closing counters go out even when no file was read.
    sink.Counted(counters);
    sink.Flush();
    running_ = false;
}
