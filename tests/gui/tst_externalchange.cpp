// Files changed by other programs while open, and files the user may not
// write.

#include <QTest>

#include "GuiFixture.h"
#include "editor/DCMemo.h"
#include "editor/MDIEdit.h"
#include "shell/MDIFrame.h"

namespace {

// Exact text of the reload question, compared with the messages the fixture records.
const QString ReloadQuestion = "Edited file has been changed. Reload from disk?";

} // namespace

class TestExternalChange : public TGuiTest {
    Q_OBJECT

private slots:
    void changedFileAsksOnce_data();
    void changedFileAsksOnce();
    void timerNoticesChange();
    void untitledWindowIsNeverAsked();
    void readOnlyFileOpensReadOnly();
};

void TestExternalChange::changedFileAsksOnce_data()
{
    // Each row gives the answer the fixture hands to the reload question.
    QTest::addColumn<TMsgButton>("answer");
    QTest::newRow("Yes reloads") << mbYes;
    QTest::newRow("No keeps the text") << mbNo;
}

void TestExternalChange::changedFileAsksOnce()
{
    QFETCH(TMsgButton, answer);
    const QString file = MakeFile("prog.pas");
    Start({file});
    TEditForm* form = Active();
    Type(form, "{x}");
    const QString typed = TextOf(form);
    // Kept to show that the check records the new date, whichever answer is given.
    const quint32 dateWhenOpened = form->FileDate;

    // Unchanged on disk: nothing to ask.
    Frame->TimerTimer();
    QVERIFY(Messages.isEmpty());

    RewriteLater(file, "changed\r\nline 2\r\n");
    Answers = {answer};
    Frame->TimerTimer();
    QCOMPARE(MessageTexts(), QStringList{ReloadQuestion});
    // The new date is stored even when the answer is No, which is why the next tick asks nothing.
    QVERIFY(form->FileDate != dateWhenOpened);
    if (answer == mbYes) {
        // The CRLF line ends on disk read back as plain LF.
        QCOMPARE(TextOf(form), QString("changed\nline 2\n"));
        QVERIFY(!form->Editor->Modified());
        QCOMPARE(Frame->StatusPanelText(1), QString());
        // After "{x}" was typed the caret stood at column 3, and the reload keeps it there.
        QCOMPARE(form->Editor->CaretPos(), QPoint(3, 0));
    } else {
        QCOMPARE(TextOf(form), typed);
        QVERIFY(form->Editor->Modified());
    }

    // The same change is not asked about again.
    Frame->TimerTimer();
    QCOMPARE(Messages.size(), 1);
}

void TestExternalChange::timerNoticesChange()
{
    const QString file = MakeFile("prog.pas");
    Start({file});
    RewriteLater(file, "changed\r\n");
    Answers = {mbYes};
    // Here the frame's own timer must find the change, so this waits up to 3000 ms for the
    // question.
    QTRY_COMPARE_WITH_TIMEOUT(Messages.size(), 1, 3000);
    QCOMPARE(TextOf(Active()), QString("changed\n"));
}

void TestExternalChange::untitledWindowIsNeverAsked()
{
    Start();
    TEditForm* form = Active();
    // A file of the untitled window's name appears and changes.
    WriteBytes(form->FileName, "other\r\n");
    Frame->TimerTimer();
    RewriteLater(form->FileName, "other again\r\n");
    Frame->TimerTimer();
    QVERIFY(Messages.isEmpty());
    QCOMPARE(TextOf(form), QString());
}

void TestExternalChange::readOnlyFileOpensReadOnly()
{
    const QString file = MakeFile("prog.pas");
    // When this user can still write the file, as an administrator may, the test cannot run.
    if (!MakeReadOnly(file))
        QSKIP("this user may write a read-only file");
    Start({file});
    TEditForm* form = Active();
    QVERIFY(form->ReadOnlyItem->isChecked());
    QVERIFY(form->Editor->ReadOnly());
    // A read-only file is opened with date 0.
    QCOMPARE(form->FileDate, 0u);
    Type(form, "x");
    // The typed key is refused, so the text is still the sample with its carriage returns removed.
    QCOMPARE(TextOf(form), QString::fromLatin1(SampleSource).remove('\r'));
    QVERIFY(!form->Editor->Modified());
    QVERIFY(Messages.isEmpty());
}

QTEST_MAIN(TestExternalChange)
#include "tst_externalchange.moc"
