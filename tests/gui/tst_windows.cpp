// The frame's windows and menus: names of new windows, the menu bar that
// follows the active window, Close All and the output pane.

#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "GuiFixture.h"
#include "editor/DCMemo.h"
#include "editor/MDIEdit.h"
#include "shell/MDIFrame.h"
#include "shell/OutputPane.h"

namespace {

// Collects the texts of the menu bar's top-level actions, in bar order, so a test can tell the
// editor's menu set from the frame's own.
QStringList MenuTitles(TFrameForm* frame)
{
    QStringList titles;
    for (const QAction* action : frame->menuBar()->actions())
        titles << action->text();
    return titles;
}

// The editor's set includes &Edit and spells Search without an accelerator; the frame's set has no
// Edit menu and uses &Search.
const QStringList EditorMenuTitles{"&File", "&Edit", "Search", "&View", "&Build", "&Options", "&Window", "&Help"};
const QStringList FrameMenuTitles{"&File", "&Search", "&View", "&Build", "&Options", "&Window", "&Help"};

} // namespace

class TestWindows : public TGuiTest {
    Q_OBJECT

private slots:
    void newTakesLowestFreeNumber();
    void statusBarFollowsActiveEditor();
    void menuBarFollowsActiveWindow();
    void closeAllLeavesFrameMenus();
    void closeAllKeepsCancelledWindow();
    void outputWindowToggles();
};

// New names a window after the current directory at the moment of creation. After switching to
// sub, the second window is sub/noname01.pas.
void TestWindows::newTakesLowestFreeNumber()
{
    Start();
    QVERIFY(QDir().mkpath(PathOf("sub")));
    QDir::setCurrent(PathOf("sub"));
    Active()->NewItem->trigger();
    TEditForm* second = Active();
    QCOMPARE(second->windowTitle(), QString("noname01.pas"));
    QCOMPARE(second->FileName, PathOf("sub/noname01.pas"));
    QVERIFY(second->IsUntitled);
    QVERIFY(!second->IsStartupBlank);

    // The editor's NewItem and the frame's New1 both create untitled windows that are not the
    // startup blank.
    Action("New1")->trigger();
    QCOMPARE(Captions(), (QStringList{"noname02.pas", "noname01.pas", "noname00.pas"}));

    // Closing the last entry of EditWindows frees a number. The next New takes noname00.pas
    // instead of noname03.pas, which shows the lowest free number is reused.
    CloseWindow(Frame->EditWindows().last());
    Action("New1")->trigger();
    QCOMPARE(Captions(), (QStringList{"noname00.pas", "noname02.pas", "noname01.pas"}));
    QVERIFY(Messages.isEmpty());
}

void TestWindows::statusBarFollowsActiveEditor()
{
    Start({MakeFile("a.pas"), MakeFile("b.pas")});
    TEditForm* b = Active();
    // After typing, panel 0 must reach the caret text, and panel 1 shows Modified. The Insert key
    // then switches panel 2 to Overwrite.
    Type(b, "ab");
    QTest::keyClick(b->Editor, Qt::Key_Return);
    // The editor reports the caret once it has updated its view.
    QTRY_COMPARE(Frame->StatusPanelText(0), QString("   1:   2"));
    QCOMPARE(Frame->StatusPanelText(1), QString("Modified"));
    QTest::keyClick(b->Editor, Qt::Key_Insert);
    QCOMPARE(Frame->StatusPanelText(2), QString("Overwrite"));

    // Switching to the untouched a.pas resets all three panels to its own state, so the status bar
    // follows the active editor.
    Action("NextItem")->trigger();
    QCOMPARE(Active()->windowTitle(), QString("a.pas"));
    QCOMPARE(Frame->StatusPanelText(0), QString("   1:   1"));
    QCOMPARE(Frame->StatusPanelText(1), QString());
    QCOMPARE(Frame->StatusPanelText(2), QString("Insert"));
}

void TestWindows::menuBarFollowsActiveWindow()
{
    Start({MakeFile("a.pas"), MakeFile("b.pas")});
    QCOMPARE(MenuTitles(Frame), EditorMenuTitles);
    // The first menu-bar action is the active editor's own File1 menu, so activating another
    // window swaps in that window's menus.
    QCOMPARE(Frame->menuBar()->actions().first(), Active()->File1->menuAction());

    Action("NextItem")->trigger();
    QCOMPARE(Active()->windowTitle(), QString("a.pas"));
    QCOMPARE(Frame->menuBar()->actions().first(), Active()->File1->menuAction());
    QCOMPARE(MenuTitles(Frame), EditorMenuTitles);
}

void TestWindows::closeAllLeavesFrameMenus()
{
    Start({MakeFile("a.pas"), MakeFile("b.pas")});
    // Once the editor's Close All has emptied the frame, the frame's own menus return, File1 is a
    // direct child of the frame, and Save is disabled with nothing to save.
    Active()->CloseAllItem->trigger();
    Flush();
    QCOMPARE(WindowCount(), 0);
    QCOMPARE(MenuTitles(Frame), FrameMenuTitles);
    QCOMPARE(Frame->menuBar()->actions().first(), Child<QMenu>("File1")->menuAction());
    QVERIFY(Messages.isEmpty());
    QVERIFY(!Action("SaveButton")->isEnabled());

    // A new window brings the editor's menus back.
    Action("New1")->trigger();
    QCOMPARE(MenuTitles(Frame), EditorMenuTitles);
    QCOMPARE(Captions(), QStringList{"noname00.pas"});
}

void TestWindows::closeAllKeepsCancelledWindow()
{
    Start({MakeFile("a.pas"), MakeFile("b.pas"), MakeFile("c.pas")});
    TEditForm* b = Frame->EditWindows().at(1);
    Type(b, "x");
    // Only b.pas is modified, so exactly one question is asked. The queued mbCancel answers it and
    // keeps b open, while a and c close without asking.
    Answers = {mbCancel};
    // This is the frame's own Close All action, separate from the editor's CloseAllItem used
    // above.
    Action("MainCloseAllItem")->trigger();
    Flush();
    QCOMPARE(Messages.size(), 1);
    QCOMPARE(Captions(), QStringList{"b.pas"});
    QCOMPARE(MenuTitles(Frame), EditorMenuTitles);
    QCOMPARE(Frame->menuBar()->actions().first(), b->File1->menuAction());
    // The window still open can be saved from the tool bar.
    QVERIFY(Action("SaveButton")->isEnabled());
    QVERIFY(Action("SaveAllButton")->isEnabled());
}

void TestWindows::outputWindowToggles()
{
    Start();
    // The output pane is shown from a bare start.
    QVERIFY(Frame->OutputPaneShown());
    QVERIFY(Pager()->isVisible());

    // Toggling CompReportItem off hides the pager and unchecks the action, but the splitter bar
    // stays visible. Triggering it again shows the pager and checks the action.
    Action("CompReportItem")->trigger();
    QVERIFY(!Pager()->isVisible());
    QVERIFY(Child<TSplitterBar>()->isVisible());
    QVERIFY(!Action("CompReportItem")->isChecked());
    QVERIFY(!Action("CompReportItem")->isChecked());

    Action("CompReportItem")->trigger();
    QVERIFY(Pager()->isVisible());
    QVERIFY(Child<TSplitterBar>()->isVisible());
    QVERIFY(Action("CompReportItem")->isChecked());
    QVERIFY(Action("CompReportItem")->isChecked());
}

QTEST_MAIN(TestWindows)
#include "tst_windows.moc"
