#include "platform/PathHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/FileNames.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

constexpr QChar Separator = u'/';
constexpr QChar ListSeparator = u';';
constexpr QChar ExtensionDot = u'.';

const QString SysMacro = QStringLiteral("sys:");
const QString SrcMacro = QStringLiteral("src:");

// The range the DOS date can hold: seven bits of years from 1980.
constexpr int DosEpochYear = 1980;
constexpr int DosLastYear = DosEpochYear + 127;

// Blanks and control characters, as a Pascal Trim sees them.
bool IsTrimmable(QChar c) { return c.unicode() <= u' '; }

QString TrimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && IsTrimmable(text.at(first)))
        ++first;
    while (last > first && IsTrimmable(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}

QChar AsciiUpper(QChar c)
{
    return (c >= u'a' && c <= u'z') ? QChar(c.unicode() - (u'a' - u'A')) : c;
}

qsizetype FileNameStart(const QString& path)
{
    return path.lastIndexOf(Separator) + 1;
}

} // namespace

QString ShortPathOf(const QString& path)
{
    qsizetype end = path.size();
    while (end > 0 && path.at(end - 1) == u' ')
        --end;
    return path.left(end);
}

quint32 DosDateTimeOf(const QDateTime& localTime)
{
    if (!localTime.isValid())
        return 0;
    const QDateTime local = localTime.toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
    const quint32 year = static_cast<quint32>(qBound(DosEpochYear, date.year(), DosLastYear) - DosEpochYear);
    const quint32 dosDate = (year << 9) | (static_cast<quint32>(date.month()) << 5) | static_cast<quint32>(date.day());
    const quint32 dosTime = (static_cast<quint32>(time.hour()) << 11) | (static_cast<quint32>(time.minute()) << 5)
                            | static_cast<quint32>(time.second() / 2);
    return (dosDate << 16) | dosTime;
}

bool IsReadOnlyFile(const QString& path)
{
    const TFileStatus status = StatFile(path);
    if (!status.Exists)
        return false;
    constexpr uint AnyWrite = 0222;
#ifdef Q_OS_UNIX
    const bool writable = ::access(EncodeFileName(path).constData(), W_OK) == 0;
#else
    const bool writable = QFileInfo(path).isWritable();
#endif
    return !writable || !(status.Permissions & AnyWrite);
}

quint32 FileDateOf(const QString& path)
{
    if (path.isEmpty())
        return 0;
    // Opening for writing must neither create a missing file nor clobber a
    // folder or a device, so only existing regular files get that far.
    if (!StatFile(path).IsRegular || IsReadOnlyFile(path))
        return 0;
#ifdef Q_OS_UNIX
    const int fd = ::open(EncodeFileName(path).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return 0;
    struct stat status {};
    const bool known = ::fstat(fd, &status) == 0;
    ::close(fd);
    if (!known)
        return 0;
    return DosDateTimeOf(QDateTime::fromSecsSinceEpoch(status.st_mtim.tv_sec)
                             .addMSecs(status.st_mtim.tv_nsec / 1000000));
#else
    const QFileInfo info(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return 0;
    file.close();
    return DosDateTimeOf(info.lastModified());
#endif
}

QString AddBackslash(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(Separator))
        return folder;
    return folder + Separator;
}

bool ExtensionInList(const QString& extension, const QString& list)
{
    // A file without an extension is never one of the listed kinds, even
    // when the list has an empty or blank item.
    const QString ext = TrimBlanks(extension).toLower();
    if (ext.isEmpty())
        return false;
    const QString items = TrimBlanks(list).toLower();
    // Blanks inside the list belong to the items: "pas; inc" lists " inc".
    for (const QStringView item : QStringView(items).split(ListSeparator)) {
        if (item == ext)
            return true;
    }
    return false;
}

QString ExtensionOf(const QString& path)
{
    const QString name = FileNamePart(path);
    const qsizetype dot = name.lastIndexOf(ExtensionDot);
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString FileNamePart(const QString& path)
{
    return path.mid(FileNameStart(path));
}

QString FolderPart(const QString& path)
{
    return path.left(FileNameStart(path));
}

QString FullPathOf(const QString& path)
{
    if (path.isEmpty())
        return QString();
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

QString DerivedFileName(const QString& path, const QString& suffix)
{
    const QString name = FileNamePart(path);
    const qsizetype dot = name.indexOf(ExtensionDot);
    return FolderPart(path) + (dot < 0 ? name : name.left(dot)) + suffix;
}

QString ExpandPathMacros(const QString& entry, const QString& sysFolder, const QString& srcFolder)
{
    // Lists written for DOS use "\"; the letter case is kept because names
    // are case-sensitive here.
    QString result = entry;
    result.replace(u'\\', Separator);
    result.replace(SysMacro, sysFolder, Qt::CaseInsensitive);
    result.replace(SrcMacro, srcFolder, Qt::CaseInsensitive);
    return result;
}

QStringList SplitPathList(const QString& list, const QString& sysFolder, const QString& srcFolder)
{
    QStringList entries;
    const QList<QStringView> items = QStringView(list).split(ListSeparator);
    entries.reserve(items.size());
    for (const QStringView item : items)
        entries.append(ExpandPathMacros(item.toString(), sysFolder, srcFolder));
    return entries;
}

QStringList LookUpCandidates(const QString& path, const QString& searchList, const QString& sysFolder,
                             const QString& srcFolder)
{
    QString folder = FolderPart(path);
    if (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    QStringList candidates;
    for (const QString& entry : SplitPathList(folder + QLatin1Char(';') + searchList, sysFolder, srcFolder))
        candidates << AddBackslash(entry) + FileNamePart(path);
    return candidates;
}

bool SameFilePath(const QString& a, const QString& b)
{
    return a.compare(b, FileNameCaseSensitivity) == 0;
}

QString FileIdentity(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

bool SameFileNameIgnoringCase(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (AsciiUpper(a.at(i)) != AsciiUpper(b.at(i)))
            return false;
    }
    return true;
}

namespace {

// A name as configuration files store it: no blanks, letter case ignored.
QString LooseName(const QString& name)
{
    QString key = name;
    key.remove(u' ');
    return key.toCaseFolded();
}

// The entry of the folder that the name stands for: the name itself when it
// exists as written, else the first entry (in name order) that equals it
// ignoring letter case and blanks; empty when none does.
QString MatchingEntry(const QDir& folder, const QString& name)
{
    if (name == QLatin1String(".") || name == QLatin1String("..") || folder.exists(name))
        return name;
    const QString key = LooseName(name);
    const QStringList entries = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                 QDir::Name);
    for (const QString& entry : entries) {
        if (LooseName(entry) == key)
            return entry;
    }
    return QString();
}

} // namespace

QString ResolvePathIgnoringCase(const QString& path)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const bool absolute = path.startsWith(Separator);
    const QStringList parts = path.split(Separator, Qt::SkipEmptyParts);
    QDir folder(absolute ? QString(Separator) : QDir::currentPath());
    QStringList resolved;
    bool matching = true;
    for (const QString& part : parts) {
        QString name = part;
        if (matching) {
            const QString entry = MatchingEntry(folder, part);
            // Past the first component that matches nothing there is no
            // folder left to look in.
            matching = !entry.isEmpty() && folder.cd(entry);
            if (!entry.isEmpty())
                name = entry;
        }
        resolved << name;
    }
    QString result = (absolute ? QString(Separator) : QString()) + resolved.join(Separator);
    if (path.endsWith(Separator) && !resolved.isEmpty())
        result += Separator;
    return result;
}
