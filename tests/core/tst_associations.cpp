// File associations: the classes-store layout of each kind, the checks and
// removals on it, and the desktop's side (desktop entry, MIME package,
// mimeapps.list), all in private folders of a temporary directory.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/SettingsStore.h"
#include "tools/AssociationTexts.h"
#include "tools/Associations.h"
#include "tools/DesktopAssociation.h"
#include "tools/Extension.h"
#include "tools/MimeAppsList.h"
#include "TestFiles.h"

namespace {

// Indices into TKindChoices as these tests use them.
constexpr size_t Pas = 0, Inc = 1, Bak = 5;

// The choices start value-initialised, so every kind is false; Only({}) unchecks everything, which
// Apply turns into removing each kind this program held.
TKindChoices Only(std::initializer_list<size_t> kinds)
{
    TKindChoices choices{};
    for (size_t k : kinds)
        choices[k] = true;
    return choices;
}

// Reads a key's unnamed value under the classes root; a missing key gives nullopt, which compares
// unequal to any QString, even an empty one.
std::optional<QString> DefaultOf(const QString& key)
{
    TSettingsStore store(TRegistryRoot::ClassesRoot);
    if (!store.OpenKey(key, false))
        return std::nullopt;
    return store.ReadString(QString());
}

bool KeyExists(const QString& key)
{
    TSettingsStore store(TRegistryRoot::ClassesRoot);
    return store.KeyExists(key);
}

// CRLF line ends, a comment line and an entry without a trailing ";" make up the foreign file that
// the tests expect back byte for byte.
const QByteArray ForeignMimeApps =
    "# kept as it is\r\n"
    "[Default Applications]\r\n"
    "text/x-pascal=kate.desktop;\r\n"
    "text/html=firefox.desktop\r\n"
    "\r\n"
    "[Added Associations]\r\n"
    "text/plain=gedit.desktop;\r\n";

} // namespace

class TstAssociations : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void registryLayoutOfPascal();
    void onlyThisProgramsAssociationCounts();
    void desktopAssociationAndItsRemoval();
    void malformedMimeAppsIsLeftAlone();
    void unwritableFolderIsReported();
    void backupsHaveTheirOwnType();
    void mimeAppsEditing_data();
    void mimeAppsEditing();
    void execProgram_data();
    void execProgram();
    void installedMenuEntry();

private:
    // Made afresh by init and dropped by cleanup, so each test starts with empty store and XDG
    // folders.
    std::unique_ptr<QTemporaryDir> dir_;
    QString program_;
    TXdgFolders xdg_;
    QString Apply(const TKindChoices& choices, const QString& program = {});
    QString QueryDefault(const QString& mimeType);
};

