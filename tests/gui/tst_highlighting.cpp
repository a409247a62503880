// Colouring in the editor: the highlighter follows the file's extension, a
// line starts in the state the line before ended in, even when the two are
// coloured at different times, and a large file is coloured only as far as
// it is shown.

#include <QSet>
#include <QTest>
#include <Qsci/qsciscintilla.h>

#include "GuiFixture.h"
#include "editor/DCLexer.h"
#include "editor/DCMemo.h"
#include "editor/PascalParser.h"
#include "editor/MDIEdit.h"
#include "settings/EnvironmentSettings.h"
#include "shell/MDIFrame.h"

namespace {

constexpr int ManyLines = 10000;

QByteArray ManyStatements(int lines = ManyLines)
{
    QByteArray text = "program big;\nbegin\n";
    for (int i = 0; i < lines; ++i)
        text += "  x := x + 1;\n";
    text += "end.\n";
    return text;
}

long PositionOfLine(TDCMemo* editor, int line)
{
    return editor->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line);
}

// The style of the first non-blank character of a line.
int StyleOfLine(TDCMemo* editor, int line)
{
    long pos = PositionOfLine(editor, line);
    while (editor->SendScintilla(QsciScintilla::SCI_GETCHARAT, pos) == ' ')
        ++pos;
    return int(editor->SendScintilla(QsciScintilla::SCI_GETSTYLEAT, pos));
}

// Colours up to a line, as a repaint of the window showing it would.
void ColourTo(TDCMemo* editor, int line)
{
    editor->SendScintilla(QsciScintilla::SCI_COLOURISE, 0L, PositionOfLine(editor, line + 1));
}

// Counts the events of one type that reach a widget.
class TEventCounter : public QObject {
public:
    TEventCounter(QWidget* widget, QEvent::Type type, int* count) : type_(type), count_(count)
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type_)
            ++*count_;
        return false;
    }

private:
    QEvent::Type type_;
    int* count_;
};

} // namespace

class TestHighlighting : public TGuiTest {
    Q_OBJECT

private slots:
    void highlighterFollowsExtension_data();
    void highlighterFollowsExtension();
    void openedCommentRecoloursFollowingLines_data();
    void openedCommentRecoloursFollowingLines();
    void largeFileColouredOnlyAsShown();
    void longLineColouredWhenTypingPauses();
    void stateCarriesAcrossStylingChunks();
    void colouringManyLinesRepaintsOnce();
    void longRunsColouredInPieces();
    void plainTextWithoutColourSyntax();
    void savingChoosesByFirstList();
    void oneMarkedLine();
};

void TestHighlighting::highlighterFollowsExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("firstWordStyle");
    QTest::newRow("pascal") << "prog.pas" << int(fkPascal) << int(tsReservedWords);
    QTest::newRow("capital extension") << "PROG.PAS" << int(fkPascal) << int(tsReservedWords);
    QTest::newRow("resource script") << "res.rc" << int(fkResource) << int(tsReservedWords);
    QTest::newRow("unknown extension") << "unit.xyz" << int(fkOther) << int(tsWhitespace);
}

void TestHighlighting::highlighterFollowsExtension()
{
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(int, firstWordStyle);
    Start({MakeFile(name, "begin\n")});
    TEditForm* form = Active();
    QCOMPARE(form->FileKind, kind);
    ColourTo(form->Editor, 0);
    QCOMPARE(StyleOfLine(form->Editor, 0), firstWordStyle);
}

void TestHighlighting::openedCommentRecoloursFollowingLines_data()
{
    QTest::addColumn<int>("newLines");
    QTest::newRow("same lines") << 0;
    // The states kept for the lines below must follow them.
    QTest::newRow("lines added and taken out") << 3;
}

