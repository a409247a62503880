// Each case is a few lines of text with the style of every byte and the
// state each line ends in. Styles are written one character per byte:
// ' ' or '0' for 0, '1'..'9', then 'a'..'f' for 10..15, so the expectation
// lines up under the text.
//
// Lines are coloured one by one, each by a fresh highlighter that gets only
// the end state and the context of the line before, which is all the editor
// control keeps when it recolours a single line.

#include "editor/CPPParser.h"
#include "editor/HTMLParser.h"
#include "editor/PascalParser.h"
#include "editor/RCParser.h"

#include <QTest>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

using TStates = QList<int>;

namespace {

// Turns raw style bytes into one printable character each, so that mismatches read well in
// messages. A zero byte becomes a blank, and any other byte becomes the hex digit of its low four
// bits. For example, style 10 prints as 'a', and the 0x7F fill byte prints as 'f'.
QByteArray StyleText(const QByteArray& styles)
{
    QByteArray text;
    for (char style : styles)
        text += style == 0 ? ' ' : "0123456789abcdef"[quint8(style) & 15];
    return text;
}

// These are the columns shared by every language's data function. The QFETCH names in CheckLines
// must match these strings exactly.
void AddColumns()
{
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<QByteArrayList>("styles");
    QTest::addColumn<TStates>("states");
}

// Runs the current data row through TParser line by line, carrying the returned state and the
// parser's Context() into the next line. For each line it checks three things in this order: the
// fast ColorLine and ColorLineByHandlers agree on styles and end state; the styles match the row;
// and the end state matches the row.
template <typename TParser>
void CheckLines()
{
    QFETCH(QByteArrayList, lines);
    QFETCH(QByteArrayList, styles);
    QFETCH(TStates, states);
    // A row whose lists differ in length fails here instead of indexing past the end of a list
    // below.
    QCOMPARE(styles.size(), lines.size());
    QCOMPARE(states.size(), lines.size());

    // The first line of every row starts from state 0 and context 0, as it would at the top of a
    // file.
    int state = 0;
    int context = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        // StyleText prints style 0 as a blank, so any '0' written in an expectation is turned into
        // ' ' before comparing.
        const QByteArray expected = QByteArray(styles[i]).replace('0', ' ');
        // Style strings are aligned byte for byte with the text, so a length difference means the
        // row itself is mistyped.
        QVERIFY2(expected.size() == line.size(), qPrintable(QStringLiteral("line %1: styles for %2 bytes, line has %3")
                                                                .arg(i + 1).arg(expected.size()).arg(line.size())));
        // A new parser for each line shows that state and context alone are enough to continue a
        // construct across lines.
        TParser parser;
        parser.SetContext(context);
        QByteArray got(line.size(), char(0x7F)); // no style: shows as a mismatch
        // Kept because ColorLine overwrites state, and the reference run must start from the same
        // state as the fast run.
        const int stateBefore = state;
        state = parser.ColorLine(line.constData(), int(line.size()), state, reinterpret_cast<quint8*>(got.data()));
        // The fast loop agrees with the plain reading of the handler table.
        TParser reference;
        reference.SetContext(context);
        QByteArray byHandlers(line.size(), char(0x7F));
        // The two code paths are compared before the row's expectation, so a disagreement between
        // them is reported ahead of any mismatch with the row.
        QCOMPARE(reference.ColorLineByHandlers(line.constData(), int(line.size()), stateBefore,
                                               reinterpret_cast<quint8*>(byHandlers.data())),
                 state);
        QCOMPARE(StyleText(byHandlers), StyleText(got));
        // Context carries what state alone cannot. The Pascal rows for an unclosed paren-star
        // comment and an unclosed slash-star comment both end in state 2, yet each needs its own
        // closer on the next line.
        context = parser.Context();
        const QByteArray actual = StyleText(got);
        QVERIFY2(actual == expected, qPrintable(QStringLiteral("line %1\n  text     \"%2\"\n  actual   \"%3\"\n  expected \"%4\"")
                                                    .arg(i + 1)
                                                    .arg(QString::fromLatin1(line), QString::fromLatin1(actual),
                                                         QString::fromLatin1(expected))));
        QVERIFY2(state == states[i], qPrintable(QStringLiteral("line %1 ends in state %2, expected %3")
                                                    .arg(i + 1).arg(state).arg(states[i])));
    }
}

