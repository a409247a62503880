#include "tools/FindFlsSearch.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <utility>
#include <vector>

#include <QDir>
#include <QFile>
#include <QStringList>

#include "platform/FileNames.h"
#include "platform/PathHelpers.h"
#include "tools/FindFlsTexts.h"

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QDirIterator>
#include <QFileInfo>
#endif

namespace {

constexpr QChar Separator = QLatin1Char('/');

// One entry of a folder listing: its name as the file system spells it.
struct TEntry {
    QByteArray Name;
    bool IsFolder = false;
};

// A folder being walked: an open descriptor where there are descriptors,
// else its path ending in "/".
#if defined(Q_OS_UNIX)
using TFolderRef = int;
constexpr TFolderRef NoFolder = -1;
#else
using TFolderRef = QByteArray;
const TFolderRef NoFolder;
#endif

// Reads whole files into one buffer that grows to the largest file.
class TFileReader {
public:
    // False when the entry is no regular file or cannot be read.
    bool Read(const TFolderRef& folder, const QByteArray& name);
    const char* Data() const { return buffer_.get(); }
    qsizetype Size() const { return size_; }

private:
    bool Reserve(size_t capacity);
    struct TFree {
        void operator()(char* p) const { std::free(p); }
    };
    std::unique_ptr<char, TFree> buffer_;
    size_t capacity_ = 0;
    qsizetype size_ = 0;
};

bool TFileReader::Reserve(size_t capacity)
{
    if (capacity <= capacity_)
        return true;
    // Grown in place where it can be: a buffer this large is mapped on its
    // own, and growing it moves the mapping rather than copying the bytes
    // into fresh pages, each of which would be a fault. A tree of sources
    // holds files of megabytes in growing sizes.
    char* bigger = static_cast<char*>(std::realloc(buffer_.get(), capacity));
    if (!bigger)
        return false;
    (void)buffer_.release();
    buffer_.reset(bigger);
    capacity_ = capacity;
    return true;
}

#if defined(Q_OS_UNIX)

TFolderRef OpenFolder(const QByteArray& path)
{
    return ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// A link to a folder is not followed, so a link back up cannot loop.
TFolderRef OpenSubfolder(const TFolderRef& parent, const QByteArray& name)
{
    return ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

void CloseFolder(const TFolderRef& folder)
{
    if (folder >= 0)
        ::close(folder);
}

bool TFileReader::Read(const TFolderRef& folder, const QByteArray& name)
{
    // Non-blocking, so that a FIFO put there meanwhile cannot hang the search.
    const int fd = ::openat(folder, name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    size_ = 0;
    // The listing said it is a regular file: most files fit the buffer, and
    // a read that does not fill it has reached the end, so those take no
    // stat. One that fills it is looked at: only a regular file is read
    // on, as long as its size said, or to the end when that is 0 (as some
    // virtual files give).
    if (!Reserve(size_t(FindReadBufferBytes))) {
        ::close(fd);
        return false;
    }
    size_t size = 0;
    size_t expected = 0;
    bool statted = false;
    for (;;) {
        const ssize_t got = ::read(fd, buffer_.get() + size, capacity_ - size - 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return false;
        }
        size += size_t(got);
        size_ = qsizetype(size);
        if (size + 1 < capacity_ || got == 0 || (expected > 0 && size >= expected))
            break;
        if (!statted) {
            struct stat info {};
            if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
                ::close(fd);
                return false;
            }
            statted = true;
            expected = size_t(info.st_size);
            if (expected > 0 && size >= expected)
                break;
        }
        if (!Reserve(std::max(capacity_ * 2, expected + 1))) {
            ::close(fd);
            return false;
        }
    }
    ::close(fd);
    return true;
}

// Adds a listed entry to entries unless it is "." or "..", a link to a
// folder or a special file; a link to a file counts as a file.
void AddEntry(const TFolderRef& folder, const char* name, unsigned char type, std::vector<TEntry>& entries)
{
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
        return;
    if (type == DT_UNKNOWN || type == DT_LNK) {
        struct stat info {};
        if (::fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            return;
        if (S_ISLNK(info.st_mode)) {
            // A link to a file is read; one to a folder is left alone.
            if (::fstatat(folder, name, &info, 0) != 0 || !S_ISREG(info.st_mode))
                return;
            type = DT_REG;
        } else {
            type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISREG(info.st_mode) ? DT_REG : DT_UNKNOWN;
        }
    }
    if (type == DT_DIR || type == DT_REG)
        entries.push_back({QByteArray(name), type == DT_DIR});
}

// The entries of a folder other than "." and ".."; links to folders and
// special files are left out. Empty when the folder cannot be listed.
std::vector<TEntry> ListFolder(const TFolderRef& folder)
{
    std::vector<TEntry> entries;
#if defined(Q_OS_LINUX)
    // Straight from the folder's own descriptor: the walk lists thousands
    // of folders, and a directory stream would cost a copy of the
    // descriptor and three more calls into the system for each.
    alignas(dirent64) char buffer[32 * 1024];
    for (;;) {
        const ssize_t got = ::getdents64(folder, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
            AddEntry(folder, entry->d_name, entry->d_type, entries);
            at += entry->d_reclen;
        }
    }
#else
    const int listing = ::dup(folder);
    if (listing < 0)
        return entries;
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return entries;
    }
    while (const dirent* entry = ::readdir(dir))
        AddEntry(folder, entry->d_name, entry->d_type, entries);
    ::closedir(dir);
#endif
    std::sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) { return a.Name < b.Name; });
    return entries;
}

#else

TFolderRef OpenFolder(const QByteArray& path) { return path; }

TFolderRef OpenSubfolder(const TFolderRef& parent, const QByteArray& name) { return parent + name + '/'; }

void CloseFolder(const TFolderRef&) {}

bool TFileReader::Read(const TFolderRef& folder, const QByteArray& name)
{
    QFile file(QFile::decodeName(folder + name));
    size_ = 0;
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (!Reserve(size_t(bytes.size()) + 1))
        return false;
    std::memcpy(buffer_.get(), bytes.constData(), size_t(bytes.size()));
    size_ = bytes.size();
    return true;
}

std::vector<TEntry> ListFolder(const TFolderRef& folder)
{
    std::vector<TEntry> entries;
    const QDir dir(QFile::decodeName(folder));
    const QFileInfoList infos = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                  | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& info : infos) {
        if (info.isSymLink() && info.isDir())
            continue;
        if (info.isDir() || info.isFile())
            entries.push_back({QFile::encodeName(info.fileName()), info.isDir()});
    }
    return entries;
}

