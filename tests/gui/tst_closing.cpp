// Closing editor windows and the program: the save question and its three
// answers, and a shutdown that any modified window may stop.

#include <QTest>

#include "GuiFixture.h"
#include "editor/DCMemo.h"
#include "editor/MDIEdit.h"
#include "shell/MDIFrame.h"

// Each private slot is one Qt Test case; a slot with a _data partner runs once per row of that
// table and reads the row through QFETCH.
class TestClosing : public TGuiTest {
    Q_OBJECT

private slots:
    void unmodifiedWindowClosesWithoutQuestion();
    void closeQuestionAnswers_data();
    void closeQuestionAnswers();
    void untitledYesThenCancelledSaveAsKeepsWindow();
    void shutdownStopsAtCancel_data();
    void shutdownStopsAtCancel();
    void shutdownSavesOnYes();
};

void TestClosing::unmodifiedWindowClosesWithoutQuestion()
{
    // b.pas is the active window, so closing it leaves only a.pas; the empty Messages shows that
    // no save question was asked.
    Start({MakeFile("a.pas"), MakeFile("b.pas")});
    CloseWindow(Active());
    QCOMPARE(Captions(), QStringList{"a.pas"});
    QVERIFY(Messages.isEmpty());
}

// Only Yes writes the file, and only Cancel keeps the window open; No discards the edit and closes
// the window.
void TestClosing::closeQuestionAnswers_data()
{
    QTest::addColumn<TMsgButton>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Yes") << mbYes << true << true;
    QTest::newRow("No") << mbNo << true << false;
    QTest::newRow("Cancel") << mbCancel << false << false;
}

void TestClosing::closeQuestionAnswers()
{
    QFETCH(TMsgButton, answer);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    const QString file = MakeFile("prog.pas");
    Start({file});
    TEditForm* form = Active();
    Type(form, "{x}");
    // The answer is queued before the close so that it replies to the save question the close
    // raises.
    Answers = {answer};
    CloseWindow(form);

    QCOMPARE(MessageTexts(), QStringList{"Save changes to " + file + "?"});
    QCOMPARE(Messages[0].Buttons, mbYes | mbNo | mbCancel);
    QCOMPARE(WindowCount(), closed ? 0 : 1);
    QCOMPARE(Contents(file), saved ? "{x}" + SampleSource : SampleSource);
    // A cancelled close keeps the typed text; the sample is stripped of carriage returns before
    // comparing because the editor text holds none.
    if (!closed)
        QCOMPARE(TextOf(Active()), "{x}" + QString::fromLatin1(SampleSource).remove('\r'));
}

void TestClosing::untitledYesThenCancelledSaveAsKeepsWindow()
{
    Start();
    TEditForm* form = Active();
    const QString question = "Save changes to " + form->FileName + "?";
    Type(form, "program kept;");
    Answers = {mbYes};
    CloseWindow(form); // Save As is cancelled: the dialog handler has no answer
    QCOMPARE(MessageTexts(), QStringList{question});
    // Answering Yes on an untitled window opens one file dialog, and cancelling it leaves the
    // window open, untitled and still modified.
    QCOMPARE(Dialogs.size(), 1);
    QCOMPARE(WindowCount(), 1);
    QCOMPARE(TextOf(Active()), QString("program kept;"));
    QVERIFY(Active()->IsUntitled);
    QVERIFY(Active()->Editor->Modified());
}

void TestClosing::shutdownStopsAtCancel_data()
{
    QTest::addColumn<QList<TMsgButton>>("answers");
    QTest::newRow("first window cancels") << QList<TMsgButton>{mbCancel};
    QTest::newRow("second window cancels") << QList<TMsgButton>{mbNo, mbCancel};
}

void TestClosing::shutdownStopsAtCancel()
{
    QFETCH(QList<TMsgButton>, answers);
    Start({MakeFile("a.pas"), MakeFile("b.pas")});
    for (TEditForm* form : Frame->EditWindows())
        Type(form, "x");
    Answers = answers;
    // close() returns false when shutdown is refused; Flush lets pending events run before Frame
    // is checked, and in shutdownSavesOnYes Frame is null afterwards.
    QVERIFY(!Frame->close());
    Flush();
    QVERIFY(Frame);
    QVERIFY(Frame->isVisible());
    QCOMPARE(Messages.size(), answers.size());
    // Both windows remain, so a No given before a later Cancel does not close its window.
    QCOMPARE(Captions(), (QStringList{"b.pas", "a.pas"}));
    QVERIFY(Child<QTimer>("Timer")->isActive());
}

void TestClosing::shutdownSavesOnYes()
{
    const QString a = MakeFile("a.pas");
    const QString b = MakeFile("b.pas");
    // c.pas is left unmodified, so only the two edited windows ask, and two Yes answers save both.
    Start({a, b, MakeFile("c.pas")});
    for (TEditForm* form : Frame->EditWindows())
        if (form->windowTitle() != "c.pas")
            Type(form, "{x}");
    Answers = {mbYes, mbYes};
    QVERIFY(Frame->close());
    Flush();
    QVERIFY(!Frame);
    QCOMPARE(Messages.size(), 2);
    QCOMPARE(Contents(a), "{x}" + SampleSource);
    QCOMPARE(Contents(b), "{x}" + SampleSource);
}

QTEST_MAIN(TestClosing)
#include "tst_closing.moc"
