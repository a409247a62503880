// The declaration index's cache file. It is read whole with one read and
// taken apart in place, so that the index of the Free Pascal sources (a
// million declarations) is back in a fraction of a second:
//
//   header      magic, version and the counts below
//   string ends one 32-bit end offset per string into the text that follows
//               (string 0 is always the empty one)
//   text        every distinct name, owner, header, path, unit and include,
//               UTF-8, once
//   files       one fixed record per file: its path, size and date, unit
//               name, where its uses and includes are in the lists and where
//               its declarations are in the declaration records
//   lists       string numbers: each file's uses, then its includes
//   records     one fixed record per declaration (strings by number)
//
// The numbers are this machine's (the cache never leaves it). Everything is
// checked before it is used: a cache that is cut short, points outside
// itself or names a file twice is damaged and reads as empty.

#include "tools/DeclarationIndex.h"

#include <QHash>
#include <QSaveFile>
#include <QSet>

#include <cstring>

#include "platform/SourceText.h"

namespace {

// Changes whenever the records or the scanner's reading change.
constexpr quint32 CacheMagic = 0x4F524449; // "ORDI"
constexpr quint32 CacheVersion = 4;
// Far above any real index; a larger file is not read into memory.
constexpr qint64 MaxCacheSize = qint64(2) * 1024 * 1024 * 1024 - 1;

struct THeader {
    quint32 Magic;
    quint32 Version;
    quint32 Strings;
    quint32 Files;
    quint32 ListItems;
    quint32 Declarations;
    quint64 TextBytes;
};

struct TFileRecord {
    qint64 Size;
    qint64 Modified;
    quint32 Path;
    quint32 Module;
    quint32 FirstListItem;
    quint32 Uses;
    quint32 Includes;
    qint32 InterfaceIncludes;
    quint32 FirstDeclaration;
    quint32 Declarations;
};

struct TDeclarationRecord {
    quint32 Name;
    quint32 Owner;
    quint32 Signature;
    quint32 TypeName;
    qint32 Line;
    qint32 Column;
    qint32 ScopeFirst;
    qint32 ScopeLast;
    quint8 Kind;
    quint8 Public;
    quint8 Reserved[2];
};

static_assert(sizeof(THeader) == 32 && sizeof(TFileRecord) == 48 && sizeof(TDeclarationRecord) == 36);

// Each distinct string once, numbered in the order first met.
class TStringTable {
public:
    TStringTable() { Id(QString()); }

    quint32 Id(const QString& text)
    {
        const auto found = ids_.constFind(text);
        if (found != ids_.cend())
            return *found;
        const quint32 id = quint32(ends_.size());
        ids_.insert(text, id);
        text_ += text.toUtf8();
        ends_.push_back(quint32(text_.size()));
        return id;
    }

    const std::vector<quint32>& Ends() const { return ends_; }
    const QByteArray& Text() const { return text_; }

private:
    QHash<QString, quint32> ids_;
    std::vector<quint32> ends_;
    QByteArray text_;
};

template <typename T>
void Append(QByteArray& out, const T* items, size_t count)
{
    out.append(reinterpret_cast<const char*>(items), qsizetype(sizeof(T) * count));
}

// Reads the parts of the cache in turn, each only if the bytes hold it.
class TCacheReader {
public:
    explicit TCacheReader(const QByteArray& bytes) : bytes_(bytes) {}

    // The place of count items of T, or null when the file is too short.
    template <typename T>
    const char* Take(quint64 count)
    {
        const quint64 size = count * sizeof(T);
        if (count > quint64(bytes_.size()) || size > quint64(bytes_.size()) - at_)
            return nullptr;
        const char* p = bytes_.constData() + at_;
        at_ += size;
        return p;
    }
    template <typename T>
    static T Item(const char* p, size_t i)
    {
        T item;
        std::memcpy(&item, p + i * sizeof(T), sizeof(T));
        return item;
    }
    bool AtEnd() const { return at_ == quint64(bytes_.size()); }

private:
    const QByteArray& bytes_;
    quint64 at_ = 0;
};

} // namespace

