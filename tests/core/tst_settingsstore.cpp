// Loading and saving the environment settings through the INI-backed store.

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "settings/TextStyles.h"
#include "settings/EnvironmentSettings.h"
#include "settings/SettingRows.h"
#include "settings/SettingsIO.h"
#include "platform/SettingsStore.h"

namespace {

// The key path is turned from Latin-1 into the QString that every store call uses.
const QString Key = QString::fromLatin1(SettingsKeyPath);

// Writes values straight into one root's file, as a previous run or an
// administrator would have left them.
void Store(TRegistryRoot root, const std::function<void(TSettingsStore&)>& write)
{
    // The key is opened with creation allowed, and Flush must succeed so the values are on disk
    // before the code under test reads them. A QVERIFY failure here returns only from this helper,
    // but it is still recorded against the test.
    TSettingsStore store(root);
    QVERIFY(store.OpenKey(Key, true));
    write(store);
    QVERIFY(store.Flush());
}

void StampRevision(qint32 revision)
{
    // The machine-wide "IDE Revision" stamp decides whether stored settings are read at all. Tests
    // that need loading write SettingsRevision first.
    Store(TRegistryRoot::LocalMachine, [&](TSettingsStore& s) { s.WriteInteger(QStringLiteral("IDE Revision"), revision); });
}

QStringList LoadReopen(TComponentSettings& components, bool* loaded = nullptr)
{
    QStringList added;
    // Collects each path that LoadSettings passes to the callback, in call order, together with
    // the returned success flag when one is asked for.
    const bool ok = LoadSettings(components, [&](const QString& f) { added << f; });
    if (loaded)
        *loaded = ok;
    return added;
}

// Every row of the ordinary settings, machine-wide and per-user.
QList<const TSettingRow*> AllRows()
{
    QList<const TSettingRow*> rows;
    // Machine-wide rows come first, then per-user rows. Keys must be unique across both tables.
    for (const std::span<const TSettingRow> table : {MachineSettingRows(), UserSettingRows()})
        for (const TSettingRow& row : table)
            rows << &row;
    return rows;
}

QVariant ValueOf(const TSettingRow& row, const TEnvironmentSettings& s)
{
    // Field holds a pointer to a member of any of several types. Visiting it on s and wrapping the
    // value in a QVariant lets rows of every type be compared with ==.
    return std::visit([&](auto field) { return QVariant::fromValue(s.*field); }, row.Field);
}

// Moves a row's value away from its default: a switch turns, a text grows,
// a number changes its low bits and keeps its high one, so a colour above
// 0x7FFFFFFF stays one.
void Alter(const TSettingRow& row, TEnvironmentSettings& s)
{
    std::visit([&](auto field) {
        // Strings gain ";x, y", so the separators ';' and ',' must survive being stored. XOR with
        // 1 turns 0 into 1 and 0x80000000 into 0x80000001.
        auto& value = s.*field;
        using TValue = std::remove_reference_t<decltype(value)>;
        // Because of if constexpr, only the branch matching each field's type is compiled for it.
        if constexpr (std::is_same_v<TValue, bool>)
            value = !value;
        else if constexpr (std::is_same_v<TValue, QString>)
            value += QStringLiteral(";x, y");
        else // a neighbour, within the range loading keeps numbers to
            value = TValue(value ^ 1);
    }, row.Field);
}

} // namespace

// The two temporary folders live as long as the test object. One holds the settings files and the
// other is the working folder.
class TestSettingsStore : public QObject {
    Q_OBJECT
    QTemporaryDir registry_;
    QTemporaryDir work_;
    QString oldCurrent_;

private slots:
    void init()
    {
        // Qt calls init before each test function. Only files are removed here, not folders, so
        // any folder a test creates must be removed by that test.
        QVERIFY(registry_.isValid() && work_.isValid());
        for (const QString& f : QDir(registry_.path()).entryList(QDir::Files))
            QFile::remove(registry_.filePath(f));
        // The ORXP_REGISTRY variable is set to the emptied folder before SetDefaultSettings runs.
        qputenv("ORXP_REGISTRY", registry_.path().toLocal8Bit());
        oldCurrent_ = QDir::currentPath();
        // Loading can change the current folder, so each test starts in work_ and cleanup restores
        // the folder that was current before.
        QDir::setCurrent(work_.path());
        SetDefaultSettings();
    }
    void cleanup() { QDir::setCurrent(oldCurrent_); }

