// Folding in the editor windows, on real files in the test's folder: a
// folded routine stays folded while the text above it changes, the pop-up
// menu folds and unfolds everything, and the option hides the margin.

#include <QMenu>
#include <QTest>
#include <Qsci/qsciscintilla.h>

#include "GuiFixture.h"
#include "editor/DCMemo.h"
#include "editor/MDIEdit.h"
#include "settings/EnvironmentSettings.h"
#include "shell/MDIFrame.h"

namespace {

using Sci = QsciScintillaBase;

const QByteArray TwoRoutines = "unit u;\n"
                               "interface\n"
                               "implementation\n"
                               "procedure A;\n"
                               "begin\n"
                               "  if True then\n"
                               "  begin\n"
                               "    A;\n"
                               "  end;\n"
                               "end;\n"
                               "procedure B;\n"
                               "begin\n"
                               "  B;\n"
                               "end;\n"
                               "end.\n";

bool LineVisible(TDCMemo* e, int line) { return e->SendScintilla(Sci::SCI_GETLINEVISIBLE, line) != 0; }

QAction* PopupItem(TEditForm* form, const char* name)
{
    return form->PopupMenu1->findChild<QAction*>(QString::fromLatin1(name));
}

} // namespace

class TestFoldingGui : public TGuiTest {
    Q_OBJECT

private slots:
    void foldSurvivesTypingAbove();
    void foldMarginFollowsOption();
    void blankLinesEndFolds();
    void foldOpensWhenHeaderGoes_data();
    void foldOpensWhenHeaderGoes();
};

void TestFoldingGui::foldSurvivesTypingAbove()
{
    Start({MakeFile(QStringLiteral("u.pas"), TwoRoutines)});
    TDCMemo* e = Active()->Editor;
    e->SetCaretPos(2, 4); // in A's "begin": the routine folds from its header
    QTest::keyClick(e, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(LineVisible(e, 3));
    for (int line = 4; line <= 8; ++line)
        QVERIFY2(!LineVisible(e, line), qPrintable(QString::number(line)));
    QVERIFY(LineVisible(e, 9)); // its "end" stays in view
    QVERIFY(LineVisible(e, 12));

    // A line typed above the fold moves it down, folded as it was.
    e->SetCaretPos(0, 1);
    Type(Active(), QStringLiteral("uses SysUtils;"));
    QTest::keyClick(e, Qt::Key_Return);
    QApplication::processEvents();
    QCOMPARE(e->SendScintilla(Sci::SCI_GETFOLDEXPANDED, 4), 0L);
    for (int line = 5; line <= 9; ++line)
        QVERIFY2(!LineVisible(e, line), qPrintable(QString::number(line)));
    QVERIFY(LineVisible(e, 10));
    QVERIFY(TextOf(Active()).startsWith(QStringLiteral("unit u;\nuses SysUtils;\ninterface")));

    // Unfold All and Fold All from the pop-up menu.
    PopupItem(Active(), "UnfoldAllItem")->trigger();
    for (int line = 0; line < e->lines(); ++line)
        QVERIFY(LineVisible(e, line));
    PopupItem(Active(), "FoldAllItem")->trigger();
    QVERIFY(!LineVisible(e, 6));
    QVERIFY(!LineVisible(e, 13)); // B's body too: the fold levels cover the whole text
    QVERIFY(LineVisible(e, 11));
    QVERIFY(!LineVisible(e, 12));
    QVERIFY(LineVisible(e, 14));
}

void TestFoldingGui::foldMarginFollowsOption()
{
    Start({MakeFile(QStringLiteral("u.pas"), TwoRoutines), MakeFile(QStringLiteral("t.txt"), "begin\nend;\n")});
    TDCMemo* text = Active()->Editor;
    QCOMPARE(text->marginWidth(2), 0); // plain text has no folds
    TDCMemo* pascal = Frame->findChildren<TDCMemo*>().first() == text ? Frame->findChildren<TDCMemo*>().last()
                                                                        : Frame->findChildren<TDCMemo*>().first();
    QVERIFY(pascal->marginWidth(2) > 0);

    // Without the margin nothing stays folded.
    pascal->SetCaretPos(0, 4);
    pascal->ToggleFoldAtCaret();
    QVERIFY(!LineVisible(pascal, 5));
    pascal->Options.setFlag(moFoldMargin, false);
    pascal->ApplySettings();
    QCOMPARE(pascal->marginWidth(2), 0);
    QVERIFY(LineVisible(pascal, 5));
    // and no level is left to fold the text anew.
    for (int line = 0; line < pascal->lines(); ++line)
        QCOMPARE(pascal->SendScintilla(Sci::SCI_GETFOLDLEVEL, line), long(Sci::SC_FOLDLEVELBASE));
}

// Blank lines belong to the fold of the line after them: a declaration
// followed by blank lines folds nothing, a header's blank line before its
// local declarations stays in its fold, a block's last blank lines do not.
void TestFoldingGui::blankLinesEndFolds()
{
    Start({MakeFile(QStringLiteral("b.pas"), "procedure A;\n\n"
                                              "procedure B;\n\nvar X: Integer;\nbegin\n  X := 1;\n\nend;\n")});
    TDCMemo* e = Active()->Editor;
    e->ColourWholeText();
    const auto lastChild = [e](int line) { return int(e->SendScintilla(Sci::SCI_GETLASTCHILD, line, -1L)); };
    QCOMPARE(lastChild(0), 0);
    QCOMPARE(lastChild(2), 6);

    // The declaration becomes a routine with locals: the blank line after
    // it, coloured before, joins its fold again.
    const long from = e->SendScintilla(Sci::SCI_POSITIONFROMLINE, 2L);
    e->SendScintilla(Sci::SCI_SETTARGETRANGE, from, e->SendScintilla(Sci::SCI_GETLINEENDPOSITION, 2L));
    e->SendScintilla(Sci::SCI_REPLACETARGET, -1L, "var Y: Integer;");
    e->SendScintilla(Sci::SCI_COLOURISE, from, -1L); // from the changed line on, as typing does
    QCOMPARE(lastChild(0), 6);
}

// A closed routine whose heading stops being a fold header (here: turned
// into a line comment) opens, or its lines would stay hidden with no mark
// to show them; a closed block inside it stays closed. In a long file the
// colouring runs with most of the control's notes held back.
void TestFoldingGui::foldOpensWhenHeaderGoes_data()
{
    QTest::addColumn<int>("fillerLines");
    QTest::newRow("short file") << 0;
    QTest::newRow("long file") << 2000;
}

void TestFoldingGui::foldOpensWhenHeaderGoes()
{
    QFETCH(int, fillerLines);
    QByteArray text = TwoRoutines;
    for (int i = 0; i < fillerLines; ++i)
        text += "{ filler }\n";
    Start({MakeFile(QStringLiteral("u.pas"), text)});
    TDCMemo* e = Active()->Editor;
    e->SetCaretPos(2, 6); // the inner "begin"
    e->ToggleFoldAtCaret();
    e->SetCaretPos(2, 4);
    e->ToggleFoldAtCaret();
    QVERIFY(!LineVisible(e, 4));

    e->SetCaretPos(0, 3); // before "procedure A"
    QTest::keyClicks(e, "//");
    e->SendScintilla(Sci::SCI_COLOURISE, 0L, -1L);
    for (int line : {4, 5, 6, 8, 9})
        QVERIFY2(LineVisible(e, line), qPrintable(QString::number(line)));
    QVERIFY(!LineVisible(e, 7));
}

QTEST_MAIN(TestFoldingGui)
#include "tst_folding_gui.moc"
