// The editor window on its own and through its signals: it works without a
// frame, and the frame's status bar and tool buttons follow the active
// window only.

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include "GuiFixture.h"
#include "editor/DCMemo.h"
#include "editor/MDIEdit.h"
#include "shell/MDIFrame.h"

class TestEditWindow : public TGuiTest {
    Q_OBJECT

private slots:
    void windowWorksWithoutFrame();
    void frameFollowsActiveWindowOnly();
    void commandChordsTypeNothing_data();
    void commandChordsTypeNothing();
    void caretPanelFitsLargeNumbers();
    void longLineIsNamedInTheStatusBar();
    void keysReportEachChangeOnce();
};

void TestEditWindow::windowWorksWithoutFrame()
{
    const QString file = MakeFile("alone.pas");
    QPointer<TEditForm> form = new TEditForm;
    QSignalSpy status(form, &TEditForm::StatusChanged);
    QSignalSpy undo(form, &TEditForm::UndoStateChanged);
    QSignalSpy saved(form, &TEditForm::Saved);
    QSignalSpy closing(form, &TEditForm::Closing);
    QVERIFY(form->LoadFile(file));
    form->FileName = file;
    form->show();

    Type(form, "{x}");
    QVERIFY(!status.isEmpty());
    QCOMPARE(form->StatusTexts(), (QStringList{"   4:   1", "Modified", "Insert", ""}));
    QCOMPARE(undo.last(), (QVariantList{true, false}));

    form->SaveItem->trigger();
    QCOMPARE(saved.size(), 1);
    QCOMPARE(Contents(file), "{x}" + SampleSource);
    QCOMPARE(form->StatusTexts().at(1), QString());

    form->CloseItem->trigger();
    Flush();
    QCOMPARE(closing.size(), 1);
    QVERIFY(!form);
    QVERIFY(Messages.isEmpty());
}

void TestEditWindow::frameFollowsActiveWindowOnly()
{
    Start({MakeFile("a.pas"), MakeFile("b.pas")});
    TEditForm* b = Active();
    TEditForm* a = Frame->EditWindows().at(1);
    QCOMPARE(a->windowTitle(), QString("a.pas"));

    // Typing into the window behind changes nothing the frame shows.
    Type(a, "{x}");
    QCOMPARE(Frame->StatusPanelText(1), QString());
    QVERIFY(!Action("UndoButton")->isEnabled());

    Action("NextItem")->trigger();
    QCOMPARE(Active(), a);
    QCOMPARE(Frame->StatusPanelText(1), QString("Modified"));
    QVERIFY(Action("UndoButton")->isEnabled());

    // Closing the last but one window keeps the tile commands; closing the
    // last one takes them away while it is still closing.
    CloseWindow(b);
    QVERIFY(Action("TileHorizontallyItem")->isEnabled());
    Answers = {mbNo};
    CloseWindow(a);
    QCOMPARE(WindowCount(), 0);
    QVERIFY(!Action("TileHorizontallyItem")->isEnabled());
    QVERIFY(!Action("UndoButton")->isEnabled());
}

void TestEditWindow::commandChordsTypeNothing_data()
{
    QTest::addColumn<char>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    QTest::newRow("Alt+Q") << 'q' << alt;
    QTest::newRow("Alt+J") << 'j' << alt;
    QTest::newRow("Alt+K") << 'k' << alt;
    QTest::newRow("Alt+X") << 'x' << alt;
    QTest::newRow("Alt+Y") << 'y' << alt;
    QTest::newRow("Alt+5") << '5' << alt;
    QTest::newRow("Alt+Shift+Y") << 'Y' << (alt | Qt::ShiftModifier);
    QTest::newRow("Ctrl+Q") << 'q' << ctrl;
    QTest::newRow("Ctrl+J") << 'j' << ctrl;
    QTest::newRow("Ctrl+Shift+Q") << 'Q' << (ctrl | Qt::ShiftModifier);
    QTest::newRow("Meta+Q") << 'q' << Qt::KeyboardModifiers(Qt::MetaModifier);
}

