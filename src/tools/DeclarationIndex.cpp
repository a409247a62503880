#include "tools/DeclarationIndex.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/SourceText.h"

namespace {

// Reading and scanning threads of a build: past a few the disk and the
// memory allocator are what they wait for.
constexpr int MaxIndexThreads = 8;

QString Key(const QString& name) { return name.toLower(); }

// Platform folders of the Free Pascal sources: this system's come first
// when a unit exists for several.
int PlatformRank(const QString& path)
{
    if (path.contains(QLatin1String("/linux/")))
        return 0;
    if (path.contains(QLatin1String("/unix/")))
        return 1;
    if (path.contains(QLatin1String("/objpas/")) || path.contains(QLatin1String("/inc/")))
        return 2;
    return 3;
}

} // namespace

bool TDeclarationIndex::IsPascalFile(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("pas") || suffix == QLatin1String("pp") || suffix == QLatin1String("inc")
           || suffix == QLatin1String("lpr") || suffix == QLatin1String("dpr") || suffix == QLatin1String("p");
}

void TDeclarationIndex::Add(TIndexedFilePtr file)
{
    if (!file)
        return;
    if (files_.contains(file->Path)) {
        // Replaced: the lookups are rebuilt without the old entry.
        files_.insert(file->Path, file);
        names_.clear();
        keys_.clear();
        byHash_.clear();
        sorted_ = 0;
        units_.clear();
        byFileName_.clear();
        for (const TIndexedFilePtr& f : std::as_const(files_))
            IndexNames(f.get());
        Seal();
        return;
    }
    files_.insert(file->Path, file);
    IndexNames(file.get());
}

void TDeclarationIndex::IndexNames(const TIndexedFile* file)
{
    const std::vector<TDeclaration>& declarations = file->Source.Declarations;
    const bool hashed = file->NameHashes.size() == declarations.size();
    for (size_t i = 0; i < declarations.size(); ++i) {
        const TDeclaration& d = declarations[i];
        if (hashOnAdd_)
            keys_.push_back(quint64(hashed ? file->NameHashes[i] : NameHash(d.Name)) << 32 | names_.size());
        names_.push_back({file, &d});
    }
    if (!file->Source.ModuleName.isEmpty())
        units_[Key(file->Source.ModuleName)].append(file->Path);
    byFileName_[Key(QFileInfo(file->Path).fileName())].append(file->Path);
}

qsizetype TDeclarationIndex::DeclarationCount() const
{
    qsizetype count = 0;
    for (const TIndexedFilePtr& f : files_)
        count += qsizetype(f->Source.Declarations.size());
    return count;
}

// The hash of a name, the same in any letter case.
quint32 TDeclarationIndex::NameHash(const QString& name)
{
    quint32 hash = 2166136261u;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        // Bit 5 folds ASCII letters; it joins a few other bytes too, which
        // only costs a compare, never a miss.
        const char16_t folded = u < 128 ? char16_t(u | 0x20) : c.toCaseFolded().unicode();
        hash = (hash ^ folded) * 16777619u;
    }
    return hash;
}

void TDeclarationIndex::Seal()
{
    if (sorted_ == names_.size())
        return;
    if (keys_.size() != names_.size()) {
        keys_.resize(names_.size());
        for (size_t i = 0; i < names_.size(); ++i)
            keys_[i] = quint64(NameHash(names_[i].Declaration->Name)) << 32 | i;
    }
    SealKeys(std::exchange(keys_, {}));
}

void TDeclarationIndex::SealKeys(std::vector<quint64> keys)
{
    // Sorted by the hash (the upper half) with two stable radix passes:
    // the positions stay in the order added.
    std::vector<quint64> other(keys.size());
    for (int shift : {32, 48}) {
        std::vector<size_t> starts(65537, 0);
        for (quint64 k : keys)
            ++starts[((k >> shift) & 0xFFFF) + 1];
        for (size_t d = 1; d < starts.size(); ++d)
            starts[d] += starts[d - 1];
        for (quint64 k : keys)
            other[starts[(k >> shift) & 0xFFFF]++] = k;
        keys.swap(other);
    }
    byHash_ = std::move(keys);
    sorted_ = names_.size();
}