#endif

// An open folder shared by the walk and the files of it still being read.
class TFolder {
public:
    explicit TFolder(TFolderRef ref) : ref_(std::move(ref)) {}
    ~TFolder() { CloseFolder(ref_); }
    TFolder(const TFolder&) = delete;
    TFolder& operator=(const TFolder&) = delete;
    const TFolderRef& Ref() const { return ref_; }

private:
    TFolderRef ref_;
};
using TFolderPtr = std::shared_ptr<const TFolder>;

// Reads and matches files; one for each thread that reads.
class TFileSearcher {
public:
    explicit TFileSearcher(const TFindPattern& pattern) : matcher_(pattern) {}

    // Calls onHit(line, row text) for every hit of the file, in order;
    // returns the number of hits, or -1 when the file cannot be read.
    qint64 Search(const TFolder& where, const QByteArray& entry, const TFileMatcher::THitFn& onHit)
    {
        if (!reader_.Read(where.Ref(), entry))
            return -1;
        return matcher_.Search(reader_.Data(), reader_.Size(), onHit);
    }

private:
    TFileMatcher matcher_;
    TFileReader reader_;
};

// A file to search as the walk finds it, with what searching it gave once
// a reading thread is done with it. The row texts are kept end to end in
// one string: one allocation a file rather than one a row, made on the
// reading thread and freed on the calling one.
struct TFileJob {
    QString Folder; // as rows show it
    QString Name;
    TFolderPtr Where;
    QByteArray Entry;
    struct TRow {
        qint64 Line = 0;
        qsizetype End = 0; // where its text ends in Texts
    };
    std::vector<TRow> Rows;
    QString Texts;
    qint64 Hits = -1;
    bool Done = false;
};

