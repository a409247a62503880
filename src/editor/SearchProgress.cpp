/*
 * Starts the search on a worker thread, then waits up to half a second in a loop that takes no
 * user input. If the worker is still running after that, the function shows an application-modal
 * progress box. A timer fills the box from the position the search last reported and ends the wait
 * once the thread has finished. Cancel sets the flag that the search reads through the query.
 */
#include "editor/SearchProgress.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include "editor/EditorTexts.h"
#include "editor/TextSearch.h"

namespace {

constexpr int ProgressDelayMs = 500;
constexpr int ProgressTickMs = 100;
constexpr int ProgressSteps = 1000;

} // namespace

bool RunSearchWithProgress(QWidget* parent, const QString& what, qsizetype from, qsizetype to, TSearchQuery query,
                           const std::function<void(const TSearchQuery&)>& search)
{
    std::atomic<bool> cancel{false};
    std::atomic<qsizetype> reached{from};
    query.Cancel = &cancel;
    query.Reached = &reached;
    // The thread refers to search, query and the two atomics, all local to this function, so the
    // thread must end before the function returns.
    std::unique_ptr<QThread> worker(QThread::create([&search, &query] { search(query); }));

    // First only the events that are no input: a short search ends here,
    // and the keys typed meanwhile reach the text after it.
    QEventLoop waiting;
    QObject::connect(worker.get(), &QThread::finished, &waiting, &QEventLoop::quit);
    // Whichever comes first, the thread ending or 500 ms passing, quits this first wait.
    QTimer::singleShot(ProgressDelayMs, &waiting, &QEventLoop::quit);
    worker->start();
    waiting.exec(QEventLoop::ExcludeUserInputEvents);

    if (!worker->isFinished()) {
        QProgressDialog progress(what, QString::fromLatin1(CancelSearchCaption), 0, ProgressSteps, parent);
        progress.setWindowTitle(QString::fromLatin1(SearchProgressCaption));
        progress.setObjectName(QStringLiteral("SearchProgress"));
        progress.setWindowModality(Qt::ApplicationModal);
        // With auto close and auto reset off, reaching the maximum neither hides nor resets the
        // box; only the end of the thread ends the wait.
        progress.setAutoClose(false);
        progress.setAutoReset(false);
        progress.setMinimumDuration(0);
        QObject::connect(&progress, &QProgressDialog::canceled, [&cancel] { cancel = true; });
        QEventLoop running;
        QObject::connect(worker.get(), &QThread::finished, &running, &QEventLoop::quit);
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            // The thread may have ended before the loop began to listen.
            if (worker->isFinished())
                running.quit();
            const qsizetype span = std::max<qsizetype>(to - from, 1);
            // For example, with from 1000, to 3000 and reached 2000, the value is 1000 * 1000 /
            // 2000 = 500. The clamp keeps the bar between 0 and 1000, and a span of at least 1
            // keeps an empty range from dividing by zero.
            progress.setValue(int(qint64(ProgressSteps) * std::clamp<qsizetype>(reached - from, 0, span) / span));
        });
        tick.start(ProgressTickMs);
        progress.show();
        running.exec();
    }
    // Even after a cancel, the function waits for the thread, because it still uses the locals.
    worker->wait();
    // Only the box's canceled signal sets the flag, so a search that ended by itself returns true.
    return !cancel;
}