QList<TDeclarationRef> TDeclarationIndex::Find(const QString& name) const
{
    QList<TDeclarationRef> found;
    const quint64 hash = NameHash(name);
    auto at = std::lower_bound(byHash_.begin(), byHash_.end(), hash << 32);
    for (; at != byHash_.end() && (*at >> 32) == hash; ++at) {
        const TDeclarationRef& ref = names_[size_t(*at & 0xFFFFFFFF)];
        if (ref.Declaration->Name.compare(name, Qt::CaseInsensitive) == 0)
            found.append(ref);
    }
    for (size_t i = sorted_; i < names_.size(); ++i)
        if (names_[i].Declaration->Name.compare(name, Qt::CaseInsensitive) == 0)
            found.append(names_[i]);
    return found;
}

const TIndexedFile* TDeclarationIndex::UnitFile(const QString& unitName) const
{
    QStringList paths = units_.value(Key(unitName));
    if (paths.isEmpty())
        return nullptr;
    std::stable_sort(paths.begin(), paths.end(),
                     [](const QString& a, const QString& b) { return PlatformRank(a) < PlatformRank(b); });
    return files_.value(paths.first()).get();
}

QList<TFamilyFile> TDeclarationIndex::Family(const TIndexedFile* file) const
{
    QList<TFamilyFile> family;
    if (!file)
        return family;
    QSet<const TIndexedFile*> seen{file};
    family.append({file, true});
    // Breadth first over the includes; each file once, so files that
    // include each other end.
    for (qsizetype i = 0; i < family.size(); ++i) {
        const TIndexedFile* f = family.at(i).File;
        const bool isInterface = family.at(i).Interface;
        const QString folder = QFileInfo(f->Path).path();
        for (qsizetype n = 0; n < f->Source.Includes.size(); ++n) {
            const QString& include = f->Source.Includes.at(n);
            QString name = include;
            if (QFileInfo(name).suffix().isEmpty())
                name += QLatin1String(".inc");
            const TIndexedFile* found = files_.value(folder + QLatin1Char('/') + name).get();
            if (!found) {
                QStringList paths = byFileName_.value(Key(QFileInfo(name).fileName()));
                std::stable_sort(paths.begin(), paths.end(),
                                 [](const QString& a, const QString& b) { return PlatformRank(a) < PlatformRank(b); });
                if (!paths.isEmpty())
                    found = files_.value(paths.first()).get();
            }
            if (found && !seen.contains(found)) {
                seen.insert(found);
                family.append({found, isInterface && n < f->Source.InterfaceIncludes});
            }
        }
    }
    return family;
}

// --- Building ---

TIndexedFilePtr IndexFile(const QString& path)
{
    const QFileInfo info(path);
    return IndexFile(path, info.size(), info.lastModified().toMSecsSinceEpoch());
}

TIndexedFilePtr IndexFile(const QString& path, qint64 size, qint64 modified)
{
    // Through the program's one reading function: a pipe or device named
    // like a source would otherwise block the indexing thread for ever.
    QByteArray bytes;
    if (!ReadWholeFile(path, &bytes, nullptr, TDeclarationIndex::MaxFileSize))
        return nullptr;
    auto entry = std::make_shared<TIndexedFile>();
    entry->Path = path;
    entry->Size = size;
    entry->Modified = modified;
    entry->Source = ScanPascalSource(bytes);
    entry->NameHashes.reserve(entry->Source.Declarations.size());
    for (const TDeclaration& d : entry->Source.Declarations)
        entry->NameHashes.push_back(TDeclarationIndex::NameHash(d.Name));
    return entry;
}