    void wrongKindCountsAsAbsent()
    {
        Store(TRegistryRoot::CurrentUser, [](TSettingsStore& s) {
            s.WriteString(QStringLiteral("Number"), QStringLiteral("twelve"));
            s.WriteInteger(QStringLiteral("Int"), -5);
            s.WriteBinary(QStringLiteral("Block"), QByteArray("\x01\x02", 2));
            s.WriteString(QStringLiteral("Text"), QStringLiteral("a, b; c"));
        });
        TSettingsStore s(TRegistryRoot::CurrentUser);
        QVERIFY(s.OpenKey(Key, false));
        // A text stored where a number is asked for counts as absent and gives the default 7. A
        // stored int comes back as -5 even though it is negative.
        QCOMPARE(ReadValueOrDefault(s, QStringLiteral("Number"), qint32(7)), 7);
        QCOMPARE(ReadValueOrDefault(s, QStringLiteral("Int"), qint32(7)), -5);
        QCOMPARE(ReadValueOrDefault(s, QStringLiteral("Missing"), true), true);
        // The text keeps its ',' and ';' unchanged.
        QCOMPARE(ReadValueOrDefault(s, QStringLiteral("Text"), QString()), QStringLiteral("a, b; c"));
        // Asking for the wrong kind gives an empty optional, so a binary entry is not read as text
        // and text is not read as binary.
        QVERIFY(!s.ReadString(QStringLiteral("Block")));
        QVERIFY(!s.ReadBinary(QStringLiteral("Text")));
    }

    void firstRunReadsNothing_data()
    {
        QTest::addColumn<int>("revision");
        // 0 means no stamp at all. The older and newer revisions expect the same outcome as no
        // stamp.
        QTest::newRow("no stamp") << 0;
        QTest::newRow("older revision") << 389;
        QTest::newRow("newer revision") << 391;
    }
    void firstRunReadsNothing()
    {
        QFETCH(int, revision);
        if (revision)
            StampRevision(revision);
        // Each value here would change something if it were read. None of them is expected to be:
        // the Reopen list stays empty, CreateBackups keeps its default of true and the current
        // folder is not moved to Last Directory.
        Store(TRegistryRoot::CurrentUser, [](TSettingsStore& s) {
            s.WriteBool(QStringLiteral("Create Backups"), false);
            s.WriteString(QStringLiteral("Last File 1"), QStringLiteral("/x/a.pas"));
            s.WriteString(QStringLiteral("Last Directory"), QDir::tempPath());
        });
        // The samples folder below the root is where a first start opens.
        QVERIFY(QDir().mkpath(EnvironmentSettings.RootDir + QLatin1String(SamplesFolderName)));
        TComponentSettings components;
        bool loaded = true;
        QVERIFY(LoadReopen(components, &loaded).isEmpty());
        QVERIFY(!loaded);
        QVERIFY(EnvironmentSettings.CreateBackups);
        // The expected path is in canonical form, with symbolic links resolved.
        QCOMPARE(QDir::currentPath(), QDir(EnvironmentSettings.RootDir + QLatin1String(SamplesFolderName)).canonicalPath());
        // The samples folder lies under the installation root, not in a temporary folder, so it is
        // removed here.
        QDir(EnvironmentSettings.RootDir + QLatin1String(SamplesFolderName)).removeRecursively();
    }