void TstAssociations::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    const QString base = dir_->path();
    // The store's location comes from this variable; unwritableFolderIsReported later points it
    // under a file to make the store fail.
    qputenv("ORXP_REGISTRY", QFile::encodeName(base + "/registry"));
    xdg_ = {base + "/data", base + "/config"};
    // A program file that exists, as xdg-mime checks the entry's program.
    program_ = base + "/orx/BIN/orxide";
    QVERIFY(QDir().mkpath(base + "/orx/BIN"));
    WriteFile(program_, "#!/bin/sh\n");
    // Owner read, write and execute, so the file counts as a runnable program.
    QFile::setPermissions(program_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TstAssociations::cleanup() { dir_.reset(); }

// Success gives an empty string, so QCOMPARE against QString() prints the error on failure; a
// failure with no message still gives text and cannot pass as success.
QString TstAssociations::Apply(const TKindChoices& choices, const QString& program)
{
    QString error;
    if (ApplyAssociations(choices, program.isEmpty() ? program_ : program, xdg_, &error))
        return {};
    return error.isEmpty() ? QStringLiteral("failed without a message") : error;
}

// Asks xdg-mime for the default application, with every XDG folder and HOME inside the temporary
// directory.
QString TstAssociations::QueryDefault(const QString& mimeType)
{
    QProcess query;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", xdg_.DataHome);
    env.insert("XDG_CONFIG_HOME", xdg_.ConfigHome);
    // A folder that does not exist, so no system-wide mimeapps.list answers the query.
    env.insert("XDG_CONFIG_DIRS", dir_->path() + "/none");
    env.insert("HOME", dir_->path());
    // With the desktop-session variables gone, xdg-mime takes its generic lookup instead of a
    // desktop's own tool.
    env.remove("XDG_CURRENT_DESKTOP");
    env.remove("DE");
    env.remove("KDE_FULL_SESSION");
    env.remove("GNOME_DESKTOP_SESSION_ID");
    query.setProcessEnvironment(env);
    query.start(QStringLiteral("xdg-mime"), {"query", "default", mimeType});
    // A timeout returns text that never equals a desktop id, so the caller's comparison fails.
    if (!query.waitForFinished(30000))
        return QStringLiteral("(xdg-mime did not finish)");
    return QString::fromUtf8(query.readAllStandardOutput()).trimmed();
}

void TstAssociations::registryLayoutOfPascal()
{
    QCOMPARE(Apply(Only({Pas})), QString());
    const QString x = program_;
    QCOMPARE(DefaultOf(".pas"), QString("PascalFile"));
    TSettingsStore shellNew(TRegistryRoot::ClassesRoot);
    QVERIFY(shellNew.OpenKey(".pas\\ShellNew", false));
    QCOMPARE(shellNew.ReadString("Command"), x + " \"\"");
    QCOMPARE(DefaultOf("PascalFile"), QString("Pascal File"));
    QCOMPARE(DefaultOf("PascalFile\\DefaultIcon"), x + ",3");
    QCOMPARE(DefaultOf("PascalFile\\Shell\\Open"), QString("&Open"));
    QCOMPARE(DefaultOf("PascalFile\\Shell\\Open\\command"), x + " \"%1\"");
    // A kind left unchecked gets no key at all.
    QVERIFY(!KeyExists(".inc"));
    QCOMPARE(RegisteredKinds(x), Only({Pas}));

    // Unchecking removes the extension and its type entirely.
    QCOMPARE(Apply(Only({})), QString());
    QVERIFY(!KeyExists(".pas"));
    QVERIFY(!KeyExists("PascalFile"));
    QCOMPARE(RegisteredKinds(x), Only({}));
}

void TstAssociations::onlyThisProgramsAssociationCounts()
{
    // Another program has .inc; leaving it unchecked leaves it alone.
    QString error;
    TExtension other;
    // Registered as ".INC" yet read back through ".inc", so the tests count on case-insensitive
    // keys.
    QVERIFY(other.Register(".INC", "Include File", "/usr/bin/kate", &error));
    QCOMPARE(DefaultOf(".inc"), QString("IncludeFile"));
    QCOMPARE(Apply(Only({Pas})), QString());
    // Kate's command is left exactly as that registration wrote it.
    QCOMPARE(DefaultOf("IncludeFile\\Shell\\Open\\command"), QString("/usr/bin/kate "));

    // Letter case does not matter; another folder is another program.
    QCOMPARE(RegisteredKinds(program_.toUpper()), Only({Pas}));
    const QString moved = dir_->path() + "/elsewhere/orxide";
    QCOMPARE(RegisteredKinds(moved), Only({}));
    // Removing everything for a program in another folder touches none of program_'s keys or its
    // desktop entry.
    QCOMPARE(Apply(Only({}), moved), QString());
    QVERIFY(KeyExists(".pas"));
    QVERIFY(QFileInfo::exists(xdg_.DesktopEntryPath()));

    // Checking a kind takes it over.
    QCOMPARE(Apply(Only({Pas, Inc})), QString());
    // Checking Inc replaces the other program's open command with this one.
    QCOMPARE(DefaultOf("IncludeFile\\Shell\\Open\\command"), program_ + " \"%1\"");
}

void TstAssociations::desktopAssociationAndItsRemoval()
{
    if (QStandardPaths::findExecutable("xdg-mime").isEmpty())
        QSKIP("xdg-utils is not installed (scripts/install-deps.sh installs it)");
    QVERIFY(QDir().mkpath(xdg_.ConfigHome));
    WriteFile(xdg_.MimeAppsPath(), ForeignMimeApps);

    QCOMPARE(Apply(Only({Pas, Inc})), QString());
    QCOMPARE(QueryDefault("text/x-pascal"), QString(AssocDesktopId));
    QCOMPARE(QueryDefault("text/x-orxpascal-include"), QString(AssocDesktopId));
    const QByteArray entry = ReadFile(xdg_.DesktopEntryPath());
    // The entry lists both types, each followed by ";", and the line ends in "\n".
    QVERIFY(entry.contains("MimeType=text/x-pascal;text/x-orxpascal-include;\n"));
    QVERIFY(entry.contains("Exec=" + program_.toUtf8() + " %F\n"));
    // Our own type is defined, and the shared one is not redefined.
    const QByteArray package = ReadFile(xdg_.MimePackagePath());
    QVERIFY(package.contains("type=\"text/x-orxpascal-include\""));
    QVERIFY(package.contains("pattern=\"*.inc\""));
    // The shared text/x-pascal type is not redefined; the package defines only this program's own
    // include type.
    QVERIFY(!package.contains("text/x-pascal\""));
    // Checked only when update-mime-database exists, since that tool writes globs2.
    if (!QStandardPaths::findExecutable("update-mime-database").isEmpty())
        QVERIFY(ReadFile(xdg_.MimeFolder() + "/globs2").contains("text/x-orxpascal-include:*.inc"));
    // The earlier default follows ours; every other line is as it was.
    QCOMPARE(ReadFile(xdg_.MimeAppsPath()),
             QByteArray(ForeignMimeApps).replace("text/x-pascal=kate.desktop;\r\n",
                                                 "text/x-pascal=orxide-open.desktop;kate.desktop;\r\n")
                 .replace("text/html=firefox.desktop\r\n",
                          "text/html=firefox.desktop\r\ntext/x-orxpascal-include=orxide-open.desktop;\n"));

    // Removing the include kind keeps Pascal's association.
    QCOMPARE(Apply(Only({Pas})), QString());
    QCOMPARE(QueryDefault("text/x-pascal"), QString(AssocDesktopId));
    QVERIFY(!ReadFile(xdg_.DesktopEntryPath()).contains("include"));
    // With Pascal alone, no own type is left to define, so the package file is deleted.
    QVERIFY(!QFileInfo::exists(xdg_.MimePackagePath()));

    // Removing the last kind gives the file back byte for byte.
    QCOMPARE(Apply(Only({})), QString());
    QCOMPARE(ReadFile(xdg_.MimeAppsPath()), ForeignMimeApps);
    QVERIFY(!QFileInfo::exists(xdg_.DesktopEntryPath()));
    QVERIFY(QueryDefault("text/x-pascal") != QString(AssocDesktopId));
}

void TstAssociations::malformedMimeAppsIsLeftAlone()
{
    const QByteArray malformed = "[Default Applications]\ntext/plain=gedit.desktop;\nthis is not an entry\n";
    QVERIFY(QDir().mkpath(xdg_.ConfigHome));
    WriteFile(xdg_.MimeAppsPath(), malformed);
    const QString error = Apply(Only({Pas, Inc}));
    QVERIFY2(error.contains("mimeapps.list") && error.contains(" 3 "), qPrintable(error));
    QCOMPARE(ReadFile(xdg_.MimeAppsPath()), malformed);
    // Nothing says the kind is associated: not the store, not the desktop.
    QCOMPARE(RegisteredKinds(program_), Only({}));
    QVERIFY(!QFileInfo::exists(xdg_.DesktopEntryPath()));
    QVERIFY(!QFileInfo::exists(xdg_.MimePackagePath()));
}

void TstAssociations::unwritableFolderIsReported()
{
    // A file stands where the folder should be made: not even an
    // administrator can write there.
    WriteFile(dir_->path() + "/blocked", "x");
    xdg_.ConfigHome = dir_->path() + "/blocked/config";
    const QString error = Apply(Only({Inc}));
    // The error names the folder that could not be made, in native separators.
    QVERIFY2(error.contains(QDir::toNativeSeparators(dir_->path() + "/blocked/config")), qPrintable(error));
    QCOMPARE(RegisteredKinds(program_), Only({}));
    QVERIFY(!QFileInfo::exists(xdg_.DesktopEntryPath()));
    QVERIFY(!QFileInfo::exists(xdg_.MimePackagePath()));

    // The store fails after the desktop's side was written: that goes too,
    // and a kind associated before stays as it was.
    xdg_.ConfigHome = dir_->path() + "/config";
    QCOMPARE(Apply(Only({Pas})), QString());
    const QByteArray entry = ReadFile(xdg_.DesktopEntryPath());
    const QByteArray mimeApps = ReadFile(xdg_.MimeAppsPath());
    qputenv("ORXP_REGISTRY", QFile::encodeName(dir_->path() + "/blocked/registry"));
    // Registering .pas fails in the store after the desktop files were rewritten. Those files must
    // match the Pas-only state saved above, and no package may be left behind.
    QCOMPARE(Apply(Only({Pas, Inc})), QString(FailedToSetData).arg(".pas"));
    QCOMPARE(ReadFile(xdg_.DesktopEntryPath()), entry);
    QCOMPARE(ReadFile(xdg_.MimeAppsPath()), mimeApps);
    QVERIFY(!QFileInfo::exists(xdg_.MimePackagePath()));
}

// Backups get a type of their own that matches *.bak alone: the shared
// application/x-trash also stands for *~, *.old and others. A default this
// program once took on application/x-trash is given back.
void TstAssociations::backupsHaveTheirOwnType()
{
    QVERIFY(QDir().mkpath(xdg_.ConfigHome));
    WriteFile(xdg_.MimeAppsPath(), "[Default Applications]\napplication/x-trash=orxide-open.desktop;ark.desktop;\n");
    QCOMPARE(Apply(Only({Bak})), QString());
    // Our id is taken off application/x-trash, leaving ark as its default, and the new backup type
    // gets its own entry.
    QCOMPARE(ReadFile(xdg_.MimeAppsPath()), QByteArray("[Default Applications]\napplication/x-trash=ark.desktop;\n"
                                                       "application/x-orxpascal-backup=orxide-open.desktop;\n"));
    QVERIFY(ReadFile(xdg_.DesktopEntryPath()).contains("MimeType=application/x-orxpascal-backup;\n"));
    const QByteArray package = ReadFile(xdg_.MimePackagePath());
    QVERIFY(package.contains("<glob pattern=\"*.bak\" weight=\"60\"/>"));
    // A single glob, so the backup type matches *.bak and nothing else.
    QCOMPARE(package.count("<glob "), 1);
    if (!QStandardPaths::findExecutable("update-mime-database").isEmpty()) {
        const QByteArray globs = ReadFile(xdg_.MimeFolder() + "/globs2");
        QVERIFY2(globs.contains("60:application/x-orxpascal-backup:*.bak"), globs.constData());
        QVERIFY(!globs.contains("x-orxpascal-backup:*~"));
    }
    if (!QStandardPaths::findExecutable("xdg-mime").isEmpty()) {
        QCOMPARE(QueryDefault("application/x-orxpascal-backup"), QString(AssocDesktopId));
        QVERIFY(QueryDefault("application/x-trash") != QString(AssocDesktopId));
    }
    QCOMPARE(Apply(Only({})), QString());
    // Removing the backup kind keeps the default that was given back.
    QCOMPARE(ReadFile(xdg_.MimeAppsPath()), QByteArray("[Default Applications]\napplication/x-trash=ark.desktop;\n"));
}

void TstAssociations::mimeAppsEditing_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("add");
    QTest::addColumn<QByteArray>("after");
    // An empty file gets the group created for the new entry.
    QTest::newRow("empty file") << QByteArray() << true << QByteArray("[Default Applications]\ntext/x-pascal=me.desktop;\n");
    // The missing final line end is added, then a blank line and the new group.
    QTest::newRow("no group, no last line end")
        << QByteArray("[Added Associations]\ntext/plain=a;") << true
        << QByteArray("[Added Associations]\ntext/plain=a;\n\n[Default Applications]\ntext/x-pascal=me.desktop;\n");
    // The new entry follows the group's last entry, ahead of its blank lines.
    QTest::newRow("entry goes before the blank lines of its group")
        << QByteArray("[Default Applications]\ntext/plain=a;\n\n[X]\n") << true
        << QByteArray("[Default Applications]\ntext/plain=a;\ntext/x-pascal=me.desktop;\n\n[X]\n");
    QTest::newRow("already first") << QByteArray("[Default Applications]\ntext/x-pascal=me.desktop;b;\n") << true
                                   << QByteArray("[Default Applications]\ntext/x-pascal=me.desktop;b;\n");
    QTest::newRow("moved to the front") << QByteArray("[Default Applications]\ntext/x-pascal=b;me.desktop;\n") << true
                                        << QByteArray("[Default Applications]\ntext/x-pascal=me.desktop;b;\n");
    QTest::newRow("remove the only id") << QByteArray("[Default Applications]\ntext/x-pascal=me.desktop;\nx/y=z;\n")
                                        << false << QByteArray("[Default Applications]\nx/y=z;\n");
    // An edited line keeps its CRLF ending.
    QTest::newRow("remove keeps others") << QByteArray("[Default Applications]\r\ntext/x-pascal=me.desktop;b;\r\n")
                                         << false << QByteArray("[Default Applications]\r\ntext/x-pascal=b;\r\n");
    // Removal only looks in [Default Applications].
    QTest::newRow("remove ignores other groups")
        << QByteArray("[Added Associations]\ntext/x-pascal=me.desktop;\n") << false
        << QByteArray("[Added Associations]\ntext/x-pascal=me.desktop;\n");
}