// Every slice of the text (from each of its first twenty bytes, of each
// length), coloured from each known state, agrees with the handler table:
// the fast loop reads words, numbers and closers through 16-byte windows,
// and the line's last sixteen bytes (or fewer, for a short line) are read
// another way than the bytes before them. Each slice sits in a buffer of
// its own size, as the control's lines do not.
template <typename TParser>
void CheckSlices(const QByteArray& text)
{
    TParser fast;
    TParser reference;
    // Only states that IsKnownState accepts are tried, for example 0, 1, 2, 4, 5 and 7 for Pascal.
    // A 100-byte text gives 101 + 100 + ... + 82 = 1830 slices per known state.
    for (int state = 0; state < TStringsParser::StateCount; ++state) {
        if (!fast.IsKnownState(state))
            continue;
        for (int from = 0; from < 20 && from < text.size(); ++from) {
            for (int length = 0; from + length <= text.size(); ++length) {
                // Each slice gets its own heap buffer, so the bytes after it are not the rest of
                // the text. The buffer is freed at the end of each iteration.
                const std::unique_ptr<char[]> line(new char[size_t(length) + 1]);
                std::memcpy(line.get(), text.constData() + from, size_t(length));
                QByteArray got(length, char(0x7F));
                QByteArray want(length, char(0x7F));
                // Both parsers get the same context before every slice, which clears whatever the
                // previous slice left behind. Both therefore start from identical context and
                // state.
                fast.SetContext(TPascalParser::opSlashStar);
                reference.SetContext(TPascalParser::opSlashStar);
                const int endState = fast.ColorLine(line.get(), length, state, reinterpret_cast<quint8*>(got.data()));
                const int wantState = reference.ColorLineByHandlers(line.get(), length, state,
                                                                    reinterpret_cast<quint8*>(want.data()));
                const QByteArray slice = text.mid(from, length);
                // Styles and end state are checked together, so one message shows both full
                // outputs for the failing slice.
                QVERIFY2(got == want && endState == wantState,
                         qPrintable(QStringLiteral("state %1, \"%2\"\n  fast      \"%3\" -> %4\n  reference \"%5\" -> %6")
                                        .arg(state)
                                        .arg(QString::fromLatin1(slice), QString::fromLatin1(StyleText(got)))
                                        .arg(endState)
                                        .arg(QString::fromLatin1(StyleText(want)))
                                        .arg(wantState)));
            }
        }
    }
}

} // namespace

// For each slot pair foo_data/foo, QTest runs foo once per row that foo_data adds. Slots without a
// _data function run once.
class TestHighlighters : public QObject {
    Q_OBJECT

private slots:
    void pascal_data();
    void pascal() { CheckLines<TPascalParser>(); }
    void rc_data();
    void rc() { CheckLines<TRCParser>(); }
    void cpp_data();
    void cpp() { CheckLines<TCPPParser>(); }
    void html_data();
    void html() { CheckLines<THTMLParser>(); }

    // Keywords, identifiers longer than a window, numbers, closers and
    // bytes above 0x7F at every offset from a line's start and end.
    void slicesAgreeWithReference();
    void scanPastFindsFirstCloser();
    void knownStates();
    void caseSensitiveFlag();
};

