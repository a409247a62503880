// Fold levels of Pascal source: each case is a few lines, coloured and
// folded line by line as the editor control does (state, context and fold
// state carried from line to line), with the level each line gets: its
// depth, and "+" when it heads a fold.

#include "editor/CPPParser.h"
#include "editor/HTMLParser.h"
#include "editor/PascalParser.h"

#include <QTest>

#include <vector>

namespace {

// Runs the parser over the lines the way the editor does and returns one level string per line.
// The parser is taken by rvalue reference, so each call gets its own fresh parser: the Pascal one
// by default, or a temporary C++ or HTML parser passed in by the caller.
QStringList Levels(const QByteArrayList& lines, TCustomDCParser&& parser = TPascalParser())
{
    parser.SetFolding(true);
    QStringList levels;
    int state = 0;
    TFoldState fold;
    std::vector<quint8> styles;
    // Each line starts from the colour state and fold state that the previous line ended with, so
    // multi-line comments and open blocks carry over from line to line.
    for (const QByteArray& line : lines) {
        // The style buffer is refilled with zeros for every line, so no styles are left over from
        // an earlier, longer line.
        styles.assign(size_t(line.size()) + 1, 0);
        // The order matters: StartFoldLine resets for the line, ColorLine writes the styles, and
        // then EndFoldLine is handed those styles.
        parser.StartFoldLine(fold);
        const int endState = parser.ColorLine(line.constData(), int(line.size()), state, styles.data());
        const TFoldLine f = parser.EndFoldLine(line.constData(), int(line.size()), styles.data());
        // For "  if X then BEGIN", MinDepth is 1 and the line ends at depth 2, giving "1+". For "
        // end;", MinDepth is 1 and the line ends at depth 1, giving plain "1".
        levels << QString::number(f.MinDepth) + (f.End.Depth() > f.MinDepth ? QStringLiteral("+") : QString());
        state = endState;
        fold = f.End;
    }
    return levels;
}

} // namespace

// Each _data slot fills a table of rows, and the slot of the same name fetches them one row at a
// time with QFETCH.
class TestFolding : public QObject {
    Q_OBJECT
private slots:
    void levels_data();
    void levels();
    void cppLevels_data();
    void cppLevels();
    void htmlLevels_data();
    void htmlLevels();
};

void TestFolding::levels_data()
{
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<QStringList>("expected");

    // A routine folds from its header; its body goes on in the same block,
    // so folded, the header and the "end" stay in view.
    QTest::newRow("routine with nested blocks")
        << QByteArrayList{"procedure P;", "begin", "  if X then BEGIN", "    Y;", "  end;", "end;", "x"}
        << QStringList{"0+", "1", "1+", "2", "1", "0", "0"};
    QTest::newRow("routine with parameters, locals and a nested routine")
        << QByteArrayList{"function TA.F(const A: Integer;", "  var B: Integer): Boolean;", "var",
                          "  I: Integer;", "", "  procedure Q; forward;", "  procedure Q;", "  begin",
                          "  end;", "begin", "  F := True;", "end;", "x"}
        << QStringList{"0+", "1", "1", "1", "1", "1", "1+", "2", "1", "1", "1", "0", "0"};
    // Class bodies and routine headers still fold here. "procedure D(...);" opens a fold that is
    // still open on the blank line after it, and the next header, "class procedure TC.M;", goes
    // back to level 0.
    QTest::newRow("declarations without a body fold nothing")
        << QByteArrayList{"unit U;", "interface", "procedure A;", "type", "  TP = procedure of object;",
                          "  TC = class", "    procedure M; virtual;", "  end;", "implementation",
                          "var F: function: Integer;", "procedure B; forward;",
                          "function C(const S: string): Integer; cdecl;", "  external 'c';",
                          "procedure D(var X: Integer);", "", "class procedure TC.M;", "begin end;", "end."}
        << QStringList{"0", "0", "0", "0", "0", "0+", "1", "0", "0", "0", "0", "0+", "0", "0+", "1", "0+",
                       "0", "0"};
    // With no implementation section, every header opens a fold that lasts until the next header.
    // The "{$ifdef X}" group nests D one level deeper, and "{$endif}" closes it again.
    QTest::newRow("declarations in an include file")
        << QByteArrayList{"function A: Integer;", "function B: Integer;", "{ C }", "function C: Integer;",
                          "{$ifdef X}", "function D: Integer;", "{$endif}",
                          "function F: Integer;{$ifdef X}inline;{$endif}", "// G", "procedure E;", "",
                          "begin", "end;"}
        << QStringList{"0+", "0+", "0", "0+", "0+", "1+", "0", "0+", "0", "0+", "1", "1", "0"};
    QTest::newRow("case, try, repeat")
        << QByteArrayList{"case X of", "  1: try", "    repeat Y until Z;", "  finally W; end;", "end;"}
        << QStringList{"0+", "1+", "2", "1", "0"};
    QTest::newRow("one-line blocks fold nothing")
        << QByteArrayList{"begin end;", "repeat X until Y;", "try X; finally end;"}
        << QStringList{"0", "0", "0"};
    QTest::newRow("record with variant part and nested record")
        << QByteArrayList{"R = packed record", "  A: Byte;", "  case K: Byte of", "    0: (B: record",
                          "         C: Byte;", "       end);", "end;", "X := 1;"}
        << QStringList{"0+", "1", "1", "1+", "2", "1", "0", "0"};
    QTest::newRow("class, object and interface types")
        << QByteArrayList{"TA = class;", "TB = class of TA;", "E = class(Exception);", "TP = procedure of object;",
                          "TC = class(TObject)", "  class function F: Integer;", "end;", "IA = interface",
                          "end;", "TO = packed object", "end;", "interface", "uses A;"}
        << QStringList{"0", "0", "0", "0", "0+", "1", "0", "0+", "0", "0+", "0", "0", "0"};
    // "c *) begin" closes a comment and opens a block on the same line, so it still heads a fold
    // at level 0. A "begin" inside a comment opens nothing.
    QTest::newRow("comments over several lines")
        << QByteArrayList{"{ one", "  two", "}", "(* a *) X; (* b", "c *) begin", "end;", "// begin", "{ begin }"}
        << QStringList{"0+", "1", "0", "0+", "0+", "0", "0", "0"};
    QTest::newRow("keywords in strings and comments")
        << QByteArrayList{"S := 'begin'; { end } // case", "T := 'x''try'#13;"}
        << QStringList{"0", "0"};
    // "{$else}" closes the first branch and opens the second at the same depth, so it shows "1+".
    // With a space after the brace, "$ifdef" is only a comment.
    QTest::newRow("regions and conditional groups")
        << QByteArrayList{"{$region 'Setup'}", "{$IFDEF Unix}", "  A;", "{$else}", "  B;", "{$endif}",
                          "{$endregion}", "{ $ifdef not a directive }"}
        << QStringList{"0+", "1+", "2", "1+", "2", "1", "0", "0"};
    QTest::newRow("assembler block")
        << QByteArrayList{"asm", "  mov eax, 1 { begin }", "end;"}
        << QStringList{"0+", "1", "0"};
    // Extra ends never push the depth below 0. The final "begin" is never closed, so the line
    // after it stays at level 1.
    QTest::newRow("unbalanced ends stay at the top")
        << QByteArrayList{"end;", "end.", "begin", "x"}
        << QStringList{"0", "0", "0+", "1"};
}

