// Settings across a restart: what the frame stores when it closes comes back
// at the next start, and a settings file that cannot be written is reported
// once without keeping the program from exiting.

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include "GuiFixture.h"
#include "editor/MDIEdit.h"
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

QTEST_MAIN(TestSettingsRestart)
#include "tst_settingsrestart.moc"