// The closer search reads sixteen bytes at a time and the line's last
// sixteen bytes apart: every closer position, start and line length around
// those sizes agrees with a plain search. Only the line's bytes are given.
void TestHighlighters::scanPastFindsFirstCloser()
{
    // Uses closers of one, two and three bytes. Lengths up to 40 cover lines shorter than, equal
    // to and longer than one and two sixteen-byte windows.
    for (std::string_view closer : {std::string_view("'"), std::string_view("*)"), std::string_view("-->")}) {
        for (int length = 0; length <= 40; ++length) {
            for (int at = 0; at <= length; ++at) {
                // Bytes that begin the closer without completing it, then
                // the closer at at, where it fits.
                std::string text(size_t(length), 'x');
                // Every third byte from 0 gets the closer's first byte, and every third byte from
                // 1 gets '*', so "*)" and "-->" meet many partial starts. For "'" each of those
                // bytes is already a full closer: length 4 gives "'*x'", and searching from 1
                // finds the quote at 3.
                for (int i = 0; i < length; i += 3)
                    text[size_t(i)] = closer.front();
                for (int i = 1; i < length; i += 3)
                    text[size_t(i)] = '*';
                // A closer that would run past the line's end is not planted. This tests the tail
                // of the search where only partial starts exist.
                if (at + int(closer.size()) <= length)
                    text.replace(size_t(at), closer.size(), closer);
                const std::unique_ptr<quint8[]> line(new quint8[size_t(length) + 1]);
                std::memcpy(line.get(), text.data(), size_t(length));
                // from runs up to length inclusive, so the search is also started at the very end,
                // where nothing can be found.
                for (int from = 0; from <= length; ++from) {
                    TLineScan scan{line.get(), length, from, 0};
                    // std::string_view::find is the plain search that ScanPast must match: the
                    // first closer at or after from.
                    const size_t found = std::string_view(text).find(closer, size_t(from));
                    const bool closed = DCScan::ScanPast(scan, closer);
                    // On success Pos must be just past the closer; for example, "*)" found at 5
                    // leaves Pos at 7. On failure Pos must equal the line length.
                    QVERIFY2(closed == (found != std::string_view::npos)
                                 && scan.Pos == (closed ? int(found + closer.size()) : length),
                             qPrintable(QStringLiteral("\"%1\" from %2: closed %3 at %4")
                                            .arg(QString::fromStdString(text)).arg(from).arg(closed).arg(scan.Pos)));
                }
            }
        }
    }
}

void TestHighlighters::slicesAgreeWithReference()
{
    // The 19-byte identifier ab_cdefghijklmnopq1 does not fit in one window. The slices also start
    // keywords, numbers, strings, comment closers and the bytes above 0x7F at every offset.
    CheckSlices<TPascalParser>("begin X:=BEGIN;ab_cdefghijklmnopq1 end{c}x 12.5e3 $1F 'it''s'#13 asm mov {x} end "
                               "implementation (*y*) a/*z*/b // \xC3\xA9t\xC3\xA9 -- w");
    CheckSlices<TPascalParser>("procedure P1(var A: Integer); ASM nop; END; inherited x");
    // One-byte "(", "/", "-" before other bytes, strings alone, joined and
    // left open, in source text and in an assembler block.
    CheckSlices<TPascalParser>("a-(b/2)-'x''y' c 'q'#9'r' asm (x) -1 / 2; end -(/'open");
    // RC text mixes reserved words, suffixed numbers, an escaped quote, both comment kinds and
    // bytes above 0x7F.
    CheckSlices<TRCParser>("BEGIN value 0x1Fu 12UL \"s\\\"t\" /* c */ block // \xC3\xA9 language1 end");
    CheckSlices<TCPPParser>("constexpr int x = 0x1F'FFu; R\"(raw)\" /* c */ u8\"s\" // d");
    // HTML text puts tags, attribute values, a comment and references across every slice boundary.
    CheckSlices<THTMLParser>("<p class=\"x\" id=a>Hi &amp; <!-- c --> bye &#169;</p>");
}

