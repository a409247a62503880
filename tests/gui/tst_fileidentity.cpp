// Which file a name means: names that differ only in letter case are two
// files where the file system says so, and a relative name on the command
// line means the folder the program was started in.

#include <QTest>

#include "GuiFixture.h"
#include "editor/MDIEdit.h"
#include "platform/PathHelpers.h"
#include "shell/MDIFrame.h"

class TestFileIdentity : public TGuiTest {
    Q_OBJECT

private slots:
    void namesDifferingInCaseAreTwoFiles();
    void relativeCommandLineNameMeansStartFolder();
};

void TestFileIdentity::namesDifferingInCaseAreTwoFiles()
{
    if (FileNameCaseSensitivity != Qt::CaseSensitive)
        QSKIP("letter case does not tell files apart here");
    const QString upper = MakeFile("UPPER.PAS", "{upper}\r\n");
    const QString lower = MakeFile("upper.pas", "{lower}\r\n");
    Start({upper, lower});
    QCOMPARE(Captions(), (QStringList{"upper.pas", "UPPER.PAS"}));
    // Opening one again brings its own window to the front.
    Frame->OpenFile(upper);
    QCOMPARE(WindowCount(), 2);
    QCOMPARE(Active()->FileName, upper);
    // A look-up by name takes the exact name first.
    QVERIFY(Frame->ActivateFile(lower));
    QCOMPARE(Active()->FileName, lower);
    QVERIFY(Frame->ActivateFile(upper));
    QCOMPARE(Active()->FileName, upper);
    QVERIFY(Messages.isEmpty());
}

void TestFileIdentity::relativeCommandLineNameMeansStartFolder()
{
    // An earlier run ended in the samples folder, which also has hello.pas.
    const QString samples = MakeFile("samples/hello.pas");
    const QString mine = MakeFile("mine/hello.pas");
    QDir::setCurrent(PathOf("samples"));
    Start();
    Frame->close();
    Flush();

    QDir::setCurrent(PathOf("mine"));
    Start({"hello.pas"});
    QCOMPARE(Active()->FileName, mine);
    Q_UNUSED(samples);
}

QTEST_MAIN(TestFileIdentity)
#include "tst_fileidentity.moc"
