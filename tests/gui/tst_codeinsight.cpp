// Identifier completion, parameter hints and Find Declaration in the editor
// windows, on real files in the test's folder (and the Free Pascal sources
// when they are installed).

#include <QTest>
#include <Qsci/qsciscintilla.h>

#include "GuiFixture.h"
#include "editor/DCMemo.h"
#include "editor/MDIEdit.h"
#include "shell/MDIFrame.h"
#include "tools/CodeInsight.h"

#include <QDir>
#include <QLabel>
#include <QStatusBar>
#include <QTreeWidget>

namespace {

using Sci = QsciScintillaBase;

const QByteArray Greetings = "program g;\n"
                             "var GreetingCount: Integer;\n"
                             "    GreetingText: string;\n"
                             "procedure Greet(const Name: string; Times: Integer); forward;\n"
                             "begin\n"
                             "  \n"
                             "end.\n";

// The point of a position in the editor's viewport.
QPoint PointOf(TDCMemo* e, long position)
{
    // Scintilla gives the top-left corner of the character; adding 2 pixels puts the click inside
    // it.
    return {int(e->SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0L, position)) + 2,
            int(e->SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0L, position)) + 2};
}

QString CaretLineText(TDCMemo* e)
{
    // The returned line keeps its trailing newline, as the expected texts show.
    return e->text(e->CaretPos().y());
}

} // namespace

class TestCodeInsight : public TGuiTest {
    Q_OBJECT

private slots:
    void completionInsertsChosenName();
    void completionAfterDotListsMembers();
    void ctrlClickOpensRuntimeLibraryDeclaration();
    void findDeclarationNotFoundSaysSo();
    void parameterHintsFollowTheCall();
};

void TestCodeInsight::completionInsertsChosenName()
{
    Start({MakeFile(QStringLiteral("g.pas"), Greetings)});
    TDCMemo* e = Active()->Editor;
    // SetCaretPos takes column then line, so (2, 5) is after the two blanks of the empty line.
    e->SetCaretPos(2, 5);
    Type(Active(), QStringLiteral("greeti"));
    QTest::keyClick(e, Qt::Key_Space, Qt::ControlModifier);
    auto* list = e->findChild<QTreeWidget*>(QStringLiteral("CompletionList"));
    QVERIFY(list && list->isVisible());
    // The prefix greeti matches both GreetingCount and GreetingText regardless of case; column 1
    // holds the kind of the declaration.
    QCOMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("var"));
    // Typing narrows the list; Tab (as Enter) takes the name in its
    // declared case.
    QTest::keyClicks(list, QStringLiteral("ngt"));
    // After ngt the word is greetingt, which only GreetingText matches.
    QCOMPARE(list->topLevelItemCount(), 1);
    QTest::keyClick(list, Qt::Key_Tab);
    QCOMPARE(CaretLineText(e), QStringLiteral("  GreetingText\n"));

    // A prefix that names one declaration is completed at once.
    Type(Active(), QStringLiteral(" := greetingc"));
    // greetingc matches only GreetingCount, so no list opens and the name is inserted in its
    // declared case.
    QTest::keyClick(e, Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(CaretLineText(e), QStringLiteral("  GreetingText := GreetingCount\n"));
}

void TestCodeInsight::completionAfterDotListsMembers()
{
    Start({MakeFile(QStringLiteral("pair.pas"), "program p;\ntype TPair = record Left, Right: Integer; end;\n"
                                                "var Pair: TPair;\nbegin\n  \nend.\n")});
    TDCMemo* e = Active()->Editor;
    e->SetCaretPos(2, 4);
    Type(Active(), QStringLiteral("Pair."));
    QTest::keyClick(e, Qt::Key_Space, Qt::ControlModifier);
    auto* list = e->findChild<QTreeWidget*>(QStringLiteral("CompletionList"));
    QVERIFY(list && list->isVisible());
    // The record's two fields are listed with Left first, and column 2 holds the owning type.
    QCOMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("Left"));
    QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("TPair"));
    QTest::keyClick(list, Qt::Key_Escape);
    // After Escape closes the list, ri leaves one member, Right, which completes without a list.
    Type(Active(), QStringLiteral("ri"));
    QTest::keyClick(e, Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(CaretLineText(e), QStringLiteral("  Pair.Right\n"));
}