void TstAssociations::mimeAppsEditing()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, add);
    QFETCH(QByteArray, after);
    TMimeAppsList list;
    QVERIFY(list.Parse(before, nullptr));
    if (add)
        list.AddDefault("text/x-pascal", "me.desktop");
    else
        list.RemoveDefault("text/x-pascal", "me.desktop");
    QCOMPARE(list.Bytes(), after);
}

void TstAssociations::execProgram_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("exec");
    QTest::newRow("plain") << "/opt/orx/BIN/orxide" << "/opt/orx/BIN/orxide";
    QTest::newRow("percent") << "/opt/100%/orxide" << "/opt/100%%/orxide";
    // A path with a blank is wrapped in double quotes.
    QTest::newRow("blank") << "/home/a b/orxide" << "\"/home/a b/orxide\"";
    // Inside the quotes, '"', '$' and '\' each get a backslash (\", \$, \\), and then every
    // backslash is doubled again. So '"' ends as \\", '$' as \\$, and '\' as \\\\.
    QTest::newRow("quote, dollar, backslash") << "/x/\"$\\/orxide" << "\"/x/\\\\\"\\\\$\\\\\\\\/orxide\"";
}

void TstAssociations::execProgram()
{
    QFETCH(QString, path);
    QFETCH(QString, exec);
    QCOMPARE(DesktopExecProgram(path), exec);
}