bool TDeclarationIndex::Save(const QString& path, QString* error) const
{
    QStringList paths = files_.keys();
    paths.sort(); // the same index, the same file
    TStringTable strings;
    std::vector<TFileRecord> files;
    std::vector<quint32> lists;
    std::vector<TDeclarationRecord> records;
    files.reserve(size_t(paths.size()));
    for (const QString& p : std::as_const(paths)) {
        const TIndexedFile& f = *files_.value(p);
        TFileRecord file{};
        file.Size = f.Size;
        file.Modified = f.Modified;
        file.Path = strings.Id(f.Path);
        file.Module = strings.Id(f.Source.ModuleName);
        file.FirstListItem = quint32(lists.size());
        file.Uses = quint32(f.Source.Uses.size());
        file.Includes = quint32(f.Source.Includes.size());
        file.InterfaceIncludes = f.Source.InterfaceIncludes;
        for (const QString& u : f.Source.Uses)
            lists.push_back(strings.Id(u));
        for (const QString& i : f.Source.Includes)
            lists.push_back(strings.Id(i));
        file.FirstDeclaration = quint32(records.size());
        file.Declarations = quint32(f.Source.Declarations.size());
        for (const TDeclaration& d : f.Source.Declarations) {
            TDeclarationRecord r{};
            r.Name = strings.Id(d.Name);
            r.Owner = strings.Id(d.Owner);
            r.Signature = strings.Id(d.Signature);
            r.TypeName = strings.Id(d.TypeName);
            r.Line = d.Line;
            r.Column = d.Column;
            r.ScopeFirst = d.ScopeFirst;
            r.ScopeLast = d.ScopeLast;
            r.Kind = quint8(d.Kind);
            r.Public = d.Public ? 1 : 0;
            records.push_back(r);
        }
        files.push_back(file);
    }
    const THeader header{CacheMagic,           CacheVersion,          quint32(strings.Ends().size()),
                         quint32(files.size()), quint32(lists.size()), quint32(records.size()),
                         quint64(strings.Text().size())};
    QByteArray out;
    out.reserve(qsizetype(sizeof header + strings.Ends().size() * 4 + size_t(strings.Text().size())
                          + files.size() * sizeof(TFileRecord) + lists.size() * 4
                          + records.size() * sizeof(TDeclarationRecord)));
    Append(out, &header, 1);
    Append(out, strings.Ends().data(), strings.Ends().size());
    out += strings.Text();
    Append(out, files.data(), files.size());
    Append(out, lists.data(), lists.size());
    Append(out, records.data(), records.size());

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

TDeclarationIndex TDeclarationIndex::Load(const QString& path, QString* error)
{
    QByteArray bytes;
    if (!ReadWholeFile(path, &bytes, error, MaxCacheSize))
        return {};
    return FromCache(bytes, path, error);
}

TDeclarationIndex TDeclarationIndex::FromCache(const QByteArray& bytes, const QString& path, QString* error)
{
    auto damaged = [&] {
        if (error)
            *error = QStringLiteral("The declaration cache %1 is damaged.").arg(path);
        return TDeclarationIndex();
    };
    TCacheReader in(bytes);
    const char* headerAt = in.Take<THeader>(1);
    if (!headerAt)
        return damaged();
    const THeader header = TCacheReader::Item<THeader>(headerAt, 0);
    if (header.Magic != CacheMagic || header.Version != CacheVersion) {
        if (error)
            *error = QStringLiteral("The declaration cache %1 is of another version; it is made again.").arg(path);
        return {};
    }
    const char* endsAt = in.Take<quint32>(header.Strings);
    const char* text = endsAt ? in.Take<char>(header.TextBytes) : nullptr;
    const char* filesAt = text ? in.Take<TFileRecord>(header.Files) : nullptr;
    const char* listsAt = filesAt ? in.Take<quint32>(header.ListItems) : nullptr;
    const char* recordsAt = listsAt ? in.Take<TDeclarationRecord>(header.Declarations) : nullptr;
    if (!recordsAt || !in.AtEnd() || header.Strings == 0)
        return damaged();

    // Every string once; the records share them.
    std::vector<QString> strings(header.Strings);
    quint32 start = 0;
    for (quint32 i = 0; i < header.Strings; ++i) {
        const quint32 end = TCacheReader::Item<quint32>(endsAt, i);
        if (end < start || end > header.TextBytes)
            return damaged();
        strings[i] = QString::fromUtf8(text + start, qsizetype(end - start));
        start = end;
    }
    auto string = [&](quint32 id, bool* ok) -> const QString& {
        if (id >= header.Strings) {
            *ok = false;
            return strings[0];
        }
        return strings[id];
    };

    // The names' hashes, each string's once: most names are declared
    // many times over.
    std::vector<quint32> hashes(header.Strings);
    std::vector<bool> hashed(header.Strings);
    std::vector<quint64> keys;
    keys.reserve(header.Declarations);

    TDeclarationIndex index;
    index.hashOnAdd_ = false;
    QSet<QString> paths;
    for (quint32 n = 0; n < header.Files; ++n) {
        const TFileRecord r = TCacheReader::Item<TFileRecord>(filesAt, n);
        bool ok = true;
        auto f = std::make_shared<TIndexedFile>();
        f->Path = string(r.Path, &ok);
        f->Size = r.Size;
        f->Modified = r.Modified;
        f->Source.ModuleName = string(r.Module, &ok);
        if (quint64(r.FirstListItem) + r.Uses + r.Includes > header.ListItems
            || quint64(r.FirstDeclaration) + r.Declarations > header.Declarations || r.InterfaceIncludes < 0
            || quint32(r.InterfaceIncludes) > r.Includes || f->Path.isEmpty() || paths.contains(f->Path))
            return damaged();
        paths.insert(f->Path);
        for (quint32 i = 0; i < r.Uses + r.Includes; ++i) {
            const QString& item = string(TCacheReader::Item<quint32>(listsAt, r.FirstListItem + i), &ok);
            (i < r.Uses ? f->Source.Uses : f->Source.Includes).append(item);
        }
        f->Source.InterfaceIncludes = r.InterfaceIncludes;
        f->Source.Declarations.resize(r.Declarations);
        for (quint32 i = 0; i < r.Declarations; ++i) {
            const TDeclarationRecord dr = TCacheReader::Item<TDeclarationRecord>(recordsAt, r.FirstDeclaration + i);
            TDeclaration& d = f->Source.Declarations[i];
            d.Name = string(dr.Name, &ok);
            if (dr.Owner) // most have none
                d.Owner = string(dr.Owner, &ok);
            if (dr.Signature)
                d.Signature = string(dr.Signature, &ok);
            if (dr.TypeName)
                d.TypeName = string(dr.TypeName, &ok);
            if (dr.Name < header.Strings) {
                if (!hashed[dr.Name]) {
                    hashes[dr.Name] = NameHash(d.Name);
                    hashed[dr.Name] = true;
                }
                keys.push_back(quint64(hashes[dr.Name]) << 32 | keys.size());
            }
            d.Line = dr.Line;
            d.Column = dr.Column;
            d.ScopeFirst = dr.ScopeFirst;
            d.ScopeLast = dr.ScopeLast;
            d.Kind = TDeclarationKind(dr.Kind);
            d.Public = dr.Public != 0;
            if (dr.Kind > quint8(TDeclarationKind::Label) || dr.Public > 1 || d.Name.isEmpty() || d.Line < 0
                || d.Column < 0 || d.ScopeFirst < -1 || d.ScopeFirst > d.ScopeLast)
                ok = false;
        }
        if (!ok)
            return damaged();
        index.Add(std::move(f));
    }
    // Add lists the names in the order read, the order of the keys.
    index.SealKeys(std::move(keys));
    index.hashOnAdd_ = true;
    return index;
}
