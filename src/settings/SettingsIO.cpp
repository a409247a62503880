/*
 * Moves the settings record and the window-held component settings between memory and the settings
 * store. A machine-wide key holds the root and the machine rows, and a per-user key holds the
 * rest. LoadSettings first calls PrepareSettingsKey to fix RootDir and BinSubdir and open the key
 * under three roots. A revision stamp then decides whether anything more is read. Colour and style
 * blocks travel as little-endian byte runs, row fields through ReadSetting and WriteSetting, and
 * the Reopen list as five numbered entries.
 */
#include "settings/SettingsIO.h"

#include <QDir>
#include <QFileInfo>

#include "platform/SettingsStore.h"
#include "settings/EditorOptionRules.h"
#include "settings/SettingRows.h"

namespace {

using T = TEnvironmentSettings;

QString Name(const char* name) { return QString::fromLatin1(name); }

// A colour or style block: a stored block replaces the leading entries it
// covers; one longer than the block cannot be meant for it and is ignored.
template <typename TEntry, size_t N>
void ReadBlock(const TSettingsStore& key, const char* name, std::array<TEntry, N>& block)
{
    const std::optional<QByteArray> bytes = key.ReadBinary(Name(name));
    // A missing value, or one longer than the block, is skipped whole. A shorter one fills only
    // its leading entries: 8 bytes for a quint32 block fill entries 0 and 1. Trailing bytes that
    // make up no full entry are dropped by the division.
    if (!bytes || size_t(bytes->size()) > N * sizeof(TEntry))
        return;
    const size_t count = size_t(bytes->size()) / sizeof(TEntry);
    for (size_t i = 0; i < count; ++i) {
        quint32 entry = 0;
        for (size_t b = 0; b < sizeof(TEntry); ++b)
            entry |= quint32(quint8(bytes->at(qsizetype(i * sizeof(TEntry) + b)))) << (8 * b);
        block[i] = static_cast<TEntry>(entry);
    }
}

template <typename TEntry, size_t N>
void WriteBlock(TSettingsStore& key, const char* name, const std::array<TEntry, N>& block)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(N * sizeof(TEntry)));
    // Every entry is written low byte first, so a 16-entry quint32 block gives 64 bytes and the
    // 12-entry style block 12.
    for (TEntry entry : block)
        for (size_t b = 0; b < sizeof(TEntry); ++b)
            bytes.append(char((quint32(entry) >> (8 * b)) & 0xFF));
    key.WriteBinary(Name(name), bytes);
}

QString SettingsKey() { return QString::fromLatin1(SettingsKeyPath); }

} // namespace

void PrepareSettingsKey()
{
    EnvironmentSettings.RootDir = InstallationRoot();
    // BinSubdir goes back to its row default, taken from a fresh record.
    EnvironmentSettings.BinSubdir = TEnvironmentSettings{}.BinSubdir;

    // A machine-wide part that cannot be written leaves the root unstored;
    // start-up goes on and every start counts as a first run.
    TSettingsStore machine(TRegistryRoot::LocalMachine);
    // A stored, non-empty RootDir is kept; the installation root is written only when none is
    // there.
    if (machine.OpenKey(SettingsKey(), true)) {
        const std::optional<QString> stored = machine.ReadString(QStringLiteral("RootDir"));
        if (!stored || stored->isEmpty()) {
            machine.WriteString(QStringLiteral("RootDir"), EnvironmentSettings.RootDir);
            machine.Flush();
        }
    }
    // The key is opened with creation requested under each of the three roots; the results are not
    // checked.
    for (TRegistryRoot root : {TRegistryRoot::LocalMachine, TRegistryRoot::ClassesRoot, TRegistryRoot::CurrentUser}) {
        TSettingsStore store(root);
        store.OpenKey(SettingsKey(), true);
    }
}