namespace {

// Calls visit(path, size, modified) for each Pascal file of the roots,
// once each, while it returns true; false when stopped (by stop or visit).
template <typename TVisit>
bool ForEachPascalFile(const QList<TIndexRoot>& roots, const std::atomic<bool>& stop, TVisit visit)
{
    QSet<QString> done;
    for (const TIndexRoot& root : roots) {
        if (root.Folder.isEmpty())
            continue;
        QDirIterator it(root.Folder, QDir::Files | QDir::Readable | QDir::NoDotAndDotDot,
                        root.Recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
        while (it.hasNext()) {
            if (stop.load(std::memory_order_relaxed))
                return false;
            const QString path = it.next();
            if (!TDeclarationIndex::IsPascalFile(path) || done.contains(path))
                continue;
            done.insert(path);
            const QFileInfo info = it.fileInfo();
            if (!visit(path, info.size(), info.lastModified().toMSecsSinceEpoch()))
                return false;
        }
    }
    return true;
}

// known's entry for the file when its size and date still agree, else null.
TIndexedFilePtr UnchangedEntry(const TDeclarationIndex& known, const QString& path, qint64 size, qint64 modified)
{
    TIndexedFilePtr old = known.File(path);
    return old && old->Size == size && old->Modified == modified ? old : nullptr;
}

} // namespace

TDeclarationIndex BuildDeclarationIndex(const QList<TIndexRoot>& roots, const TDeclarationIndex& known,
                                        const std::atomic<bool>& stop, int threads)
{
    // The calling thread walks the folders in their order while the other
    // threads read and scan the files that changed, each into its own slot;
    // once the walk is done it scans too. The files are added in the walk's
    // order, so the index does not depend on which thread finished first.
    struct TSlot {
        QString Path;
        qint64 Size = 0;
        qint64 Modified = 0;
        TIndexedFilePtr File;
    };
    std::deque<TSlot> files; // grows at its end without moving the slots taken
    std::mutex mutex;
    std::condition_variable added;
    bool walked = false;
    size_t next = 0;
    const auto scan = [&] {
        for (;;) {
            TSlot* slot = nullptr;
            {
                std::unique_lock lock(mutex);
                added.wait(lock, [&] { return next < files.size() || walked; });
                if (next == files.size())
                    return;
                slot = &files[next++];
            }
            if (stop.load(std::memory_order_relaxed))
                return;
            if (!slot->File)
                slot->File = IndexFile(slot->Path, slot->Size, slot->Modified);
        }
    };
    const int count = threads > 0 ? threads : std::clamp(QThread::idealThreadCount(), 1, MaxIndexThreads);
    std::vector<std::thread> helpers;
    for (int t = 1; t < count; ++t)
        helpers.emplace_back(scan);
    ForEachPascalFile(roots, stop, [&](const QString& path, qint64 size, qint64 modified) {
        TIndexedFilePtr old = UnchangedEntry(known, path, size, modified);
        {
            const std::lock_guard lock(mutex);
            files.push_back({path, size, modified, std::move(old)});
        }
        added.notify_one();
        return true;
    });
    {
        const std::lock_guard lock(mutex);
        walked = true;
    }
    added.notify_all();
    scan();
    for (std::thread& helper : helpers)
        helper.join();

    TDeclarationIndex index;
    for (TSlot& slot : files)
        index.Add(std::move(slot.File));
    index.Seal();
    return index;
}

bool DeclarationIndexIsCurrent(const QList<TIndexRoot>& roots, const TDeclarationIndex& known,
                               const std::atomic<bool>& stop)
{
    qsizetype seen = 0;
    const bool all = ForEachPascalFile(roots, stop, [&](const QString& path, qint64 size, qint64 modified) {
        if (!UnchangedEntry(known, path, size, modified))
            return false;
        ++seen;
        return true;
    });
    return all && seen == known.FileCount();
}