void TestHighlighters::pascal_data()
{
    AddColumns();
    auto row = [](const char* name, QByteArrayList lines, QByteArrayList styles, TStates states) {
        QTest::newRow(name) << lines << styles << states;
    };

    // begin gets one style in every letter case, while beginning, _x1 and AsMx, which only start
    // like reserved words, all get another.
    row("reserved words in any case",
        {"begin Begin BEGIN beginning _x1 AsMx end"},
        {"66666 66666 66666 333333333 333 3333 666"}, {0});
    row("float between delimiters",
        {"x := 1.5e-3;"},
        {"3 77 5555557"}, {0});
    // The two dots of 1..10 are not taken as a decimal point, so 1 and 10 keep the same style.
    row("range",
        {"a[1..10]"},
        {"37477447"}, {0});
    // "4e" has no digits after the exponent letter, so it splits into the number 4 and the word e.
    // "1.x" splits into 1, a dot and x.
    row("number forms",
        {"1e5 2E+3 4e 1.x 7"},
        {"555 5555 43 473 4"}, {0});
    row("hex",
        {"$FF $g $0a"},
        {"444 43 444"}, {0});
    row("string with doubled quote and codes",
        {"s := 'it''s'#13#10;"},
        {"3 77 11111111111117"}, {0});
    // # codes, $ hex digits and quoted parts join into one string run, and the bare '#' before ';'
    // still belongs to it.
    row("codes and strings run together",
        {"c := #$0D#$0a'x'#;"},
        {"3 77 1111111111117"}, {0});
    row("unterminated string",
        {"s := 'abc"},
        {"3 77 1111"}, {0});
    row("bytes above ASCII",
        {"'\xC3\xA4' \xC3\xA4"},
        {"1111 77"}, {0});
    row("minus and double minus",
        {"a - b -- note"},
        {"3 7 3 2222222"}, {0});
    row("slash and double slash",
        {"a / b // note"},
        {"3 7 3 2222222"}, {0});
    row("parenthesis alone",
        {"f(x)"},
        {"3737"}, {0});
    row("compiler directive is a comment",
        {"{$I+} x"},
        {"22222 3"}, {0});
    row("comments closed on their line",
        {"(* a *) b /* c */ d { e } f"},
        {"2222222 3 2222222 3 22222 3"}, {0});
    // Every line inside the open comment, even an empty one, ends in state 1 until the closing
    // brace.
    row("brace comment across lines",
        {"a { one", "  two", "", "three } b"},
        {"3 22222", "  222", "", "2222222 3"}, {1, 1, 1, 0});
    row("paren-star comment is not closed by star-slash",
        {"(* one */", "two */ *) x"},
        {"222222222", "222222222 3"}, {2, 0});
    row("slash-star comment is not closed by star-paren",
        {"x /* one *)", "*) still */ y"},
        {"3 222222222", "22222222222 3"}, {2, 0});
    row("the last opener decides the closer",
        {"(* a *) /* b", "*) c */", "/* a */ (* b", "*/ c *)"},
        {"2222222 2222", "2222222", "2222222 2222", "2222222"}, {2, 0, 2, 0});
    // Inside asm, end ends the block only as a whole word. send and ending stay instruction text,
    // and the line "end;" returns to state 0.
    row("asm block with end inside words",
        {"asm", "  mov eax, send", "  jmp ending", "end;"},
        {"666", "  999 9999 9999", "  999 999999", "6667"}, {4, 4, 4, 0});
    row("asm block on one line",
        {"asm nop end; x"},
        {"666 999 6667 3"}, {0});
    row("minus in asm",
        {"AsM sub eax, -1 -- note"},
        {"666 999 9999 99 2222222"}, {4});
    row("note after an instruction in asm",
        {"asm", "  mov eax,1// note", "  nop"},
        {"666", "  999 999992222222", "  999"}, {4, 4, 4});
    // Comments opened inside asm end in their own states, 5 and 7. After the closer the line
    // continues as asm, so nop after '}' keeps the instruction style.
    row("asm comments across lines",
        {"asm nop { a", "b } nop (* c", "d *) END."},
        {"666 999 222", "222 999 2222", "2222 6667"}, {5, 7, 0});
    row("asm run stops at comment openers and a lone end",
        {"asm nop(*c*)nop{d}x//e", "x.end"},
        {"666 999222229992229222", "99666"}, {4, 0});
    // end glued to '@', '$', '_', a digit or a leading letter does not close the block. Only the
    // bare end on the last line returns to state 0.
    row("asm end glued to a word, hex or address",
        {"asm", "@end $end end_ end1 xend", "end"},
        {"666", "9999 9999 9999 9999 9999", "666"}, {4, 4, 0});
    row("slash-star opens no comment in asm",
        {"asm a /* b", "end"},
        {"666 9 99 9", "666"}, {4, 0});
}