// An installation's menu entry shows in the menus, is never taken for the
// dialog's own entry, and offers the program for the source types the
// installed MIME package defines, not for backups.
void TstAssociations::installedMenuEntry()
{
    // A menu entry for an installed program, not the association dialog's entry.
    const QByteArray entry = MenuEntryText(QStringLiteral("/usr/bin/orxide"));
    QVERIFY(entry.contains("Exec=/usr/bin/orxide %F\n"));
    QVERIFY(!entry.contains("NoDisplay"));
    QVERIFY(!entry.contains(AssocMarkerKey));
    const QByteArray package = MimePackageText(OwnMimeTypes());
    QVERIFY(!OwnMimeTypes().isEmpty());
    // Each own type is defined in the package, and the entry offers it exactly when it is a text/
    // type, which keeps the backup type out.
    for (const QString& type : OwnMimeTypes())
        QVERIFY2(package.contains("type=\"" + type.toUtf8() + '"')
                     && entry.contains(type.toUtf8() + ';') == type.startsWith(QLatin1String("text/")),
                 qPrintable(type));
    QVERIFY(entry.contains("MimeType=text/x-pascal;"));
    QVERIFY(!entry.contains("backup") && !entry.contains("application/x-trash"));
}

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstAssociations)
#include "tst_associations.moc"