    void roundTripOfEveryValue()
    {
        // Change every field away from its default, save, reset, load.
        TEnvironmentSettings& s = EnvironmentSettings;
        s.BinSubdir = QStringLiteral("/B/");
        s.HelpSubdir = QStringLiteral("/H/");
        s.Compiler = QStringLiteral("fpc");
        s.RCPath = QStringLiteral("windres");
        s.DebugSearchDir = QStringLiteral("/a;/b, c");
        s.CompileOpt = QStringLiteral("-c1");
        s.MakeOpt = QStringLiteral("-m1");
        s.BuildOpt = QStringLiteral("-b1");
        s.EditorWindowState = wsMaximized;
        s.ColorScheme = 4;
        for (int i = 0; i < SyntaxElementCount; ++i) {
            // The foreground colours are above 0x7FFFFFFF, so the high bit must survive storage.
            // The background colours grow by 0x00010203 per element.
            s.EditorForegroundColors[size_t(i)] = 0x80000000u + quint32(i);
            s.EditorBackgroundColors[size_t(i)] = 0x00010203u * quint32(i);
        }
        for (int i = 0; i < FontStyleElementCount; ++i)
            s.EditorFontStyles[size_t(i)] = quint8(i % 8);
        s.PrintWrapLines = s.PrintInColor = s.PrintSelection = s.SaveAsMacFile = s.SaveAsUnixFile = true;
        s.AutoSaveMode = s.HideScrollBars = s.LimitEOL = s.ForceCutAndCopy = s.HighlightURLs = true;
        s.DoubleClickLine = s.DisableDragging = s.PersistentBlocks = s.AllowOverwriteCaret = true;
        s.SelectTextOnly = s.CaretBeyondEF = s.UseSystemClipboard = true;
        s.PrintHeader = s.PrintSyntaxHighlight = s.CreateBackups = s.AutoclearBuildReport = false;
        s.OverwriteBlocks = s.UndoAfterSave = s.FindAtCursor = s.AutoIndentMode = false;
        s.BackspaceUnindents = s.SmartTabs = s.SyntaxHighlight = s.GroupUndo = false;
        s.ShowRightMargin = s.UseMonochromeFonts = s.ShowGutter = false;
        s.PascalSyntaxExtensions = QStringLiteral("pas;pp");
        s.RCSyntaxExtensions = QStringLiteral("rc;rc2");
        s.CPPSyntaxExtensions = QStringLiteral("cc");
        s.HTMLSyntaxExtensions = QStringLiteral("xhtml");
        s.KeystrokeMapping = 3;
        s.MaxHorizontalPos = 1024;
        s.SpacesInTab = 4;
        s.BlockIndent = 3;
        s.TabStops1 = 5;
        s.TabStops2 = 11;
        s.RightMarginPos = 100;
        s.GutterWidth = 30;
        s.RightMarginColor = 0x00FF00;
        s.GutterColor = 0x8000000Cu;
        s.LeftIndentSize = 4;
        s.FontName = QStringLiteral("DejaVu Sans Mono");
        s.FontSize = 12;
        const TEnvironmentSettings saved = s;

        TComponentSettings components;
        components.FrameHeight = 600;
        components.FrameWidth = 800;
        // A negative top must survive storage.
        components.FrameTop = -10;
        components.FrameLeft = 20;
        components.FrameState = wsNormal;
        components.FlatToolBar = false;
        components.DisableTips = true;
        components.OutputWindowShown = false;
        components.ShowRunButton = true;
        // The two empty entries are saved as well.
        const QStringList reopen{QStringLiteral("/w/a.pas"), QStringLiteral("/w/b.pas"), QStringLiteral("/w/c.pas"), QString(), QString()};
        QString error;
        QVERIFY2(SaveSettings(components, reopen, &error), qPrintable(error));

        SetDefaultSettings();
        TComponentSettings loaded;
        // The current folder is moved away so the check further down can show that loading returns
        // to work_, the folder that was current at saving.
        QDir::setCurrent(QDir::rootPath());
        const QStringList added = LoadReopen(loaded);

        TEnvironmentSettings expected = saved;
        // The root goes back to the installation's when its compiler is missing.
        expected.RootDir = InstallationRoot();
        QCOMPARE(s.EditorForegroundColors, expected.EditorForegroundColors);
        QCOMPARE(s.EditorBackgroundColors, expected.EditorBackgroundColors);
        QCOMPARE(s.EditorFontStyles, expected.EditorFontStyles);
        QCOMPARE(s.DebugSearchDir, expected.DebugSearchDir);
        QCOMPARE(s.FontName, expected.FontName);
        QCOMPARE(s.GutterColor, expected.GutterColor);
        QCOMPARE(s.EditorWindowState, expected.EditorWindowState);
        QCOMPARE(s.BinSubdir, expected.BinSubdir);
        QCOMPARE(s.TabStops2, expected.TabStops2);
        QCOMPARE(s.UndoAfterSave, expected.UndoAfterSave);
        QCOMPARE(s.CaretBeyondEF, expected.CaretBeyondEF);

        QCOMPARE(loaded.FrameHeight, 600);
        QCOMPARE(loaded.FrameWidth, 800);
        QCOMPARE(loaded.FrameTop, -10);
        QCOMPARE(loaded.FrameLeft, 20);
        QCOMPARE(loaded.FrameState, qint32(wsNormal));
        QCOMPARE(loaded.FlatToolBar, false);
        QCOMPARE(loaded.DisableTips, true);
        // OutputWindowShown is an optional and is set only when a value was stored.
        QCOMPARE(loaded.OutputWindowShown, std::optional<bool>(false));
        QCOMPARE(loaded.ShowRunButton, true);
        QCOMPARE(QDir::currentPath(), QDir(work_.path()).canonicalPath());
        // Last File 5 first, so that Last File 1 ends at the head; the empty
        // entries are handed over too.
        QCOMPARE(added, (QStringList{QString(), QString(), QStringLiteral("/w/c.pas"), QStringLiteral("/w/b.pas"), QStringLiteral("/w/a.pas")}));

        // Every field differs from its default, so saving what was loaded
        // writes the same file again only when every value came back.
        QFile userFile(TSettingsStore(TRegistryRoot::CurrentUser).FileName());
        QVERIFY(userFile.open(QIODevice::ReadOnly));
        const QByteArray first = userFile.readAll();
        userFile.close();
        // If any value had been lost, the second save would write different bytes.
        QVERIFY(SaveSettings(loaded, reopen, &error));
        QVERIFY(userFile.open(QIODevice::ReadOnly));
        QCOMPARE(userFile.readAll(), first);
    }