// Walks one folder: the files that match the mask, then the subfolders.
// Each file goes to visit(shown folder, name, folder, entry) in walk order;
// folderDone, when given, hears when a folder's own files have all gone.
class TFolderWalk {
public:
    using TVisit = std::function<void(const QString&, const QString&, const TFolderPtr&, const QByteArray&)>;
    using TFolderDone = std::function<void()>;

    TFolderWalk(const TFindSearchState& state, const std::atomic<bool>& running, TVisit visit,
                TFolderDone folderDone = {})
        : state_(state), running_(running), visit_(std::move(visit)), folderDone_(std::move(folderDone))
    {
    }

    // shownFolder is the folder as rows show it, ending in "/".
    void Walk(const QString& shownFolder, const TFolderPtr& folder)
    {
        const std::vector<TEntry> entries = ListFolder(folder->Ref());
        for (const TEntry& entry : entries) {
            if (!running_.load(std::memory_order_relaxed))
                return;
            if (entry.IsFolder)
                continue;
            const QString name = DecodeFileName(entry.Name);
            if (FileMaskMatches(state_.Mask, name))
                visit_(shownFolder, name, folder, entry.Name);
        }
        if (folderDone_)
            folderDone_();
        if (!state_.IncludeSubfolders)
            return;
        for (const TEntry& entry : entries) {
            if (!running_.load(std::memory_order_relaxed))
                return;
            if (!entry.IsFolder)
                continue;
            TFolderRef subfolder = OpenSubfolder(folder->Ref(), entry.Name);
            if (subfolder == NoFolder)
                continue;
            Walk(shownFolder + DecodeFileName(entry.Name) + Separator,
                 std::make_shared<const TFolder>(std::move(subfolder)));
        }
    }

private:
    const TFindSearchState& state_;
    const std::atomic<bool>& running_;
    TVisit visit_;
    TFolderDone folderDone_;
};

// Hands a searched file's rows and counters to the sink.
void Deliver(TFindSink& sink, TFindCounters& counters, qint64 hits)
{
    if (hits < 0)
        return;
    ++counters.TotalFiles;
    if (hits > 0)
        ++counters.FilesMatching;
    sink.Counted(counters);
}

// One thread: each file is read and matched as the walk reaches it.
void SearchInTurn(const TFindSearchState& state, const std::atomic<bool>& running, TFindSink& sink,
                  TFindCounters& counters, const QString& shown, const TFolderPtr& root)
{
    TFileSearcher searcher(state.Pattern);
    TFolderWalk walk(state, running, [&](const QString& folder, const QString& name, const TFolderPtr& where,
                                         const QByteArray& entry) {
        sink.Searching(folder, name);
        // Shown with escapes where the name needs them (a byte that is not
        // UTF-8, a line break), which following the row undoes.
        QString shown;
        const qint64 hits = searcher.Search(*where, entry, [&](qint64 line, const QString& text) {
            if (shown.isNull())
                shown = ShownFileName(folder + name);
            ++counters.LinesFound;
            sink.Row(shown, line, text);
        });
        Deliver(sink, counters, hits);
    });
    walk.Walk(shown, root);
}

// Several threads read and match the files the walk finds, a bounded number
// ahead of the sink. The calling thread walks, hands each file's rows to the
// sink in walk order, so the rows come out as SearchInTurn gives them, and
// reads files itself rather than wait. A folder's files are handed out
// together, and a thread is woken only when one sleeps: waking a thread for
// every file cost more than reading the file.
class TParallelSearch {
public:
    TParallelSearch(const TFindSearchState& state, const std::atomic<bool>& running, TFindSink& sink,
                    TFindCounters& counters, int threads)
        : state_(state), running_(running), sink_(sink), counters_(counters),
          window_(size_t(threads) * FindFilesAheadPerThread), searcher_(state.Pattern)
    {
        for (int i = 1; i < threads; ++i)
            workers_.emplace_back([this] { Work(); });
    }