void TestHighlighters::rc_data()
{
    AddColumns();
    auto row = [](const char* name, QByteArrayList lines, QByteArrayList styles, TStates states) {
        QTest::newRow(name) << lines << styles << states;
    };

    row("reserved words in any case",
        {"BEGIN End discardable Value block LANGUAGE beginx"},
        {"66666 666 66666666666 66666 66666 66666666 333333"}, {0});
    row("escaped quote inside quoted text",
        {"\"say \\\"hi\\\"\" x"},
        {"111111111111 3"}, {0});
    // The two backslashes escape each other, so the quote after them closes the text and b lies
    // outside it.
    row("even backslashes before the quote",
        {"\"a\\\\\" b"},
        {"11111 3"}, {0});
    row("single quotes",
        {"'x' 'y\\'z'"},
        {"111 111111"}, {0});
    row("unterminated quoted text",
        {"\"abc"},
        {"1111"}, {0});
    row("comments",
        {"a / b // c", "/* a", "b */ c"},
        {"3 7 3 2222", "2222", "2222 3"}, {0, 2, 0});
    // A directive line ending in a backslash ends in state 10, and the next line keeps the
    // directive style. A line without the backslash returns to 0.
    row("directive continued by backslash",
        {"#define A 1 \\", "  + 2", "x"},
        {"8888888888888", "88888", "3"}, {10, 0, 0});
    row("directive over three lines",
        {"#define C \\", "  1 \\", "  2"},
        {"88888888888", "88888", "888"}, {10, 10, 0});
    row("directive stops before a line comment",
        {"#include \"a.h\" // note"},
        {"8888888888888882222222"}, {0});
    row("directive stops before a block comment",
        {"#if X /* c */ 1"},
        {"8888882222222 4"}, {0});
    // A continued line that starts with // is styled as a comment and ends in 0, not in 10.
    row("continued line that starts with a comment",
        {"#define B \\", "// c"},
        {"88888888888", "2222"}, {10, 0});
    // Suffixes u, l and i with a size stay in the number, in any letter case. In 5LL only one L
    // does; the second gets the word style.
    row("integer suffixes",
        {"10UL 0x1Fi64 7u 3i8 10ul 5LL"},
        {"4444 4444444 44 444 4444 443"}, {0});
    // In 1.5L the L is not part of the float. A 0x with no hex digit leaves the 0 apart from the
    // word after it, and 08 is one number.
    row("floats, odd hex and leading zero",
        {"2.5 1.5L 1e3 0xZ 0x 08"},
        {"555 5553 555 733 73 44"}, {0});
    row("other characters",
        {"a, b; $"},
        {"37 37 7"}, {0});
}

void TestHighlighters::cpp_data()
{
    AddColumns();
    auto row = [](const char* name, QByteArrayList lines, QByteArrayList styles, TStates states) {
        QTest::newRow(name) << lines << styles << states;
    };

    // Keywords match only in lowercase, so Class and CLASS get the identifier style.
    row("keywords are case-sensitive",
        {"class Class CLASS constexpr co_await char8_t"},
        {"66666 33333 33333 666666666 66666666 6666666"}, {0});
    // Digit separators, binary, octal, hex floats, a leading or trailing dot and a suffix such as
    // _km all stay inside one number run.
    row("numbers",
        {"0x1F'FFu 0b1010 017 1'000'000ull 1.5e-3f .5 1. 0x1.8p3 12_km"},
        {"44444444 444444 444 444444444444 5555555 55 55 5555555 44444"}, {0});
    row("member access and ellipsis",
        {"a.b ..."},
        {"373 777"}, {0});
    row("strings and characters",
        {"\"a\\\"b\" 'c' '\\'' L\"w\" u8\"x\" U'y'"},
        {"111111 111 1111 1111 11111 1111"}, {0});
    // A raw string ends only at its delimiter followed by a quote, so )" inside R"xy(...)xy" is
    // still string. An unclosed raw string colours the rest of its line and still ends in state 0.
    row("raw strings",
        {"R\"(a\"b)\" x", "R\"xy(a)\"b)xy\" z", "R\"(abc"},
        {"11111111 3", "1111111111111 3", "111111"}, {0, 0, 0});
    row("words that are no string prefix",
        {"u8x Lx R"},
        {"333 33 3"}, {0});
    row("comments across lines",
        {"int /* a", "b */ c // d"},
        {"666 2222", "2222 3 2222"}, {2, 0});
    row("preprocessor line continued",
        {"#define M(a) \\", "  (a)", "int"},
        {"88888888888888", "88888", "666"}, {10, 0, 0});
}