void TestHighlighting::openedCommentRecoloursFollowingLines()
{
    QFETCH(int, newLines);
    Start({MakeFile("big.pas", ManyStatements())});
    TDCMemo* editor = Active()->Editor;
    const int lines = editor->lines();
    const int last = ManyLines + 1;
    ColourTo(editor, last);
    QCOMPARE(StyleOfLine(editor, last), int(tsIdentifier));

    // A "{" typed on line 1 leaves the comment open to the end; colouring in
    // two steps makes the second start from the state stored for its first
    // line's predecessor.
    editor->SetCaretPos(0, 1);
    QTest::keyClicks(editor, "{");
    for (int i = 0; i < newLines; ++i)
        QTest::keyClick(editor, Qt::Key_Return);
    const int moved = last + newLines;
    ColourTo(editor, moved / 2);
    ColourTo(editor, moved);
    QCOMPARE(StyleOfLine(editor, moved / 2), int(tsComment));
    QCOMPARE(StyleOfLine(editor, moved), int(tsComment));

    // Closing it on the next line of code colours the rest as code again.
    editor->SetCaretPos(0, 2 + newLines);
    QTest::keyClicks(editor, "}");
    ColourTo(editor, moved / 3);
    ColourTo(editor, moved);
    QCOMPARE(StyleOfLine(editor, 2 + newLines), int(tsComment));
    QCOMPARE(StyleOfLine(editor, moved / 3), int(tsIdentifier));
    QCOMPARE(StyleOfLine(editor, moved), int(tsIdentifier));

    // The new lines taken out again, and the comment reopened to the end.
    editor->SendScintilla(QsciScintilla::SCI_DELETERANGE, PositionOfLine(editor, 1) + 1, long(newLines));
    QCOMPARE(editor->lines(), lines);
    editor->SendScintilla(QsciScintilla::SCI_DELETERANGE, PositionOfLine(editor, 2), 1L);
    ColourTo(editor, last / 3);
    ColourTo(editor, last);
    QCOMPARE(StyleOfLine(editor, last / 3), int(tsComment));
    QCOMPARE(StyleOfLine(editor, last), int(tsComment));
}

void TestHighlighting::largeFileColouredOnlyAsShown()
{
    Start({MakeFile("big.pas", ManyStatements())});
    TDCMemo* editor = Active()->Editor;
    editor->viewport()->repaint();
    const long styled = editor->SendScintilla(QsciScintilla::SCI_GETENDSTYLED);
    QVERIFY(styled > 0);
    QVERIFY2(styled < editor->SendScintilla(QsciScintilla::SCI_GETLENGTH) / 10,
             "the whole file was coloured before it was shown");
    QCOMPARE(StyleOfLine(editor, 0), int(tsReservedWords));
}

void TestHighlighting::stateCarriesAcrossStylingChunks()
{
    // Colouring goes to the control in chunks of about a megabyte: a comment
    // opened at the top of 1.7 MB of lines colours them all, in one request.
    const int lines = 120000;
    Start({MakeFile("huge.pas", ManyStatements(lines))});
    TDCMemo* editor = Active()->Editor;
    editor->SetCaretPos(0, 1);
    QTest::keyClicks(editor, "{");
    editor->SendScintilla(QsciScintilla::SCI_COLOURISE, 0L, -1L);
    for (int line : {2, lines / 2, lines - 1, lines + 1})
        QCOMPARE(StyleOfLine(editor, line), int(tsComment));
}

// Colouring many lines outside a paint holds back the control's notes and
// repaint requests while it runs; afterwards both are as before and the
// window is repainted.
void TestHighlighting::colouringManyLinesRepaintsOnce()
{
    Start({MakeFile("big.pas", ManyStatements())});
    TDCMemo* editor = Active()->Editor;
    QApplication::processEvents();
    const long eventMask = editor->SendScintilla(QsciScintilla::SCI_GETMODEVENTMASK);
    int paints = 0;
    TEventCounter counter(editor->viewport(), QEvent::Paint, &paints);
    ColourTo(editor, ManyLines + 1);
    QCOMPARE(StyleOfLine(editor, ManyLines + 1), int(tsIdentifier));
    QCOMPARE(editor->SendScintilla(QsciScintilla::SCI_GETMODEVENTMASK), eventMask);
    QVERIFY(editor->viewport()->updatesEnabled());
    QTRY_VERIFY(paints > 0);
}