    void rowsHaveUniqueKeysAndControls()
    {
        QSet<QString> keys, controls;
        // Control may be null, and only rows that have one are checked for unique controls.
        for (const TSettingRow* row : AllRows()) {
            QVERIFY2(!keys.contains(QString::fromLatin1(row->Key)), row->Key);
            keys.insert(QString::fromLatin1(row->Key));
            if (row->Control) {
                QVERIFY2(!controls.contains(QString::fromLatin1(row->Control)), row->Control);
                controls.insert(QString::fromLatin1(row->Control));
            }
        }
    }

    void everyRowLoadsItsDefault()
    {
        // With the stamp in place loading does read. Every field is first altered, then reset, and
        // then loaded with nothing else stored. Each row must then equal a default-constructed
        // record, so SetDefaultSettings and the record's initialisers agree, and an absent value
        // keeps its default.
        StampRevision(SettingsRevision);
        for (const TSettingRow* row : AllRows())
            Alter(*row, EnvironmentSettings);
        SetDefaultSettings();
        TComponentSettings c;
        LoadReopen(c);
        const TEnvironmentSettings fresh;
        for (const TSettingRow* row : AllRows())
            QVERIFY2(ValueOf(*row, EnvironmentSettings) == ValueOf(*row, fresh), row->Key);
    }

    void everyRowComesBack()
    {
        for (const TSettingRow* row : AllRows())
            Alter(*row, EnvironmentSettings);
        const TEnvironmentSettings saved = EnvironmentSettings;
        QString error;
        QVERIFY2(SaveSettings(TComponentSettings{}, {}, &error), qPrintable(error));
        SetDefaultSettings();
        TComponentSettings c;
        LoadReopen(c);
        for (const TSettingRow* row : AllRows()) {
            // This first check proves Alter really moved each value away from its default. Without
            // it the round trip could pass without testing anything.
            QVERIFY2(ValueOf(*row, saved) != ValueOf(*row, TEnvironmentSettings{}), row->Key);
            QVERIFY2(ValueOf(*row, EnvironmentSettings) == ValueOf(*row, saved), row->Key);
        }
    }