void TestHighlighters::html_data()
{
    AddColumns();
    auto row = [](const char* name, QByteArrayList lines, QByteArrayList styles, TStates states) {
        QTest::newRow(name) << lines << styles << states;
    };

    row("tag, attributes, text and references",
        {"<p class=\"x\" id=a>Hi &amp; bye &#169;</p>"},
        {"aa bbbbbbbbb bbbba   77777     777777aaaa"}, {0});
    // A tag left open ends in state 1, and the next line keeps the attribute style up to >.
    row("tag across lines",
        {"<a href=\"x\"", "   title='t'>text"},
        {"aa bbbbbbbb", "   bbbbbbbbba    "}, {1, 0});
    // An open quoted value ends in state 3 and continues until its quote closes on the next line.
    row("quoted value across lines",
        {"<a title=\"one", "two\">x"},
        {"aa bbbbbbbbbb", "bbbba "}, {3, 0});
    row("comment across lines",
        {"a <!-- c", "d --> b"},
        {"  222222", "22222  "}, {2, 0});
    row("self-closing tags",
        {"<br/><img src=x />"},
        {"aaaaaaaaa bbbbb aa"}, {0});
    row("doctype and closing tag with a blank",
        {"<!DOCTYPE html></div >"},
        {"aaaaaaaaa bbbbaaaaaa a"}, {0});
    // A lone < or & that starts no tag or reference gets its own style, and &#; and &x are not
    // taken as references.
    row("stray angle bracket and ampersand",
        {"a < b & c &#; &x"},
        {"  7   7   7   77"}, {0});
}

void TestHighlighters::knownStates()
{
    auto known = [](const TCustomDCParser& parser) {
        QList<int> states;
        // The range -1..16 brackets every state the data rows use, so accepting any extra state
        // would show in the lists.
        for (int state = -1; state <= 16; ++state)
            if (parser.IsKnownState(state))
                states << state;
        return states;
    };
    QCOMPARE(known(TPascalParser()), QList<int>({0, 1, 2, 4, 5, 7}));
    // RC and C++ accept only 0, 2 and 10, the end states their data rows use.
    QCOMPARE(known(TRCParser()), QList<int>({0, 2, 10}));
    QCOMPARE(known(TCPPParser()), QList<int>({0, 2, 10}));
    QCOMPARE(known(THTMLParser()), QList<int>({0, 1, 2, 3, 4}));

    // A state the highlighter never ends a line in is read as state 0.
    TPascalParser parser;
    quint8 styles[3];
    QCOMPARE(parser.ColorLine("end", 3, 3, styles), 0);
    // In the first Pascal row, end gets this same style 6. Only the first of the three style bytes
    // is checked.
    QCOMPARE(styles[0], quint8(6));
}

void TestHighlighters::caseSensitiveFlag()
{
    TPascalParser parser;
    const auto word = [](const char* text) { return reinterpret_cast<const quint8*>(text); };
    // The default ignores letter case. With the flag on, only the exact spelling "begin" is a
    // keyword, and turning it off brings back any case. The length argument is the word's byte
    // count.
    QVERIFY(parser.IsKeyword(word("Begin"), 5));
    parser.SetCaseSensitive(true);
    QVERIFY(!parser.IsKeyword(word("Begin"), 5));
    QVERIFY(parser.IsKeyword(word("begin"), 5));
    parser.SetCaseSensitive(false);
    QVERIFY(parser.IsKeyword(word("BEGIN"), 5));
}

// QTEST_GUILESS_MAIN builds main on a QCoreApplication, so the highlighters run without a GUI.
QTEST_GUILESS_MAIN(TestHighlighters)
#include "tst_highlighters.moc"
