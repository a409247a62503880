#include "tools/FindFlsSearch.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include <QDir>
#include <QFile>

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
    std::unique_ptr<char[]> buffer_;
    size_t capacity_ = 0;
    qsizetype size_ = 0;
};

bool TFileReader::Reserve(size_t capacity)
{
    if (capacity <= capacity_)
        return true;
    std::unique_ptr<char[]> bigger(new (std::nothrow) char[capacity]);
    if (!bigger)
        return false;
    if (size_ > 0)
        std::memcpy(bigger.get(), buffer_.get(), size_t(size_));
    buffer_ = std::move(bigger);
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
    struct stat info {};
    size_ = 0;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || !Reserve(size_t(info.st_size) + 1)) {
        ::close(fd);
        return false;
    }
    // The file is read as long as its size said when it was opened; a size
    // of 0 (as some virtual files give) reads to the end.
    const size_t expected = size_t(info.st_size);
    size_t size = 0;
    for (;;) {
        if (size == capacity_ && !Reserve(capacity_ * 2)) {
            ::close(fd);
            return false;
        }
        const ssize_t got = ::read(fd, buffer_.get() + size, capacity_ - size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return false;
        }
        size += size_t(got);
        size_ = qsizetype(size);
        if (got == 0 || (expected > 0 && size >= expected))
            break;
    }
    ::close(fd);
    return true;
}

// The entries of a folder other than "." and ".."; links to folders and
// special files are left out. Empty when the folder cannot be listed.
std::vector<TEntry> ListFolder(const TFolderRef& folder)
{
    std::vector<TEntry> entries;
    const int listing = ::dup(folder);
    if (listing < 0)
        return entries;
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return entries;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN || type == DT_LNK) {
            struct stat info {};
            if (::fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            if (S_ISLNK(info.st_mode)) {
                // A link to a file is read; one to a folder is left alone.
                if (::fstatat(folder, name, &info, 0) != 0 || !S_ISREG(info.st_mode))
                    continue;
                type = DT_REG;
            } else {
                type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISREG(info.st_mode) ? DT_REG : DT_UNKNOWN;
            }
        }
        if (type == DT_DIR || type == DT_REG)
            entries.push_back({QByteArray(name), type == DT_DIR});
    }
    ::closedir(dir);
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

// Walks one folder: the files that match the mask, then the subfolders.
class TFolderWalk {
public:
    TFolderWalk(const TFindSearchState& state, const std::atomic<bool>& running, TFindSink& sink,
                TFindCounters& counters)
        : state_(state), running_(running), sink_(sink), counters_(counters), matcher_(state.Pattern)
    {
    }

    // shownFolder is the folder as rows show it, ending in "/".
    void Walk(const QString& shownFolder, const TFolderRef& folder)
    {
        const std::vector<TEntry> entries = ListFolder(folder);
        for (const TEntry& entry : entries) {
            if (!running_.load(std::memory_order_relaxed))
                return;
            if (entry.IsFolder)
                continue;
            const QString name = QFile::decodeName(entry.Name);
            if (FileMaskMatches(state_.Mask, name))
                SearchFile(shownFolder, name, folder, entry.Name);
        }
        if (!state_.IncludeSubfolders)
            return;
        for (const TEntry& entry : entries) {
            if (!running_.load(std::memory_order_relaxed))
                return;
            if (!entry.IsFolder)
                continue;
            const TFolderRef subfolder = OpenSubfolder(folder, entry.Name);
            if (subfolder == NoFolder)
                continue;
            Walk(shownFolder + QFile::decodeName(entry.Name) + Separator, subfolder);
            CloseFolder(subfolder);
        }
    }

private:
    void SearchFile(const QString& folder, const QString& name, const TFolderRef& where, const QByteArray& entry)
    {
        sink_.Searching(folder, name);
        if (!reader_.Read(where, entry))
            return;
        const QString file = folder + name;
        const qint64 hits = matcher_.Search(reader_.Data(), reader_.Size(), [&](qint64 line, const QString& text) {
            ++counters_.LinesFound;
            sink_.Row(FindRowOf(file, line, text));
        });
        ++counters_.TotalFiles;
        if (hits > 0)
            ++counters_.FilesMatching;
        sink_.Counted(counters_);
    }

    const TFindSearchState& state_;
    const std::atomic<bool>& running_;
    TFindSink& sink_;
    TFindCounters& counters_;
    TFileMatcher matcher_;
    TFileReader reader_;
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

QString FindRowOf(const QString& file, qint64 line, const QString& text)
{
    return file + QLatin1Char('(') + QString::number(line) + QLatin1String("): ") + text;
}

void SearchFolders(const TFindSearchState& state, const std::atomic<bool>& running, TFindSink& sink,
                   TFindCounters& counters)
{
    TFolderWalk walk(state, running, sink, counters);
    QString real = state.Folder;
    if (!QDir(real).exists())
        real = AddBackslash(ResolvePathIgnoringCase(real));
    const TFolderRef folder = OpenFolder(QFile::encodeName(real));
    if (folder == NoFolder)
        return;
    walk.Walk(state.Folder, folder);
    CloseFolder(folder);
}