void TestFolding::levels()
{
    QFETCH(QByteArrayList, lines);
    QFETCH(QStringList, expected);
    // Uses the default Pascal parser.
    QCOMPARE(Levels(lines), expected);
}

void TestFolding::cppLevels_data()
{
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("braces") << QByteArrayList{"int f() {", "  if (x) { y(); }", "  {", "  }", "}", "x"}
                            << QStringList{"0+", "1", "1+", "1", "0", "0"};
    QTest::newRow("braces in strings, comments and directives fold nothing")
        << QByteArrayList{"s = \"{\"; c = '{'; // {", "#define B {", "/* { */ x;"}
        << QStringList{"0", "0", "0"};
    // A comment line that also opens a new comment keeps heading a fold ("0+"), and the line that
    // closes the last comment drops back to 0.
    QTest::newRow("comments over several lines")
        << QByteArrayList{"/* one", "   two */ int x; /* three", "*/"} << QStringList{"0+", "0+", "0"};
}

void TestFolding::cppLevels()
{
    QFETCH(QByteArrayList, lines);
    QFETCH(QStringList, expected);
    QCOMPARE(Levels(lines, TCPPParser()), expected);
}

void TestFolding::htmlLevels_data()
{
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("elements") << QByteArrayList{"<!DOCTYPE html>", "<HTML>", "<body class=\"a\">",
                                                "<div>x</div><br>", "</body>", "</html>"}
                              << QStringList{"0", "0+", "1+", "2", "1", "0"};
    // The unfinished tag "<div" heads a fold up to its " />". Elements left open, like <p> and
    // <li>, add no depth, so the final "</div>" returns to 0.
    QTest::newRow("void elements, self-closed ones and left-open ends fold nothing")
        << QByteArrayList{"<div>", "<img src=x>", "<div", " />", "<p>one", "<li>two", "</div>"}
        << QStringList{"0+", "1", "1+", "1", "1", "1", "0"};
    // Inside <script>, "a<b" is not read as a tag, and the "<div>" inside the comment does not
    // open an element.
    QTest::newRow("comments and scripts")
        << QByteArrayList{"<!-- a", "<div> -->", "<script>", "if (a<b) x();", "</script>", "x"}
        << QStringList{"0+", "0", "0+", "1", "0", "0"};
}

void TestFolding::htmlLevels()
{
    QFETCH(QByteArrayList, lines);
    QFETCH(QStringList, expected);
    QCOMPARE(Levels(lines, THTMLParser()), expected);
}

// Builds main() without creating any application object.
QTEST_APPLESS_MAIN(TestFolding)
#include "tst_folding.moc"