void TestHighlighting::longRunsColouredInPieces()
{
    // A long comment and a long run of blanks on one line, with letters of
    // two and three bytes and a word longer than a piece: every byte keeps
    // the highlighter's style (a twin stands for its original), and the runs
    // are cut into short pieces that never split a character.
    QByteArray words;
    for (int i = 0; words.size() < 3 * TDCLexer::LongRunLength; ++i)
        words += i % 7 == 3 ? "caf\xc3\xa9-\xe2\x82\xac" : i % 11 == 5 ? "Abcdefghijklmnopqrstuvwxyz0123456789 " : "word ";
    const QByteArray line = "x := 1; { " + words + " }" + QByteArray(2 * TDCLexer::LongRunLength, ' ') + "y := 2;";
    Start({MakeFile("comment.pas", "program p;\n" + line + "\nend.\n")});
    TDCMemo* editor = Active()->Editor;
    ColourTo(editor, 2);

    std::vector<quint8> expected(size_t(line.size()));
    TPascalParser parser;
    parser.ColorLine(line.constData(), int(line.size()), 0, expected.data());
    const long start = PositionOfLine(editor, 1);
    int runLength = 0;
    int longestRun = 0;
    QSet<int> twins;
    for (int i = 0; i < line.size(); ++i) {
        const int style = int(editor->SendScintilla(QsciScintilla::SCI_GETSTYLEAT, start + i));
        QCOMPARE(TDCLexer::TextStyleOf(style), int(expected[size_t(i)]));
        const bool sameAsBefore = i > 0 && style == int(editor->SendScintilla(QsciScintilla::SCI_GETSTYLEAT, start + i - 1));
        if (!sameAsBefore && i > 0 && TDCLexer::TextStyleOf(style) == expected[size_t(i - 1)])
            QVERIFY2((quint8(line[i]) & 0xC0) != 0x80, "a piece starts inside a character");
        runLength = sameAsBefore ? runLength + 1 : 1;
        longestRun = std::max(longestRun, runLength);
        if (style >= TextStyleCount)
            twins << TDCLexer::TextStyleOf(style);
    }
    QVERIFY(longestRun <= TDCLexer::MaxPieceLength + 2);
    QCOMPARE(twins, (QSet<int>{tsComment, tsWhitespace}));
}

void TestHighlighting::longLineColouredWhenTypingPauses()
{
    QByteArray line;
    while (line.size() <= TDCMemo::LongLineLimit)
        line += "x := x + 1; ";
    Start({MakeFile("long.pas", "program p;\n" + line + "\nend.\n")});
    TEditForm* form = Active();
    TDCMemo* editor = form->Editor;
    auto styleAt = [&](long pos) { return int(editor->SendScintilla(QsciScintilla::SCI_GETSTYLEAT, pos)); };
    auto typeAtEndOf = [&](int lineNumber, const char* text) {
        editor->SetCaretPos(int(editor->text(lineNumber).remove('\n').size()), lineNumber);
        QTest::keyClicks(editor, text);
        editor->viewport()->repaint();
        return editor->SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, lineNumber) - 5;
    };

    // A short line is coloured as it is typed in.
    const long inShort = typeAtEndOf(0, " begin");
    QCOMPARE(styleAt(inShort), int(tsReservedWords));

    // In the long line a blank takes the style before it where it looks
    // the same there, so the control lays out fewer pieces; in others it
    // keeps its own.
    const long longStart = editor->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, 1);
    QCOMPARE(TDCLexer::TextStyleOf(styleAt(longStart + 1)), int(tsIdentifier)); // "x| := "
    QCOMPARE(styleAt(7), int(tsWhitespace));                                     // "program| p;"
    TTextStyle plain{"", 0, fsNone, 0xFFFFFF};
    const auto with = [](TTextStyle style, quint8 fontStyle, quint32 back) {
        style.FontStyle = fontStyle;
        style.BackColor = back;
        return style;
    };
    QVERIFY(TDCLexer::BlankLooksTheSame(plain, plain));
    QVERIFY(!TDCLexer::BlankLooksTheSame(plain, with(plain, fsNone, 0xFFFF00)));
    QVERIFY(!TDCLexer::BlankLooksTheSame(plain, with(plain, fsUnderline, 0xFFFFFF)));
    QVERIFY(!TDCLexer::BlankLooksTheSame(plain, with(plain, fsBold, 0xFFFFFF)));

    // The long line keeps its colours while typing goes on and is coloured
    // once it pauses; the lines after it too.
    const long inLong = typeAtEndOf(1, " begin");
    QVERIFY(styleAt(inLong) != int(tsReservedWords));
    QCOMPARE(styleAt(editor->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, 1)), int(tsIdentifier));
    QTRY_COMPARE(styleAt(inLong), int(tsReservedWords));
    QCOMPARE(styleAt(editor->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, 2)), int(tsReservedWords));

    // What reads the colours (export, print) gets them at once.
    const long again = typeAtEndOf(1, " begin");
    QVERIFY(styleAt(again) != int(tsReservedWords));
    editor->ColourWholeText();
    QCOMPARE(styleAt(again), int(tsReservedWords));

    // A comment opened in the long line reaches the lines after it once
    // typing pauses, though they were coloured before the keys.
    typeAtEndOf(1, " {");
    const long lineAfter = editor->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, 2);
    QCOMPARE(styleAt(lineAfter), int(tsReservedWords));
    QTRY_COMPARE(styleAt(lineAfter), int(tsComment));
}