void TestEditWindow::commandChordsTypeNothing()
{
    QFETCH(char, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    Start({MakeFile("prog.pas")});
    TEditForm* form = Active();
    QTest::keyClick(form->Editor, key, modifiers);
    QCOMPARE(TextOf(form), QString::fromLatin1(SampleSource).remove('\r'));
    QVERIFY(!form->Editor->Modified());
    // The same key without the chord types as usual.
    QTest::keyClick(form->Editor, key, modifiers & Qt::ShiftModifier);
    QCOMPARE(TextOf(form).at(0), QChar::fromLatin1(key));
}

void TestEditWindow::caretPanelFitsLargeNumbers()
{
    Start({MakeFile("long.pas", QByteArray(500000, '\n'))});
    Active()->Editor->SetCaretPos(0, 500000);
    // The editor reports the caret once it has updated its view.
    QTRY_COMPARE(Frame->StatusPanelText(0), QString("   1:500001"));
    const QString text = Frame->StatusPanelText(0);
    QLabel* panel = Child<QLabel>("StatusPanel0");
    QVERIFY(panel->contentsRect().width() >= panel->fontMetrics().horizontalAdvance(text));
    QCOMPARE(Frame->StatusPanelText(3), QString());
}

void TestEditWindow::longLineIsNamedInTheStatusBar()
{
    // A line just short of the limit says nothing; one beyond it is named,
    // for its own window only.
    // Characters count, not bytes: "\xC3\xA9" is one.
    const QByteArray fine = "begin\n" + QByteArray(TDCMemo::LongLineLimit - 1, 'x') + "\xC3\xA9\nend.\n";
    const QByteArray tooLong = "begin\n\n" + QByteArray(TDCMemo::LongLineLimit + 1, 'x') + "\nend.\n";
    Start({MakeFile("fine.pas", fine), MakeFile("long.pas", tooLong)});
    TEditForm* longForm = Active();
    QCOMPARE(Frame->StatusPanelText(3), QString("Long line"));
    QCOMPARE(Child<QLabel>("StatusPanel3")->toolTip(),
             QString("Line 3 is longer than 100000 characters: typing in it is slow."));
    Action("NextItem")->trigger();
    QVERIFY(Active() != longForm);
    QCOMPARE(Frame->StatusPanelText(3), QString());
    QCOMPARE(Child<QLabel>("StatusPanel3")->toolTip(), QString());
}

void TestEditWindow::keysReportEachChangeOnce()
{
    Start({MakeFile("prog.pas")});
    TEditForm* form = Active();
    TDCMemo* editor = form->Editor;
    QSignalSpy changes(editor, &TDCMemo::OnChange);
    QSignalSpy states(editor, &TDCMemo::OnStateChange);
    auto changesAfter = [&](const std::function<void()>& action) {
        changes.clear();
        action();
        return changes.size();
    };

    QCOMPARE(changesAfter([&] { QTest::keyClicks(editor, "ab"); }), 2);
    QVERIFY(TextOf(form).startsWith("ab"));
    QCOMPARE(changesAfter([&] { QTest::keyClick(editor, Qt::Key_Left); }), 0);
    QCOMPARE(changesAfter([&] { QTest::keyClick(editor, Qt::Key_Backspace); }), 1);
    QVERIFY(TextOf(form).startsWith("b"));
    // A key that runs a command of many pieces, and undo, report once.
    QCOMPARE(changesAfter([&] { QTest::keyClick(editor, Qt::Key_Return); }), 1);
    QCOMPARE(changesAfter([&] { QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier); }), 1);
    QVERIFY(TextOf(form).startsWith("b"));
    // Text from an input method.
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("\xC3\xA9"));
    QCOMPARE(changesAfter([&] { QApplication::sendEvent(editor, &commit); }), 1);
    QCOMPARE(TextOf(form).left(2), QString::fromUtf8("\xC3\xA9" "b"));
    QVERIFY(editor->Modified());
    // A change made by a program, not a key, is reported too, and so are
    // the commands of the menus and their keys.
    QCOMPARE(changesAfter([&] { editor->insert("x"); }), 1);
    QApplication::clipboard()->setText("pasted");
    QCOMPARE(changesAfter([&] { form->Paste1->trigger(); }), 1);
    QVERIFY(TextOf(form).section(QLatin1Char('\n'), 0, 0).contains("pasted"));
    QCOMPARE(changesAfter([&] { QTest::keyClick(editor, Qt::Key_Insert, Qt::ShiftModifier); }), 1);
    QCOMPARE(changesAfter([&] { QTest::keyClick(editor, Qt::Key_Y, Qt::ControlModifier); }), 1);
    QVERIFY(!TextOf(form).contains("pasted"));

    // The caret's moves reach the status bar.
    states.clear();
    QTest::keyClick(editor, Qt::Key_End);
    QTRY_VERIFY(!states.isEmpty());
    QVERIFY(states.last().at(0).value<TStateChanges>().testFlag(csCaretMoved));
    QTRY_COMPARE(Frame->StatusPanelText(0), QString("%1:   1").arg(editor->text(0).remove('\n').size() + 1, 4));

    // Without a listening assistive technology the editor's accessible is a
    // plain one: the control's own counts the text up to the caret at every
    // screen update.
    QVERIFY(!QAccessible::isActive());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(editor);
    QVERIFY(accessible);
    QVERIFY(!accessible->textInterface());

    // One that connects later reads the windows opened before it too.
    QAccessible::setActive(true);
    accessible = QAccessible::queryAccessibleInterface(editor);
    QVERIFY(accessible && accessible->textInterface());
    QCOMPARE(accessible->textInterface()->text(0, 5), editor->text(0).left(5));
    QAccessible::setActive(false);
}

QTEST_MAIN(TestEditWindow)
#include "tst_editwindow.moc"
