// Settings across a restart: what the frame stores when it closes comes back
// at the next start, and a settings file that cannot be written is reported
// once without keeping the program from exiting.

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "GuiFixture.h"
#include "editor/DCMemo.h"
#include "editor/KeyMappings.h"
#include "editor/MDIEdit.h"
#include "options/EnvOpts.h"
#include "settings/SettingsIO.h"
#include "settings/EnvironmentSettings.h"
#include "platform/SettingsStore.h"
#include "shell/MDIFrame.h"
#include "shell/OutputPane.h"

class TestSettingsRestart : public TGuiTest {
    Q_OBJECT

    void Restart()
    {
        Frame->close();
        Flush();
        QVERIFY(!Frame);
        ReopenList.Clear();
        Start();
    }

private slots:
    void storedStateComesBack();
    void unwritableSettingsReportedOnce();
    void storedNumbersOutOfRange_data();
    void storedNumbersOutOfRange();
};

void TestSettingsRestart::storedStateComesBack()
{
    const QString a = MakeFile("a.pas");
    const QString b = MakeFile("sub/b.pas");
    Start({a, b});
    Action("CompReportItem")->trigger();
    QVERIFY(Pager()->isHidden());
    EnvironmentSettings.CreateBackups = false;
    QDir::setCurrent(PathOf("sub"));
    Restart();

    // The first start wrote the revision stamp; the second one reads it all.
    QCOMPARE(Action("LastFile1")->text(), "&1 " + b);
    QCOMPARE(Action("LastFile2")->text(), "&2 " + a);
    QVERIFY(!Action("LastFile3")->isVisible());
    QVERIFY(Pager()->isHidden());
    QVERIFY(!Action("CompReportItem")->isChecked());
    QVERIFY(Child<TSplitterBar>()->isVisibleTo(Frame));
    QVERIFY(!EnvironmentSettings.CreateBackups);
    // The blank start-up window follows the last directory.
    QCOMPARE(Active()->FileName, PathOf("sub/noname00.pas"));
}

void TestSettingsRestart::unwritableSettingsReportedOnce()
{
    Start();
    // A folder where the settings file should be: no process can replace it.
    const QString userFile = TSettingsStore(TRegistryRoot::CurrentUser).FileName();
    QVERIFY(QDir().mkpath(userFile));
    Frame->close();
    Flush();
    QVERIFY(!Frame);
    QCOMPARE(Messages.size(), 1);
    QCOMPARE(Messages[0].Kind, TMsgKind::Error);
    QVERIFY(Messages[0].Text.contains(QFileInfo(userFile).fileName()));
}

void TestSettingsRestart::storedNumbersOutOfRange_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("applied");

    QTest::newRow("gutter below") << "Gutter Width" << -100 << 8;
    QTest::newRow("gutter above") << "Gutter Width" << 100000 << 512;
    QTest::newRow("font zero") << "Font Size" << 0 << 1;
    QTest::newRow("font above") << "Font Size" << 100000 << 32;
    QTest::newRow("tab above") << "Spaces In Tab" << 100000 << 256;
    QTest::newRow("tab zero") << "Spaces In Tab" << 0 << 1;
    QTest::newRow("mapping unknown") << "Keystroke Mapping" << 77 << 0;
    QTest::newRow("mapping negative") << "Keystroke Mapping" << -1 << 0;
    QTest::newRow("mapping known") << "Keystroke Mapping" << 4 << 4;
}

// A hand-edited or damaged number in the stored settings reaches the
// editors, the options dialog and the next store by one rule.
void TestSettingsRestart::storedNumbersOutOfRange()
{
    QFETCH(QString, name);
    QFETCH(int, stored);
    QFETCH(int, applied);

    Start({MakeFile("a.pas")});
    Frame->close();
    Flush();
    {
        TSettingsStore user(TRegistryRoot::CurrentUser);
        QVERIFY(user.OpenKey(QString::fromLatin1(SettingsKeyPath), false));
        user.WriteInteger(name, stored);
        QVERIFY(user.Flush());
    }
    Start({PathOf("a.pas")});
    TDCMemo* editor = Active()->Editor;
    const TEnvironmentSettings& s = EnvironmentSettings;
    if (name == "Gutter Width") {
        QCOMPARE(s.GutterWidth, applied);
        QCOMPARE(editor->marginWidth(1), applied);
    } else if (name == "Font Size") {
        QCOMPARE(s.FontSize, applied);
        QCOMPARE(editor->MemoFont.pointSize(), applied);
    } else if (name == "Spaces In Tab") {
        QCOMPARE(s.SpacesInTab, applied);
        QCOMPARE(editor->tabWidth(), applied);
    } else {
        QCOMPARE(s.KeystrokeMapping, applied);
        QCOMPARE(editor->KeyMapping, KeyMappingNames().at(applied));
    }

    // The options dialog shows the applied value and OK keeps it.
    TEnvOpt* options = EnvOptForm();
    options->InitializeOptions();
    if (name == "Keystroke Mapping")
        QCOMPARE(options->KeyMappingListBox->currentRow(), applied);
    options->OkButton->click();
    Frame->close();
    Flush();
    TSettingsStore user(TRegistryRoot::CurrentUser);
    QVERIFY(user.OpenKey(QString::fromLatin1(SettingsKeyPath), false));
    QCOMPARE(user.ReadInteger(name), applied);
}

QTEST_MAIN(TestSettingsRestart)
#include "tst_settingsrestart.moc"