bool LoadSettings(TComponentSettings& components, const std::function<void(const QString&)>& addToReopenList,
                  QString* problem)
{
    PrepareSettingsKey();
    T& s = EnvironmentSettings;

    TSettingsStore machine(TRegistryRoot::LocalMachine);
    machine.OpenKey(SettingsKey(), false);
    TSettingsStore user(TRegistryRoot::CurrentUser);
    user.OpenKey(SettingsKey(), false);
    // Every store reporting a problem adds one line, so *problem is empty when neither does.
    if (problem) {
        QStringList problems;
        for (const TSettingsStore* store : {&machine, &user})
            if (!store->Problem().isEmpty())
                problems << store->Problem();
        *problem = problems.join(u'\n');
    }
    // A missing or different stamp counts as a first run: the record keeps what PrepareSettingsKey
    // and earlier calls put there, and the samples folder sits under that RootDir.
    if (machine.ReadInteger(QStringLiteral("IDE Revision")) != SettingsRevision) {
        QDir::setCurrent(s.RootDir + QLatin1String(SamplesFolderName));
        return false;
    }

    const QString installationRoot = InstallationRoot();
    // The stored root wins only if the compiler file exists under it; otherwise the root found
    // from the running program is used.
    s.RootDir = ReadValueOrDefault(machine, QStringLiteral("RootDir"), installationRoot);
    // The stored root must hold the compiler under its standard name.
    if (!QFileInfo::exists(s.RootDir + QLatin1String(DefaultCompilerPath)))
        s.RootDir = installationRoot;
    for (const TSettingRow& row : MachineSettingRows())
        ReadSetting(machine, row, s);

    components.DisableTips = ReadValueOrDefault(user, QStringLiteral("Disable Tips"), components.DisableTips);
    // "Width" holds the height and "Height" the width.
    components.FrameHeight = ReadValueOrDefault(user, QStringLiteral("IDE Width"), components.FrameHeight);
    components.FrameWidth = ReadValueOrDefault(user, QStringLiteral("IDE Height"), components.FrameWidth);
    components.FrameTop = ReadValueOrDefault(user, QStringLiteral("IDE Top"), components.FrameTop);
    components.FrameLeft = ReadValueOrDefault(user, QStringLiteral("IDE Left"), components.FrameLeft);
    components.FrameState = ReadValueOrDefault(user, QStringLiteral("IDE State"), components.FrameState);
    components.FlatToolBar = ReadValueOrDefault(user, QStringLiteral("Flat ToolBar"), components.FlatToolBar);
    components.OutputWindowShown = user.ReadBool(QStringLiteral("Output Window State"));
    // An absent value turns the Run button on, whatever the field held before.
    components.ShowRunButton = ReadValueOrDefault(user, QStringLiteral("Show Run Button"), true);

    ReadBlock(user, "Editor Foreground Colors", s.EditorForegroundColors);
    ReadBlock(user, "Editor Background Colors", s.EditorBackgroundColors);
    // The stored names must equal those SaveSettings writes, spelling included, or the blocks keep
    // their defaults.
    ReadBlock(user, "Editor Font Sytles", s.EditorFontStyles);

    for (const TSettingRow& row : UserSettingRows())
        ReadSetting(user, row, s);
    // This runs after every user row is read, so stored values pass through it before any part
    // uses them.
    KeepEditorSettingsInRange(s);

    if (const std::optional<QString> folder = user.ReadString(QStringLiteral("Last Directory")))
        QDir::setCurrent(*folder);
    // Entries go from 5 down to 1, the reverse of the order SaveSettings writes them from
    // reopenEntries.
    for (int k = 5; k >= 1; --k)
        if (const std::optional<QString> file = user.ReadString(QStringLiteral("Last File %1").arg(k)))
            addToReopenList(*file);
    return true;
}

bool SaveSettings(const TComponentSettings& components, const QStringList& reopenEntries, QString* error)
{
    const T& s = EnvironmentSettings;

    // Without write access to the machine-wide part the per-user part is
    // still saved.
    TSettingsStore machine(TRegistryRoot::LocalMachine);
    if (machine.OpenKey(SettingsKey(), true)) {
        // The stamp is written with the rest, so the next start reads this part instead of
        // treating itself as a first run.
        machine.WriteInteger(QStringLiteral("IDE Revision"), SettingsRevision);
        machine.WriteString(QStringLiteral("RootDir"), s.RootDir);
        for (const TSettingRow& row : MachineSettingRows())
            WriteSetting(machine, row, s);
        machine.Flush();
    }

    TSettingsStore user(TRegistryRoot::CurrentUser);
    if (!user.OpenKey(SettingsKey(), true)) {
        if (error)
            *error = user.WriteError();
        return false;
    }
    // A maximized frame leaves the last normal geometry stored.
    if (components.FrameState != wsMaximized) {
        // The same crossing as in LoadSettings: FrameHeight goes out as "IDE Width" and comes back
        // into FrameHeight.
        user.WriteInteger(QStringLiteral("IDE Width"), components.FrameHeight);
        user.WriteInteger(QStringLiteral("IDE Height"), components.FrameWidth);
        user.WriteInteger(QStringLiteral("IDE Top"), components.FrameTop);
        user.WriteInteger(QStringLiteral("IDE Left"), components.FrameLeft);
    }
    user.WriteInteger(QStringLiteral("IDE State"), components.FrameState);
    user.WriteBool(QStringLiteral("Flat ToolBar"), components.FlatToolBar);
    user.WriteBool(QStringLiteral("Disable Tips"), components.DisableTips);
    // An unknown output-window state is saved as shown.
    user.WriteBool(QStringLiteral("Output Window State"), components.OutputWindowShown.value_or(true));
    user.WriteBool(QStringLiteral("Show Run Button"), components.ShowRunButton);
    WriteBlock(user, "Editor Foreground Colors", s.EditorForegroundColors);
    WriteBlock(user, "Editor Background Colors", s.EditorBackgroundColors);
    WriteBlock(user, "Editor Font Sytles", s.EditorFontStyles);
    for (const TSettingRow& row : UserSettingRows())
        WriteSetting(user, row, s);

    user.WriteString(QStringLiteral("Last Directory"), QDir::currentPath());
    for (int k = 1; k <= 5; ++k)
        user.WriteString(QStringLiteral("Last File %1").arg(k), k <= reopenEntries.size() ? reopenEntries.at(k - 1) : QString());
    // Only the flush result decides success; the individual writes above are not checked.
    return user.Flush(error);
}