    // What earlier runs stored must read the same: the names, the defaults
    // and the text each kind of value is stored as.
    void defaultsAsStored_data()
    {
        // Each row names which file the key lives in, the key and the exact text it is stored as.
        QTest::addColumn<bool>("machineWide");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::newRow("text, machine-wide") << true << "BuildOpt" << "-ide- -$mw+ -b -cinf";
        QTest::newRow("empty text") << true << "DebugSearchDir" << "";
        QTest::newRow("window state") << false << "Editor Window State" << "0";
        QTest::newRow("switch on") << false << "Create Backups" << "1";
        QTest::newRow("switch off") << false << "Print Wrap Lines" << "0";
        QTest::newRow("extensions") << false << "Pascal Syntax Extensions" << "pas;inc;int;inp;bak";
        QTest::newRow("list index") << false << "Keystroke Mapping" << "0";
        QTest::newRow("number") << false << "Max Horizontal Pos" << "512";
        QTest::newRow("second tab stop") << false << "Tab Stops 2" << "17";
        // -2147483633 is 0x8000000F read as a signed 32-bit integer, so colours above 0x7FFFFFFF
        // are stored with a sign.
        QTest::newRow("system colour, signed") << false << "Gutter Color" << "-2147483633";
        QTest::newRow("font") << false << "Font Name" << "Courier New";
        QTest::newRow("scheme") << false << "Color Scheme" << "0";
    }
    void defaultsAsStored()
    {
        QFETCH(bool, machineWide);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QString error;
        // The defaults set by init are saved. The raw text of the key is then read from the file
        // the row belongs to.
        QVERIFY2(SaveSettings(TComponentSettings{}, {}, &error), qPrintable(error));
        TSettingsStore store(machineWide ? TRegistryRoot::LocalMachine : TRegistryRoot::CurrentUser);
        QVERIFY(store.OpenKey(Key, false));
        // Comparing with an optional that holds a value also proves the key exists.
        QCOMPARE(store.ReadString(key), std::optional<QString>(stored));
    }

    void geometryNamesAreSwappedAndMaximizedKeepsNormal()
    {
        StampRevision(SettingsRevision);
        Store(TRegistryRoot::CurrentUser, [](TSettingsStore& s) {
            s.WriteInteger(QStringLiteral("IDE Width"), 600);
            s.WriteInteger(QStringLiteral("IDE Height"), 800);
        });
        TComponentSettings c;
        LoadReopen(c);
        // The stored "IDE Width" loads into FrameHeight and "IDE Height" into FrameWidth.
        QCOMPARE(c.FrameHeight, 600);
        QCOMPARE(c.FrameWidth, 800);

        // Saving while maximized keeps the stored normal size: 1000 and 1900 are not written, and
        // the reload gives 600 and 800 with the state maximized.
        c.FrameState = wsMaximized;
        c.FrameHeight = 1000;
        c.FrameWidth = 1900;
        QString error;
        QVERIFY(SaveSettings(c, {}, &error));
        TComponentSettings again;
        LoadReopen(again);
        QCOMPARE(again.FrameHeight, 600);
        QCOMPARE(again.FrameWidth, 800);
        QCOMPARE(again.FrameState, qint32(wsMaximized));
        // The output pane state may be absent or true after this save, but not false.
        QVERIFY(!again.OutputWindowShown || *again.OutputWindowShown);
    }

    void outputPaneStateOnlyWhenStored()
    {
        StampRevision(SettingsRevision);
        TComponentSettings c;
        LoadReopen(c);
        // Nothing stored for the output pane leaves the optional empty.
        QVERIFY(!c.OutputWindowShown);
    }

