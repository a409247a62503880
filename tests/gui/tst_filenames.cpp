// File names the system allows but UTF-8 does not describe, or that hold a
// line break: such a file opens, shows its odd bytes escaped, saves back to
// the very same name, and a find row naming it leads back to it. And a
// file with several names (hard links) keeps them all on the saved text.

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

#include "GuiFixture.h"
#include "editor/DCMemo.h"
#include "editor/MDIEdit.h"
#include "platform/FileNames.h"
#include "settings/EnvironmentSettings.h"
#include "shell/MDIFrame.h"
#include "tools/FindFls.h"

namespace {

// Writes a file under a name given as the system's bytes.
void WriteRaw(const QByteArray& name, const QByteArray& bytes)
{
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    ::close(fd);
}

QByteArray ReadRaw(const QByteArray& name)
{
    QByteArray bytes;
    const int fd = ::open(name.constData(), O_RDONLY);
    if (fd < 0)
        return "(missing)";
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, n);
    ::close(fd);
    return bytes;
}

} // namespace

class TestFileNames : public TGuiTest {
    Q_OBJECT

private slots:
    void oddNameOpensAndSavesBack_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Latin-1 byte") << QByteArray("caf\xe9.pas") << QStringLiteral("caf\\xE9.pas");
        QTest::newRow("line break") << QByteArray("a\nb.pas") << QStringLiteral("a\\nb.pas");
        QTest::newRow("UTF-8 stays as it is") << QByteArray("caf\xc3\xa9.pas") << QStringLiteral("caf\u00e9.pas");
    }

    void oddNameOpensAndSavesBack()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, caption);
        const QByteArray path = QFile::encodeName(Root) + '/' + name;
        WriteRaw(path, SampleSource);
        Start({DecodeFileName(path)});
        QVERIFY(Active());
        QCOMPARE(Active()->windowTitle(), caption);
        QCOMPARE(TextOf(Active()), QString::fromLatin1(SampleSource).remove(u'\r'));
        Type(Active(), "{x}");
        Active()->SaveItem->trigger();
        QVERIFY2(Messages.isEmpty(), qPrintable(MessageTexts().join(u'\n')));
        QCOMPARE(ReadRaw(path), "{x}" + SampleSource);
    }

    // A find row names the file as its caption shows it; a double click on
    // the row opens it.
    void findRowLeadsToOddName_data() { oddNameOpensAndSavesBack_data(); }

    void findRowLeadsToOddName()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, caption);
        QVERIFY(QDir(Root).mkdir(QStringLiteral("src")));
        const QByteArray path = QFile::encodeName(Root) + "/src/" + name;
        WriteRaw(path, "a\ntarget\n");
        Start();
        Action("FindInFilesItem")->trigger();
        TFindFilesForm* form = FindFls::Form();
        form->FindBox->setEditText(QStringLiteral("target"));
        form->FileMaskBox->setEditText(PathOf("src/"));
        form->OkButton->click();
        QTRY_VERIFY(!form->isVisible());

        auto* list = Frame->findChild<QAbstractItemView*>(QStringLiteral("FindFlsReport"));
        QVERIFY(list);
        const QModelIndex row = list->model()->index(0, 1);
        QCOMPARE(row.data().toString(), PathOf("src/") + caption + "(2): target");
        const QRect cell = list->visualRect(row);
        const QPoint where(cell.left() + 10, cell.center().y());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, where);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, where);
        QVERIFY(Active());
        QCOMPARE(EncodeFileName(Active()->FileName), path);
        QCOMPARE(Active()->Editor->CaretPos(), QPoint(0, 1));
    }

    // Every name of the file sees the saved text, with or without a backup.
    void hardLinkedFileSavedInPlace_data()
    {
        QTest::addColumn<bool>("backups");
        QTest::newRow("with backups") << true;
        QTest::newRow("without backups") << false;
    }

    void hardLinkedFileSavedInPlace()
    {
        QFETCH(bool, backups);
        const QString file = MakeFile("a.pas");
        const QString other = PathOf("b.pas");
        QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(other).constData()), 0);
        Start({file});
        EnvironmentSettings.CreateBackups = backups;
        Type(Active(), "{new}");
        Active()->SaveItem->trigger();
        QVERIFY(Messages.isEmpty());
        QCOMPARE(Contents(other), "{new}" + SampleSource);
        QCOMPARE(Contents(file), "{new}" + SampleSource);
        QCOMPARE(QFile::exists(PathOf("a.bak")), backups);
        // The copy made for the write is gone once it is done.
        QCOMPARE(QDir(Root).entryList({QStringLiteral("*.orx-*")}, QDir::Files | QDir::Hidden), QStringList());
    }
};

QTEST_MAIN(TestFileNames)
#include "tst_filenames.moc"
