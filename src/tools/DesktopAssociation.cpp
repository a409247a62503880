/*
 * Installs and removes the program's file association in the user's own XDG data and config
 * folders. Register takes the types our entry already lists and adds the kind's type, dropping its
 * former one. It then writes the MIME package, the hidden desktop entry and the mimeapps.list
 * default, in that order, after snapshotting all three files so UndoRegister can put them back.
 * Unregister goes the other way: the default first, then the entry and the package, and it touches
 * the entry only when its marker line shows it is ours. Writes set changed flags that
 * RefreshDatabases reads, and it clears each flag after running the matching update tool, so a
 * caller runs it once after a batch of changes.
 */
#include "tools/DesktopAssociation.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "platform/SourceText.h"
#include "tools/AssociationTexts.h"
#include "tools/FileKinds.h"
#include "tools/MimeAppsList.h"

namespace {

// An XDG base folder: the variable when it holds an absolute path, else the
// fallback below the home folder.
QString BaseFolder(const char* variable, const QString& fallback)
{
    // An unset variable reads as empty. A relative value is ignored as well, so the fallback gives
    // e.g. $HOME/.local/share.
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return QDir::homePath() + u'/' + fallback;
}

// Linear search of FileKinds for an exact match of the type string; null when no kind has it.
const TAssocKind* KindOfType(const QString& mimeType)
{
    for (const TAssocKind& kind : FileKinds)
        if (mimeType == QLatin1String(kind.MimeType))
            return &kind;
    return nullptr;
}

// Keeps, in order and with duplicates, only types whose kind has a MimeComment, the ones our
// package must define; types of no kind are dropped.
QStringList OwnTypesOf(const QStringList& types)
{
    QStringList own;
    for (const QString& type : types)
        if (const TAssocKind* kind = KindOfType(type); kind && kind->MimeComment)
            own << type;
    return own;
}

// The lines of a desktop entry's group, with our marker: nothing when the
// file is missing or not ours.
bool ReadOurEntry(const QString& path, QStringList* types)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bool ours = false;
    QStringList found;
    // Each line is trimmed, so CRLF endings and indentation still match. The marker may be any
    // line that is exactly "<AssocMarkerKey>=true". MimeType values split at ';' with blanks
    // skipped, so "MimeType=text/x-a;;text/x-b;" gives two types.
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line == QByteArray(AssocMarkerKey) + "=true")
            ours = true;
        else if (line.startsWith("MimeType="))
            for (const QByteArray& type : line.mid(9).split(';'))
                if (!type.trimmed().isEmpty())
                    found << QString::fromUtf8(type.trimmed());
    }
    // The list is filled only when the marker was found, so a foreign file leaves the caller's
    // list untouched.
    if (ours && types)
        *types = found;
    return ours;
}

bool MakeFolder(const QString& folder, QString* error)
{
    // mkpath also succeeds when the folder already exists.
    if (QDir().mkpath(folder))
        return true;
    *error = QString::fromLatin1(AssocCannotMakeFolder).arg(QDir::toNativeSeparators(folder));
    return false;
}

bool WriteFile(const QString& path, const QByteArray& bytes, QString* error)
{
    // Parent folders such as the mime packages folder may not exist yet on a fresh account.
    if (!MakeFolder(QFileInfo(path).absolutePath(), error))
        return false;
    QString why;
    if (WriteFileAtomically(path, bytes, &why))
        return true;
    *error = QString::fromLatin1(AssocCannotWrite).arg(QDir::toNativeSeparators(path), why);
    return false;
}

bool RemoveFile(const QString& path, QString* error)
{
    // A missing file counts as removed, so removing twice succeeds.
    if (!QFileInfo::exists(path) || QFile::remove(path))
        return true;
    *error = QString::fromLatin1(AssocCannotWrite).arg(QDir::toNativeSeparators(path), QStringLiteral("cannot remove it"));
    return false;
}

bool RunTool(const QString& name, const QString& folder, QString* error)
{
    // A tool that is not installed, or a folder that was never made, is not an error: nothing runs
    // and the result is true.
    const QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty() || !QFileInfo::exists(folder))
        return true;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, {folder});
    // finished is false both when the process never started and when it outlives
    // AssocToolTimeoutMs.
    const bool finished = process.waitForStarted() && process.waitForFinished(AssocToolTimeoutMs);
    if (finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    if (!finished)
        process.kill();
    // With the channels merged, readAll gets the error stream too. When there is no output,
    // errorString gives Qt's reason, e.g. that the program failed to start.
    QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
    if (output.isEmpty())
        output = process.errorString();
    *error = QString::fromLatin1(AssocToolFailed).arg(name, output);
    return false;
}