    ~TParallelSearch()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            closing_ = true;
        }
        jobReady_.notify_all();
        for (std::thread& worker : workers_)
            worker.join();
    }

    void Run(const QString& shown, const TFolderPtr& root)
    {
        TFolderWalk walk(
            state_, running_,
            [this](const QString& folder, const QString& name, const TFolderPtr& where, const QByteArray& entry) {
                Add(folder, name, where, entry);
            },
            [this] { Publish(); });
        walk.Walk(shown, root);
        Publish();
        while (DeliverOrHelp(true)) {
        }
    }

private:
    void Add(const QString& folder, const QString& name, const TFolderPtr& where, const QByteArray& entry)
    {
        auto job = std::make_unique<TFileJob>();
        job->Folder = folder;
        job->Name = name;
        job->Where = where;
        job->Entry = entry;
        found_.push_back(std::move(job));
        if (found_.size() >= window_)
            Publish();
    }

    // Hands the files found since the last time to the reading threads,
    // then delivers what is done, reading files itself while the window
    // is full.
    void Publish()
    {
        if (!found_.empty()) {
            bool wake = false;
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                for (auto& job : found_)
                    jobs_.push_back(std::move(job));
                wake = idleWorkers_ > 0;
            }
            found_.clear();
            if (wake)
                jobReady_.notify_all();
        }
        for (;;) {
            if (DeliverOrHelp(false))
                continue;
            if (Pending() < window_ || !running_.load(std::memory_order_relaxed))
                return;
            DeliverOrHelp(true);
        }
    }

    size_t Pending()
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        return jobs_.size();
    }

    // Hands the oldest job to the sink when it is done. When it is not and
    // wait is set, reads the next file no thread has taken, or else waits
    // for the oldest. False when nothing was handed over or read (or the
    // search was stopped).
    bool DeliverOrHelp(bool wait)
    {
        std::unique_ptr<TFileJob> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            for (;;) {
                if (jobs_.empty() || !running_.load(std::memory_order_relaxed))
                    return false;
                if (jobs_.front()->Done)
                    break;
                if (!wait)
                    return false;
                if (taken_ < jobs_.size()) {
                    TFileJob& other = *jobs_[taken_++];
                    lock.unlock();
                    SearchJob(searcher_, other);
                    lock.lock();
                    other.Done = true;
                    return true;
                }
                // The user-interface thread clears running without a
                // signal here: look again now and then.
                callerWaiting_ = true;
                jobDone_.wait_for(lock, std::chrono::milliseconds(FindStopPollMilliseconds));
                callerWaiting_ = false;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
            --taken_;
        }
        sink_.Searching(job->Folder, job->Name);
        if (!job->Rows.empty()) {
            const QString shown = ShownFileName(job->Folder + job->Name);
            const QStringView texts(job->Texts);
            qsizetype start = 0;
            for (const TFileJob::TRow& row : job->Rows) {
                ++counters_.LinesFound;
                sink_.Row(shown, row.Line, texts.sliced(start, row.End - start));
                start = row.End;
            }
        }
        Deliver(sink_, counters_, job->Hits);
        return true;
    }

    void SearchJob(TFileSearcher& searcher, TFileJob& job)
    {
        if (running_.load(std::memory_order_relaxed))
            job.Hits = searcher.Search(*job.Where, job.Entry, [&](qint64 line, const QString& text) {
                job.Texts.append(text);
                job.Rows.push_back({line, job.Texts.size()});
            });
        job.Where.reset();
    }

    void Work()
    {
        TFileSearcher searcher(state_.Pattern);
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            if (!closing_ && taken_ >= jobs_.size()) {
                ++idleWorkers_;
                jobReady_.wait(lock, [this] { return closing_ || taken_ < jobs_.size(); });
                --idleWorkers_;
            }
            if (closing_)
                return;
            TFileJob& job = *jobs_[taken_++];
            lock.unlock();
            SearchJob(searcher, job);
            lock.lock();
            job.Done = true;
            if (callerWaiting_)
                jobDone_.notify_one();
        }
    }

    const TFindSearchState& state_;
    const std::atomic<bool>& running_;
    TFindSink& sink_;
    TFindCounters& counters_;
    const size_t window_;
    // The calling thread's own reader.
    TFileSearcher searcher_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable jobReady_;
    std::condition_variable jobDone_;
    // Found by the walk and not yet handed out (the calling thread's own).
    std::vector<std::unique_ptr<TFileJob>> found_;
    // The files handed out and not yet handed to the sink, in walk order;
    // the first taken_ of them are being read or done.
    std::deque<std::unique_ptr<TFileJob>> jobs_;
    size_t taken_ = 0;
    int idleWorkers_ = 0;
    bool callerWaiting_ = false;
    bool closing_ = false;
};

