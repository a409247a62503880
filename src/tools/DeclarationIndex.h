#pragma once
// The declaration index: the declarations of every Pascal file in a set of
// folders (the primary file's folder, the unit search paths, the Free
// Pascal sources), looked up by name and by unit. Each file's entry is kept
// with the file's size and date, so building the index again rescans only
// the files that changed; the whole index is kept in a cache file between
// runs. Building runs on a worker thread (see CodeInsight); the index
// itself is a value that is handed over when done.

#include <QHash>
#include <QList>
#include <QString>

#include <atomic>
#include <memory>
#include <vector>

#include "editor/PascalScanner.h"

struct TIndexedFile {
    QString Path;
    qint64 Size = 0;
    qint64 Modified = 0; // milliseconds since the epoch
    TSourceDeclarations Source;
    // The lookup hashes of the declarations' names, in their order: made
    // on the thread that scanned the file, while the names are fresh in
    // its cache (empty where the file came from elsewhere).
    std::vector<quint32> NameHashes;
};
using TIndexedFilePtr = std::shared_ptr<const TIndexedFile>;

// A file of a unit's family, and whether what it declares may be public
// (an include of the implementation part declares nothing public).
struct TFamilyFile {
    const TIndexedFile* File = nullptr;
    bool Interface = true;
};

struct TDeclarationRef {
    const TIndexedFile* File = nullptr;
    const TDeclaration* Declaration = nullptr;
};

// A folder to index, with or without its subfolders.
struct TIndexRoot {
    QString Folder;
    bool Recursive = false;
    bool operator==(const TIndexRoot&) const = default;
};

class TDeclarationIndex {
public:
    // The file extensions indexed.
    static bool IsPascalFile(const QString& path);
    // Larger files are left out of the index (they are not sources).
    static constexpr qint64 MaxFileSize = 32 * 1024 * 1024;

    void Add(TIndexedFilePtr file);
    // Makes the names added since the last call quick to find (done by
    // BuildDeclarationIndex and Load).
    void Seal();
    TIndexedFilePtr File(const QString& path) const { return files_.value(path); }
    qsizetype FileCount() const { return files_.size(); }
    qsizetype DeclarationCount() const;
    const QHash<QString, TIndexedFilePtr>& Files() const { return files_; }

    // The declarations of a name, any letter case.
    QList<TDeclarationRef> Find(const QString& name) const;
    // The file of a unit by its name, any letter case; of several, the one
    // of this system's platform folders first. Null when none.
    const TIndexedFile* UnitFile(const QString& unitName) const;
    // A unit's file and the files it includes, and theirs (an include is
    // looked for beside the file first, then anywhere in the index).
    QList<TFamilyFile> Family(const TIndexedFile* file) const;

    // The cache file (see DeclarationCache.cpp): false (and why) when it
    // cannot be written; a cache that cannot be read, is damaged or of
    // another format reads as empty, and error says why.
    bool Save(const QString& path, QString* error) const;
    static TDeclarationIndex Load(const QString& path, QString* error = nullptr);
    // The same from the cache file's bytes (path only names it in error).
    static TDeclarationIndex FromCache(const QByteArray& bytes, const QString& path, QString* error = nullptr);

    // The hash of a name for the lookup, the same in any letter case.
    static quint32 NameHash(const QString& name);

private:
    // Seal with the keys (hash << 32 | position) of every name made.
    void SealKeys(std::vector<quint64> keys);
    void IndexNames(const TIndexedFile* file);
    QHash<QString, TIndexedFilePtr> files_;
    // The declarations by name, any case: every declaration in the order
    // added, and (hash of the name << 32 | position) sorted for the first
    // sorted_ of them; two arrays for a million names, not a million lists.
    // Those added after the last Seal are searched one by one.
    std::vector<TDeclarationRef> names_;
    std::vector<quint64> byHash_;
    size_t sorted_ = 0;
    // The keys of the names added since the last Seal, when made as they
    // were added (the cache reader makes its own).
    std::vector<quint64> keys_;
    bool hashOnAdd_ = true;
    QHash<QString, QStringList> units_;              // lower-case unit name: paths
    QHash<QString, QStringList> byFileName_;         // lower-case file name: paths
};

// Indexes the Pascal files of the roots. An entry of known whose size and
// date agree with the file is taken over without reading the file. Folders
// that cannot be read are passed over; links to folders are not followed
// (no loops). Stops early, with what it has, when stop turns true. The
// files are read and scanned on threads threads (0: one per core, at most
// 8); the index is the same whatever their number.
TDeclarationIndex BuildDeclarationIndex(const QList<TIndexRoot>& roots, const TDeclarationIndex& known,
                                        const std::atomic<bool>& stop, int threads = 0);

// Whether known has every Pascal file of the roots, each of the same size
// and date, and no other: building it again would give the same index.
// Only the folders are read (stopped early: false).
bool DeclarationIndexIsCurrent(const QList<TIndexRoot>& roots, const TDeclarationIndex& known,
                               const std::atomic<bool>& stop);

// Reads one file into an entry; null when it cannot be read or is too large.
// The size and date known for the file are read before the file itself:
// if it changes meanwhile, its entry is out of date and read again next
// time (never the other way round).
TIndexedFilePtr IndexFile(const QString& path);
TIndexedFilePtr IndexFile(const QString& path, qint64 size, qint64 modified);