// toHtmlEscaped escapes <, >, & and the double quote, enough for both text and attribute values
// here.
QString XmlEscaped(const QString& text) { return text.toHtmlEscaped(); }

} // namespace

// --- Folders ---

TXdgFolders TXdgFolders::FromEnvironment()
{
    return {BaseFolder("XDG_DATA_HOME", QStringLiteral(".local/share")),
            BaseFolder("XDG_CONFIG_HOME", QStringLiteral(".config"))};
}

QString TXdgFolders::ApplicationsFolder() const { return DataHome + QStringLiteral("/applications"); }
QString TXdgFolders::DesktopEntryPath() const { return ApplicationsFolder() + u'/' + QLatin1String(AssocDesktopId); }
QString TXdgFolders::MimeFolder() const { return DataHome + QStringLiteral("/mime"); }
QString TXdgFolders::MimePackagePath() const
{
    return MimeFolder() + QStringLiteral("/packages/") + QLatin1String(AssocMimePackage);
}
QString TXdgFolders::MimeAppsPath() const { return ConfigHome + QStringLiteral("/mimeapps.list"); }

// --- Texts ---

QString DesktopExecProgram(const QString& programPath)
{
    // A path without reserved characters goes bare, as simple readers of
    // Exec lines (xdg-mime among them) expect. Otherwise inside double
    // quotes an Exec argument escapes ", `, $ and \ with a backslash; the
    // value is then a string, whose own escaping doubles each backslash. A
    // literal % is written %% either way.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // A path bare of reserved characters only has its % doubled, so "/opt/100%" becomes
    // "/opt/100%%".
    const bool needsQuotes = std::any_of(programPath.begin(), programPath.end(),
                                         [](QChar c) { return reserved.contains(c); });
    if (!needsQuotes)
        return QString(programPath).replace(u'%', QStringLiteral("%%"));
    QString quoted;
    for (const QChar c : programPath) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted = u'"' + quoted + u'"';
    // The string level doubles every backslash, the ones just added included, so "/x $y" ends as
    // "/x \\$y" inside quotes.
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    quoted.replace(u'%', QStringLiteral("%%"));
    return quoted;
}

namespace {

// The lines both of our desktop entries carry; the hidden one adds its
// marker, the menu entry its icon and search words.
QString EntryHead(const QString& programPath, const QStringList& mimeTypes)
{
    // The multi-argument arg fills %1 to %4 in one pass, so a % in the substituted path is not
    // read as a placeholder and %F stays for the desktop, which passes the selected files there.
    // MimeType ends in ';', and is left blank when there are no types.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=%1\n"
                          "Comment=%2\n"
                          "Exec=%3 %F\n"
                          "Terminal=false\n"
                          "Categories=Development;IDE;\n"
                          "MimeType=%4\n")
        .arg(QLatin1String(AssocAppName), QLatin1String(AssocAppComment), DesktopExecProgram(programPath),
             mimeTypes.isEmpty() ? QString() : mimeTypes.join(u';') + u';');
}

} // namespace

QByteArray DesktopEntryText(const QString& programPath, const QStringList& mimeTypes)
{
    // NoDisplay keeps this entry out of menus; the marker line is what ReadOurEntry looks for to
    // call the file ours.
    return (EntryHead(programPath, mimeTypes) + QStringLiteral("NoDisplay=true\n%1=true\n").arg(QLatin1String(AssocMarkerKey)))
        .toUtf8();
}

QStringList MenuEntryTypes()
{
    // Backups are not sources: an installed entry does not claim them; a
    // user may still tick .bak in the dialog.
    QStringList types;
    // Selection is by the "text/" prefix of the type, so any kind whose type lies elsewhere is
    // left out.
    for (const TAssocKind& kind : FileKinds)
        if (QLatin1String(kind.MimeType).startsWith(QLatin1String("text/")))
            types << QLatin1String(kind.MimeType);
    return types;
}

QStringList OwnMimeTypes()
{
    QStringList types;
    for (const TAssocKind& kind : FileKinds)
        types << QLatin1String(kind.MimeType);
    // Every kind's type, filtered to those that carry a MimeComment.
    return OwnTypesOf(types);
}

QByteArray MenuEntryText(const QString& programPath)
{
    // Unlike DesktopEntryText, no NoDisplay and no marker line are added.
    return (EntryHead(programPath, MenuEntryTypes())
            + QStringLiteral("GenericName=%1\nIcon=%2\nKeywords=%3\nStartupNotify=true\n")
                  .arg(QLatin1String(MenuGenericName), QLatin1String(MenuIconName), QLatin1String(MenuKeywords)))
        .toUtf8();
}