// Glob matching with "*" and "?", ignoring letter case.
bool GlobMatches(QStringView mask, QStringView name)
{
    qsizetype m = 0, n = 0, starMask = -1, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == QLatin1Char('*')) {
            starMask = m++;
            starName = n;
        } else if (m < mask.size()
                   && (mask[m] == QLatin1Char('?') || FoldForFind(mask[m].unicode()) == FoldForFind(name[n].unicode()))) {
            ++m;
            ++n;
        } else if (starMask >= 0) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == QLatin1Char('*'))
        ++m;
    return m == mask.size();
}

} // namespace

QString CompleteFileMask(const QString& maskBox)
{
    const qsizetype slash = maskBox.lastIndexOf(Separator);
    if (maskBox.mid(slash + 1).isEmpty())
        return AddBackslash(maskBox) + QLatin1String(AllFilesMask);
    return maskBox;
}

TFindSearchState FolderSearchState(const QString& text, const QString& completedMaskBox, bool caseSensitive,
                                   bool wholeWords, bool includeSubfolders)
{
    TFindSearchState state;
    state.Pattern.Text = text;
    state.Pattern.IgnoreCase = !caseSensitive;
    state.Pattern.WholeWords = wholeWords;
    state.IncludeSubfolders = includeSubfolders;
    const qsizetype slash = completedMaskBox.lastIndexOf(Separator);
    state.Mask = completedMaskBox.mid(slash + 1);
    const QString folder = slash < 0 ? QString() : completedMaskBox.left(slash + 1);
    state.Folder = AddBackslash(folder.isEmpty() ? QDir::currentPath() : FullPathOf(folder));
    return state;
}

bool FileMaskMatches(const QString& mask, const QString& name)
{
    // "*.*" stands for every file, also those without a dot.
    if (mask.isEmpty() || mask == QLatin1String(AllFilesMask))
        return true;
    return GlobMatches(mask, name);
}

QString FindRowOf(const QString& file, qint64 line, QStringView text)
{
    // Made in one allocation and filled in place: there is a row for every
    // hit.
    char16_t number[32];
    char16_t* const numberEnd = number + std::size(number);
    char16_t* first = numberEnd - 3;
    std::copy_n(u"): ", 3, first);
    for (quint64 n = quint64(std::max<qint64>(line, 0));; n /= 10) {
        *--first = char16_t(u'0' + n % 10);
        if (n < 10)
            break;
    }
    *--first = u'(';
    const qsizetype numberSize = numberEnd - first;
    QString row(file.size() + numberSize + text.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(row.data());
    out = std::copy_n(reinterpret_cast<const char16_t*>(file.constData()), file.size(), out);
    out = std::copy_n(first, numberSize, out);
    std::copy_n(text.utf16(), text.size(), out);
    return row;
}

int FindThreadsToUse()
{
    return std::clamp(int(std::thread::hardware_concurrency()), 1, FindMaxThreads);
}

void SearchFolders(const TFindSearchState& state, const std::atomic<bool>& running, TFindSink& sink,
                   TFindCounters& counters, int threads)
{
    QString real = state.Folder;
    if (!QDir(real).exists())
        real = AddBackslash(ResolvePathIgnoringCase(real));
    TFolderRef ref = OpenFolder(EncodeFileName(real));
    if (ref == NoFolder)
        return;
    const auto root = std::make_shared<const TFolder>(std::move(ref));
    if (threads <= 0)
        threads = FindThreadsToUse();
    if (threads == 1) {
        SearchInTurn(state, running, sink, counters, state.Folder, root);
    } else {
        TParallelSearch search(state, running, sink, counters, threads);
        search.Run(state.Folder, root);
    }
}