void TestHighlighting::plainTextWithoutColourSyntax()
{
    Start({MakeFile("prog.pas", "begin { note }\n")});
    TDCMemo* editor = Active()->Editor;
    editor->Options &= ~TMemoOptions(moColorSyntax);
    editor->ApplySettings();
    ColourTo(editor, 0);
    for (long pos = 0; pos < 14; ++pos)
        QCOMPARE(int(editor->SendScintilla(QsciScintilla::SCI_GETSTYLEAT, pos)), 0);
}

void TestHighlighting::savingChoosesByFirstList()
{
    // An extension in both the Pascal and the resource lists: the last list
    // wins on loading, the first on saving.
    Start();
    EnvironmentSettings.PascalSyntaxExtensions = QStringLiteral("pas;dual");
    EnvironmentSettings.RCSyntaxExtensions = QStringLiteral("rc;dual");
    Frame->OpenFile(MakeFile("unit.dual", "begin\n"));
    TEditForm* form = Active();
    QCOMPARE(form->FileKind, int(fkResource));
    QCOMPARE(form->SyntaxParser, THighlighterKind::RC);
    form->SaveItem->trigger();
    QCOMPARE(form->SyntaxParser, THighlighterKind::Pascal);
    QCOMPARE(form->FileKind, int(fkPascal));

    // No list: plain text until saved under a listed extension.
    DialogAnswer = {PathOf("unit.xyz")};
    form->SaveAsItem->trigger();
    QCOMPARE(form->SyntaxParser, THighlighterKind::None);
    QCOMPARE(form->FileKind, int(fkOther));
    DialogAnswer = {PathOf("unit.pas")};
    form->SaveAsItem->trigger();
    QCOMPARE(form->SyntaxParser, THighlighterKind::Pascal);
    ColourTo(form->Editor, 0);
    QCOMPARE(StyleOfLine(form->Editor, 0), int(tsReservedWords));
}

void TestHighlighting::oneMarkedLine()
{
    Start({MakeFile("prog.pas", "a\nb\nc\nd\n")});
    TDCMemo* editor = Active()->Editor;
    auto markedLines = [editor] {
        QList<int> lines;
        for (int line = 0; line < editor->lines(); ++line)
            if (editor->markersAtLine(line))
                lines << line;
        return lines;
    };
    editor->MarkLine(1, QString::fromLatin1(ErrorLineStyle));
    QCOMPARE(markedLines(), QList<int>{1});
    // Marking another line gives the first its own look back.
    editor->MarkLine(3, QString::fromLatin1(ErrorLineStyle));
    QCOMPARE(markedLines(), QList<int>{3});
    QCOMPARE(editor->MarkedLine(), 3);
    editor->MarkLine(-1, QString());
    QVERIFY(markedLines().isEmpty());
}

QTEST_MAIN(TestHighlighting)
#include "tst_highlighting.moc"