QByteArray MimePackageText(const QStringList& ownTypes)
{
    // Empty bytes tell WriteMimePackage to remove the package file instead of writing one.
    if (ownTypes.isEmpty())
        return {};
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n");
    for (const QString& type : ownTypes) {
        const TAssocKind* kind = KindOfType(type);
        // A type of no kind, or one shared-mime-info already defines, gets no element.
        if (!kind || !kind->MimeComment)
            continue;
        // The weight puts the glob before a shared type's equal one (*.bak
        // is also one of application/x-trash's).
        xml += QStringLiteral("  <mime-type type=\"%1\">\n"
                              "    <comment>%2</comment>\n"
                              "    <sub-class-of type=\"text/plain\"/>\n"
                              "    <glob pattern=\"*%3\" weight=\"60\"/>\n"
                              "  </mime-type>\n")
                   .arg(XmlEscaped(type), XmlEscaped(QLatin1String(kind->MimeComment)),
                        XmlEscaped(QLatin1String(kind->Extension)));
    }
    xml += QStringLiteral("</mime-info>\n");
    return xml.toUtf8();
}

// --- The association ---

TDesktopAssociation::TDesktopAssociation(const TXdgFolders& folders, const QString& programPath)
    : folders_(folders), program_(programPath)
{
}

QStringList TDesktopAssociation::AssociatedTypes() const
{
    QStringList types;
    // The result is ignored: a missing or foreign entry leaves the list empty.
    ReadOurEntry(folders_.DesktopEntryPath(), &types);
    return types;
}

bool TDesktopAssociation::WriteDesktopEntry(const QStringList& types, QString* error)
{
    const QString path = folders_.DesktopEntryPath();
    // A file under our name without the marker is refused; a missing file passes.
    if (QFileInfo::exists(path) && !ReadOurEntry(path, nullptr)) {
        // Somebody else's file under our name: leave it be.
        *error = QString::fromLatin1(AssocCannotWrite).arg(QDir::toNativeSeparators(path),
                                                            QStringLiteral("the file is not ours"));
        return false;
    }
    // Set before the write, so the desktop database is refreshed even when the write fails part
    // way.
    entriesChanged_ = true;
    // With no types left the entry is removed, not written with an empty MimeType.
    if (types.isEmpty())
        return RemoveFile(path, error);
    return WriteFile(path, DesktopEntryText(program_, types), error);
}

bool TDesktopAssociation::WriteMimePackage(const QStringList& types, QString* error)
{
    const QString path = folders_.MimePackagePath();
    const QByteArray text = MimePackageText(OwnTypesOf(types));
    QFile current(path);
    // Identical bytes skip the write and the MIME database refresh. A missing package with empty
    // text still goes on, sets mimeChanged_ and removes nothing.
    if (current.open(QIODevice::ReadOnly) && current.readAll() == text)
        return true;
    // Closed before the file is replaced or removed.
    current.close();
    mimeChanged_ = true;
    if (text.isEmpty())
        return RemoveFile(path, error);
    return WriteFile(path, text, error);
}

bool TDesktopAssociation::EditMimeApps(const TAssocKind& kind, bool add, QString* error)
{
    const QString path = folders_.MimeAppsPath();
    QByteArray bytes;
    // A missing mimeapps.list needs no change when removing; when adding, it parses as an empty
    // list and is created.
    if (QFileInfo::exists(path)) {
        QString why;
        if (!ReadWholeFile(path, &bytes, &why)) {
            *error = why;
            return false;
        }
    } else if (!add) {
        return true;
    }
    TMimeAppsList list;
    int badLine = 0;
    // badLine receives the failing line's number for the message.
    if (!list.Parse(bytes, &badLine)) {
        *error = QString::fromLatin1(MimeAppsMalformed).arg(QDir::toNativeSeparators(path)).arg(badLine);
        return false;
    }
    const QString type = QLatin1String(kind.MimeType);
    const QString id = QLatin1String(AssocDesktopId);
    if (add)
        list.AddDefault(type, id);
    else
        list.RemoveDefault(type, id);
    // The former type's default naming us is dropped whether adding or removing, so a kind whose
    // type changed loses its old default.
    if (kind.FormerMimeType)
        list.RemoveDefault(QLatin1String(kind.FormerMimeType), id);
    const QByteArray changed = list.Bytes();
    // An unchanged list, e.g. a default already set, is not rewritten.
    if (changed == bytes)
        return true;
    return WriteFile(path, changed, error);
}

