// Finding text in an editor's bytes: plain text with and without letter case
// (against a compare at every position),
// whole words, regular expressions one line at a time, empty matches, bad
// expressions, patterns that are exponential for a backtracking engine on
// long lines, cancelling; the replacement text of a match; the export
// writers.
#include "editor/Exporters.h"
#include "editor/TextSearch.h"

#include <QTest>

namespace {

TSearchQuery Query(const char* pattern, bool caseSensitive = false, bool wholeWords = false, bool regex = false)
{
    return {QByteArray(pattern), caseSensitive, wholeWords, regex};
}

std::string_view View(const QByteArray& bytes) { return {bytes.constData(), size_t(bytes.size())}; }

// The matches as "start-end" pairs, for comparison in one line.
QString Spans(const QList<TTextMatch>& matches)
{
    QStringList spans;
    for (const TTextMatch& m : matches)
        spans << QStringLiteral("%1-%2").arg(m.Start).arg(m.End);
    return spans.join(QLatin1Char(' '));
}

} // namespace

class TestTextSearch : public QObject {
    Q_OBJECT

private slots:
    void findAll_data();
    void findAll();
    void plainSearchAgreesWithByteCompare();
    void forwardAndBackwardStayInRange();
    void invalidExpressions();
    void regexOnLongLines_data();
    void regexOnLongLines();
    void cancelAndProgress();
    void regexReplacement();
    void htmlExport();
    void rtfExport();
    void exportBaseName();
};

void TestTextSearch::findAll_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("wholeWords");
    QTest::addColumn<bool>("regex");
    QTest::addColumn<QString>("spans");

    QTest::newRow("ignoring case") << QByteArray("Begin begin BEGIN") << QByteArray("begin") << false << false << false << "0-5 6-11 12-17";
    QTest::newRow("with case") << QByteArray("Begin begin BEGIN") << QByteArray("begin") << true << false << false << "6-11";
    QTest::newRow("whole words") << QByteArray("end endif end_x end.") << QByteArray("end") << false << true << false << "0-3 16-19";
    // Long enough for the vector scan: hits at the start, inside and at the
    // very end of the text.
    const QByteArray dots(200, '.');
    QTest::newRow("long text") << QByteArray("begin" + dots + "Begin" + dots.left(59) + "BEGIN") << QByteArray("begin") << false << false << false << "0-5 205-210 269-274";
    // Ignoring case folds letters only: "[" is not "{".
    QTest::newRow("case of non-letters") << QByteArray("X{ x[ X[ @b `B") << QByteArray("x[") << false << false << false << "3-5 6-8";
    QTest::newRow("no overlap") << QByteArray("aaaa") << QByteArray("aa") << false << false << false << "0-2 2-4";
    // Letters beyond ASCII fold too; offsets stay in bytes.
    QTest::newRow("unicode case") << QByteArray("x \xc3\x84pfel \xc3\xa4pfel") << QByteArray("\xc3\xa4pfel") << false << false << false << "2-8 9-15";
    QTest::newRow("regex") << QByteArray("a1 b22 c333") << QByteArray("[a-z]\\d+") << false << false << true << "0-2 3-6 7-11";
    // "^" and "$" are the ends of each line; no match runs across a line end.
    QTest::newRow("regex per line") << QByteArray("ab\nab\r\nab") << QByteArray("b$") << false << false << true << "1-2 4-5 8-9";
    QTest::newRow("regex anchors") << QByteArray("xa\nax") << QByteArray("^a") << false << false << true << "3-4";
    // An empty match counts once per place and the search moves on.
    QTest::newRow("empty matches") << QByteArray("ab") << QByteArray("x*") << false << false << true << "0-0 1-1 2-2";
    QTest::newRow("regex whole words") << QByteArray("var variable") << QByteArray("var\\w*") << false << true << true << "0-3 4-12";
}

void TestTextSearch::findAll()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, pattern);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, wholeWords);
    QFETCH(bool, regex);
    QFETCH(QString, spans);
    const TSearchQuery query{pattern, caseSensitive, wholeWords, regex};
    QCOMPARE(Spans(FindAll(View(text), 0, text.size(), query)), spans);
}