void TestCodeInsight::ctrlClickOpensRuntimeLibraryDeclaration()
{
    // The test needs the Free Pascal runtime sources and is skipped without them.
    if (!QDir(QStringLiteral("/usr/share/fpcsrc")).exists())
        QSKIP("The Free Pascal sources (package fpc-source) are not installed: scripts/install-deps.sh adds them");
    const QByteArray source = "program p;\nuses SysUtils;\nbegin\n  WriteLn(IntToStr(42));\nend.\n";
    Start({MakeFile(QStringLiteral("p.pas"), source)});
    QVERIFY(CodeInsight::WaitForIndex(240000));
    TEditForm* program = Active();
    TDCMemo* e = program->Editor;
    // Offset 12 is 2 blanks plus the 8 characters of WriteLn( plus 2, which lands on the t of
    // IntToStr.
    const long at = e->SendScintilla(Sci::SCI_POSITIONFROMLINE, 3) + 12; // inside "IntToStr"
    QTest::mouseClick(e->viewport(), Qt::LeftButton, Qt::ControlModifier, PointOf(e, at));
    // The declaration opens in another window, so the test polls until the active window changes.
    QTRY_VERIFY(Active() != program);
    QVERIFY2(Active()->FileName.contains(QStringLiteral("/rtl/objpas/sysutils/")), qPrintable(Active()->FileName));
    QVERIFY2(CaretLineText(Active()->Editor).contains(QStringLiteral("function IntToStr(")),
             qPrintable(CaretLineText(Active()->Editor)));
    QVERIFY(Active()->Editor->ReadOnly());

    // Back to where the jump started.
    Action(QStringLiteral("BackFromDeclarationItem"))->trigger();
    QCOMPARE(Active(), program);
    // The back action restores the original window and the exact caret position of the click.
    QCOMPARE(e->SendScintilla(Sci::SCI_GETCURRENTPOS), at);
}

void TestCodeInsight::findDeclarationNotFoundSaysSo()
{
    Start({MakeFile(QStringLiteral("g.pas"), Greetings)});
    TDCMemo* e = Active()->Editor;
    e->SetCaretPos(2, 5);
    Type(Active(), QStringLiteral("Nowhere"));
    e->SetCaretPos(4, 5);
    Action(QStringLiteral("FindDeclarationItem"))->trigger();
    // Asked while the index is built, answered when it is.
    QTRY_COMPARE_WITH_TIMEOUT(Frame->statusBar()->currentMessage(), QStringLiteral("Declaration of Nowhere not found"),
                              240000);
    // A name of the file itself is found in it.
    e->SetCaretPos(6, 1);
    // With the caret inside GreetingCount on its own declaration line, the jump lands on column 4,
    // where the name starts after var and its blank.
    Action(QStringLiteral("FindDeclarationItem"))->trigger();
    QCOMPARE(e->CaretPos(), QPoint(4, 1));
}

void TestCodeInsight::parameterHintsFollowTheCall()
{
    Start({MakeFile(QStringLiteral("g.pas"), Greetings)});
    TDCMemo* e = Active()->Editor;
    e->SetCaretPos(2, 5);
    Type(Active(), QStringLiteral("Greet("));
    auto* hint = e->findChild<QLabel*>(QStringLiteral("ParameterHint"));
    // The hint opens on the opening parenthesis and bolds the parameter being typed.
    QVERIFY(hint && hint->isVisible());
    QVERIFY2(hint->text().contains(QStringLiteral("<b>const Name: string</b>")), qPrintable(hint->text()));
    Type(Active(), QStringLiteral("'x', "));
    // After the comma the bold moves to the second parameter, Times.
    QVERIFY2(hint->text().contains(QStringLiteral("<b>Times: Integer</b>")), qPrintable(hint->text()));
    Type(Active(), QStringLiteral("2)"));
    // The closing parenthesis ends the call and hides the hint.
    QVERIFY(!hint->isVisible());
}

QTEST_MAIN(TestCodeInsight)
#include "tst_codeinsight.moc"