    void shortColourBlockReplacesLeadingEntries()
    {
        StampRevision(SettingsRevision);
        const std::array<quint32, SyntaxElementCount> defaults = EnvironmentSettings.EditorForegroundColors;
        Store(TRegistryRoot::CurrentUser, [](TSettingsStore& s) {
            // The two 4-byte groups replace entries 0 and 1 as 0x00332211 and 0x00665544, and
            // entry 2 keeps its default.
            s.WriteBinary(QStringLiteral("Editor Foreground Colors"), QByteArray("\x11\x22\x33\x00\x44\x55\x66\x00", 8));
            // Longer than its block: not meant for it.
            s.WriteBinary(QStringLiteral("Editor Font Sytles"), QByteArray(13, '\x07'));
        });
        TComponentSettings c;
        LoadReopen(c);
        QCOMPARE(EnvironmentSettings.EditorForegroundColors[0], 0x00332211u);
        QCOMPARE(EnvironmentSettings.EditorForegroundColors[1], 0x00665544u);
        QCOMPARE(EnvironmentSettings.EditorForegroundColors[2], defaults[2]);
        // The 13-byte font style block is ignored, so style 0 stays fsBold rather than becoming 7.
        QCOMPARE(EnvironmentSettings.EditorFontStyles[0], quint8(fsBold));
    }

    void storedRootNeedsItsCompiler()
    {
        QTemporaryDir other;
        StampRevision(SettingsRevision);
        Store(TRegistryRoot::LocalMachine, [&](TSettingsStore& s) {
            s.WriteString(QStringLiteral("RootDir"), other.path());
            s.WriteString(QStringLiteral("Compiler"), QStringLiteral("other.exe"));
        });
        TComponentSettings c;
        LoadReopen(c);
        // The stored root has no compiler under it, so the installation root is kept. The stored
        // Compiler value is still loaded.
        QCOMPARE(EnvironmentSettings.RootDir, InstallationRoot());
        QCOMPARE(EnvironmentSettings.Compiler, QStringLiteral("other.exe"));

        // Once the compiler file exists under the other root, even empty, loading again keeps that
        // root. The same TComponentSettings is reused for this second load.
        QVERIFY(QDir(other.path()).mkpath(QStringLiteral("BIN")));
        QFile compiler(other.path() + QLatin1String(DefaultCompilerPath));
        QVERIFY(compiler.open(QIODevice::WriteOnly));
        compiler.close();
        LoadReopen(c);
        QCOMPARE(EnvironmentSettings.RootDir, other.path());
    }

    // A settings file that cannot be replaced: a folder in its place stops
    // even a process with every right.
    static void BlockFile(const QString& path)
    {
        // A folder with the file's path cannot be opened as a file to write, whatever rights the
        // process has.
        QFile::remove(path);
        QVERIFY(QDir().mkpath(path));
    }

    void unwritableMachinePartStillSavesUser()
    {
        const QString machineFile = TSettingsStore(TRegistryRoot::LocalMachine).FileName();
        BlockFile(machineFile);
        TComponentSettings c;
        // Loading must not stop when the machine-wide file is a folder.
        LoadReopen(c); // start-up goes on
        QString error;
        // Saving still succeeds when the user part is written, and Last File 1 is readable
        // afterwards.
        QVERIFY2(SaveSettings(c, {QStringLiteral("/w/x.pas")}, &error), qPrintable(error));
        TSettingsStore user(TRegistryRoot::CurrentUser);
        QVERIFY(user.OpenKey(Key, false));
        QCOMPARE(user.ReadString(QStringLiteral("Last File 1")), std::optional<QString>(QStringLiteral("/w/x.pas")));
        // Without the stamp every start is a first run.
        bool loaded = true;
        LoadReopen(c, &loaded);
        QVERIFY(!loaded);
        // The folder is removed here because init removes only files.
        QDir(machineFile).removeRecursively();
    }

    void unwritableUserPartIsReported()
    {
        const QString userFile = TSettingsStore(TRegistryRoot::CurrentUser).FileName();
        BlockFile(userFile);
        QString error;
        // A failed user part makes SaveSettings return false, and the error text includes the
        // file's path.
        QVERIFY(!SaveSettings(TComponentSettings{}, {}, &error));
        QVERIFY(error.contains(userFile));
        QDir(userFile).removeRecursively();
    }
};

// Runs the tests inside a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