bool TDesktopAssociation::Register(const TAssocKind& kind, QString* error)
{
    // A line break would end the Exec line and start another key in the entry, so it is refused
    // before any file is touched.
    if (program_.contains(u'\n') || program_.contains(u'\r')) {
        *error = QString::fromLatin1(AssocBadProgramPath).arg(program_);
        return false;
    }
    // Starting from the listed types keeps other kinds associated: an entry with text/x-a that
    // registers text/x-b lists both.
    QStringList types = AssociatedTypes();
    const QString type = QLatin1String(kind.MimeType);
    if (!types.contains(type))
        types << type;
    if (kind.FormerMimeType)
        types.removeAll(QLatin1String(kind.FormerMimeType));
    // The type first, then the entry that opens it, then the default that
    // names the entry; a failure part way puts back what was written, so
    // the kind is either associated or as it was.
    beforeRegister_ = {TFileState::Of(folders_.MimePackagePath()), TFileState::Of(folders_.DesktopEntryPath()),
                       TFileState::Of(folders_.MimeAppsPath())};
    // Each Register replaces the snapshot, so UndoRegister only reverts the latest one. Evaluation
    // stops at the first failure; files not yet reached are unchanged and Restore leaves them
    // alone.
    if (WriteMimePackage(types, error) && WriteDesktopEntry(types, error) && EditMimeApps(kind, true, error))
        return true;
    UndoRegister();
    return false;
}

void TDesktopAssociation::UndoRegister()
{
    // Restored in package, entry, mimeapps order.
    for (const TFileState& state : beforeRegister_)
        state.Restore();
    // Cleared, so a second UndoRegister does nothing.
    beforeRegister_.clear();
    // The databases follow the files as they are now.
    mimeChanged_ = entriesChanged_ = true;
}

bool TDesktopAssociation::Unregister(const TAssocKind& kind, QString* error)
{
    // If the default cannot be removed, the entry and the package are left untouched.
    if (!EditMimeApps(kind, false, error))
        return false;
    QStringList types;
    // With no entry of ours, nothing more is ours to take away.
    if (!ReadOurEntry(folders_.DesktopEntryPath(), &types))
        return true;
    const QString type = QLatin1String(kind.MimeType);
    const QString former = kind.FormerMimeType ? QLatin1String(kind.FormerMimeType) : QString();
    // Neither the type nor the former one is listed: no file changes.
    if (!types.contains(type) && (former.isEmpty() || !types.contains(former)))
        return true;
    types.removeAll(type);
    if (!former.isEmpty())
        types.removeAll(former);
    // The package is rebuilt from the remaining types; if the entry write fails, the package is
    // left as it was.
    return WriteDesktopEntry(types, error) && WriteMimePackage(types, error);
}

// --- What a file held before a change ---

TDesktopAssociation::TFileState TDesktopAssociation::TFileState::Of(const QString& path)
{
    TFileState state;
    state.Path = path;
    state.Existed = QFileInfo::exists(path);
    // Known is true for a missing file, and false for one that exists but cannot be read.
    state.Known = !state.Existed || ReadWholeFile(path, &state.Bytes, nullptr);
    return state;
}

void TDesktopAssociation::TFileState::Restore() const
{
    // A file that could not be read is left as it is now: nothing to put back.
    if (!Known)
        return;
    if (!Existed) {
        // A file made since the snapshot is removed, whatever the result.
        QFile::remove(Path);
        return;
    }
    QByteArray now;
    // Same bytes: no write, so the file is not touched.
    if (ReadWholeFile(Path, &now, nullptr) && now == Bytes)
        return;
    // The write's failure is not reported; undo does its best.
    WriteFileAtomically(Path, Bytes, nullptr);
}

bool TDesktopAssociation::RefreshDatabases(QString* error)
{
    bool ok = true;
    if (mimeChanged_) {
        // Each flag is cleared after its tool runs, even on failure, so the next call does not
        // retry.
        ok = RunTool(QStringLiteral("update-mime-database"), folders_.MimeFolder(), error);
        mimeChanged_ = false;
    }
    if (entriesChanged_) {
        // RunTool comes before "&& ok", so the desktop tool runs even after the MIME tool failed;
        // error then holds the later failure's message.
        ok = RunTool(QStringLiteral("update-desktop-database"), folders_.ApplicationsFolder(), error) && ok;
        entriesChanged_ = false;
    }
    return ok;
}