// The vector scan against a compare of every position, on random texts of
// a few letters of both cases, their look-alikes beside the case bit ("[",
// "{", "@", "`") and line ends, long enough for whole vector blocks.
void TestTextSearch::plainSearchAgreesWithByteCompare()
{
    const QByteArray alphabet = "aAbB[{@` \n";
    auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; };
    quint32 seed = 12345;
    auto next = [&seed](int below) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % quint32(below));
    };
    for (int round = 0; round < 300; ++round) {
        QByteArray text(next(200), '\0');
        for (char& c : text)
            c = alphabet[next(alphabet.size())];
        QByteArray pattern(1 + next(3), '\0');
        for (char& c : pattern)
            c = alphabet[next(alphabet.size() - 1)]; // no line end
        const bool caseSensitive = next(2);
        QStringList expected;
        for (qsizetype at = 0; at + pattern.size() <= text.size();) {
            bool same = true;
            for (qsizetype i = 0; i < pattern.size() && same; ++i)
                same = caseSensitive ? text[at + i] == pattern[i] : fold(text[at + i]) == fold(pattern[i]);
            if (same) {
                expected << QStringLiteral("%1-%2").arg(at).arg(at + pattern.size());
                at += pattern.size();
            } else {
                ++at;
            }
        }
        const TSearchQuery query{pattern, caseSensitive, false, false};
        QCOMPARE(Spans(FindAll(View(text), 0, text.size(), query)), expected.join(QLatin1Char(' ')));
    }
}

void TestTextSearch::forwardAndBackwardStayInRange()
{
    const QByteArray text = "one two one two one";
    const auto q = Query("one");
    QCOMPARE(FindForward(View(text), 1, text.size(), q).Start, 8);
    QCOMPARE(FindBackward(View(text), 0, 16, q).Start, 8);
    // A match must end inside the range.
    QVERIFY(!FindForward(View(text), 9, 18, q).Found());
    QCOMPARE(FindBackward(View(text), 0, text.size(), q).Start, 16);
    QVERIFY(!FindForward(View(text), 0, text.size(), Query("three")).Found());
}

void TestTextSearch::invalidExpressions()
{
    QString why;
    for (const char* bad : {"(", "[a-", "a{2,1}", "*", "(a)\\1", "a(?=b)", "((a{100}){100}){100}"}) {
        QVERIFY2(!IsValidQuery(Query(bad, false, false, true), &why), bad);
        QVERIFY(!why.isEmpty());
        // Searching with it finds nothing and throws nothing.
        QVERIFY(FindAll(View(QByteArray("((((")), 0, 4, Query(bad, false, false, true)).isEmpty());
    }
    // The engine's refusals that a user cannot read from its own words.
    IsValidQuery(Query("(a)\\1", false, false, true), &why);
    QCOMPARE(why, QStringLiteral("back references such as \\1 cannot be searched for."));
    const QByteArray huge = QByteArray("\\pL{1000}").repeated(5);
    QVERIFY(!IsValidQuery(Query(huge.constData(), false, false, true), &why));
    QCOMPARE(why, QStringLiteral("the expression is too large for the search engine; make it simpler."));
    QVERIFY(IsValidQuery(Query("(", false, false, false)));
    QVERIFY(!IsValidQuery(Query("")));
}

void TestTextSearch::regexOnLongLines_data()
{
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<qsizetype>("start"); // of the match in the line, -1 for none
    QTest::addColumn<qsizetype>("length");

    // Exponential or quadratic for a backtracking engine; the result must
    // come, not a refusal and not a hang.
    constexpr qsizetype n = 60000;
    QTest::newRow("alternation, no match") << QByteArray("(a|b)*z") << QByteArray(n, 'a') << qsizetype(-1) << qsizetype(0);
    QTest::newRow("alternation, match") << QByteArray("(a|b)*z") << QByteArray(n, 'a') + "z" << qsizetype(0) << n + 1;
    QTest::newRow("nested plus, no match") << QByteArray("(x+x+)+y") << QByteArray(n, 'x') << qsizetype(-1) << qsizetype(0);
    QTest::newRow("nested plus, match") << QByteArray("(x+x+)+y") << QByteArray(n, 'x') + "y" << qsizetype(0) << n + 1;
    QTest::newRow("greedy dot") << QByteArray("a.*b") << QByteArray(n, 'a') + "b" << qsizetype(0) << n + 1;
    // The line beyond what used to be the limit for regular expressions.
    QTest::newRow("past 64 KiB") << QByteArray("q+$") << QByteArray(70000, 'w') + "qq" << qsizetype(70000) << qsizetype(2);
}

void TestTextSearch::regexOnLongLines()
{
    QFETCH(QByteArray, pattern);
    QFETCH(QByteArray, line);
    QFETCH(qsizetype, start);
    QFETCH(qsizetype, length);
    const QByteArray text = "x\n" + line + "\ncd\n";
    const TSearchQuery query = Query(pattern.constData(), false, false, true);
    const TTextMatch m = FindForward(View(text), 0, text.size(), query);
    QCOMPARE(m.Start, start < 0 ? -1 : 2 + start);
    if (start >= 0)
        QCOMPARE(m.End - m.Start, length);
    QCOMPARE(FindAll(View(text), 0, text.size(), query).size(), start < 0 ? 0 : 1);
}

void TestTextSearch::cancelAndProgress()
{
    QByteArray text;
    for (int i = 0; i < 1000; ++i)
        text += "line of text\n";
    text += "target\n";
    std::atomic<bool> cancel{false};
    std::atomic<qsizetype> reached{0};
    TSearchQuery query = Query("tar.et", false, false, true);
    query.Cancel = &cancel;
    query.Reached = &reached;
    QCOMPARE(FindForward(View(text), 0, text.size(), query).Start, 13000);
    QCOMPARE(reached.load(), 13000);
    // A cancelled search finds nothing more.
    cancel = true;
    QVERIFY(!FindForward(View(text), 0, text.size(), query).Found());
    QVERIFY(FindAll(View(text), 0, text.size(), query).isEmpty());
}

void TestTextSearch::regexReplacement()
{
    const QByteArray text = "x := Foo(1);";
    const auto q = Query("(\\w+)\\((\\d)\\)", false, false, true);
    const TTextMatch m = FindForward(View(text), 0, text.size(), q);
    QVERIFY(m.Found());
    QCOMPARE(ReplacementFor(View(text), m, "\\2-\\1\\t\\\\", q), QByteArray("1-Foo\t\\"));
    // Plain text keeps its backslashes.
    QCOMPARE(ReplacementFor(View(text), m, "\\1", Query("Foo")), QByteArray("\\1"));
}

namespace {

TExportSource Sample()
{
    TExportSource s;
    s.Title = QStringLiteral("prog.pas");
    s.FontName = QStringLiteral("Courier New");
    s.Text = "begin <x> & {\xc3\xa9}\n\tend";
    s.Styles = QByteArray(s.Text.size(), '\0');
    for (int i = 0; i < 5; ++i)
        s.Styles[i] = 1;
    s.StyleTable = {TExportStyle{QStringLiteral("Whitespace"), 0x000000, 0xFFFFFF, 0},
                    TExportStyle{QStringLiteral("Reserved words"), 0x0000FF, 0xFFFFFF, 1 | 2 | 4}};
    return s;
}

} // namespace

void TestTextSearch::htmlExport()
{
    const QByteArray html = ExportToHtml(Sample());
    QVERIFY(html.contains("<meta charset=\"utf-8\">"));
    QCOMPARE(html.count("<pre>"), 1);
    QVERIFY(html.contains(".s1 { color: #0000ff; background-color: #ffffff; font-weight: bold; font-style: italic; "
                          "text-decoration: underline; }"));
    QVERIFY(html.contains("<span class=\"s1\">begin</span><span class=\"s0\"> &lt;x&gt; &amp; {\xc3\xa9}\n\tend</span>"));
}

void TestTextSearch::rtfExport()
{
    const QByteArray rtf = ExportToRtf(Sample());
    QVERIFY(rtf.startsWith("{\\rtf1"));
    // White paper first, then the inks as they are first used.
    QVERIFY(rtf.contains("{\\colortbl;\\red255\\green255\\blue255;\\red0\\green0\\blue255;\\red0\\green0\\blue0;}"));
    QVERIFY(rtf.contains("{\\cf2\\cb1\\highlight1\\b\\i\\ul begin}"));
    QVERIFY(rtf.contains(" <x> & \\{\\u233?\\}\\par\n\\tab end}"));
    QVERIFY(rtf.endsWith("}\n"));
    // Characters beyond 16 bits go as two units, each signed.
    TExportSource wide = Sample();
    wide.Text = "\xf0\x9f\x98\x80";
    wide.Styles = QByteArray(4, '\0');
    QVERIFY(ExportToRtf(wide).contains("\\u-10179?\\u-8704?"));
}

void TestTextSearch::exportBaseName()
{
    QCOMPARE(ExportBaseName(QStringLiteral("/work/prog.pas")), QStringLiteral("prog"));
    QCOMPARE(ExportBaseName(QStringLiteral("/w.d/a.b.pas")), QStringLiteral("a"));
    QCOMPARE(ExportBaseName(QStringLiteral("/w/makefile")), QStringLiteral("makefile"));
}

QTEST_GUILESS_MAIN(TestTextSearch)
#include "tst_textsearch.moc"
