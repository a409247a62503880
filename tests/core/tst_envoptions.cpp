// Rules behind the options dialog and the editor options: colour schemes,
// tab stops, web addresses, the fallback of the width boxes, and the key
// mapping tables.

#include <QTest>

#include "editor/KeyMappings.h"
#include "settings/TextStyles.h"
#include "settings/ColorSchemes.h"
#include "settings/EditorOptionRules.h"

class TestEnvOptions : public QObject {
    Q_OBJECT
private slots:
    void schemesCopyAllThreeBlocks();
    void tabStopsResetWhenNotIncreasing();
    void nextTabStop_data();
    void nextTabStop();
    void smartTabFollowsTheLineAbove();
    void widthBoxFallback();
    void urls_data();
    void urls();
    void noMappingTakesAMenuKey();
    void lookUp();
};

void TestEnvOptions::schemesCopyAllThreeBlocks()
{
    TEnvironmentSettings s;
    QVERIFY(ApplyColorScheme(4, s)); // Twilight
    QCOMPARE(s.EditorForegroundColors[seReservedWord], 0xFFFF00u); // aqua
    QCOMPARE(s.EditorBackgroundColors[seWhitespace], 0x000000u);
    QCOMPARE(s.EditorBackgroundColors[seErrorLine], 0x000080u);   // maroon
    QCOMPARE(s.EditorFontStyles[seComment], quint8(2));            // italic
    // Snapshots the foreground, background and font style arrays together, so they can be compared
    // with later states.
    const TColorBlocks twilight = ColorBlocksOf(s);
    // Index 6 and index -1 are refused, and the comparison below shows that a refused index leaves
    // all three blocks as Twilight set them.
    QVERIFY(!ApplyColorScheme(6, s));
    QVERIFY(!ApplyColorScheme(-1, s));
    QCOMPARE(ColorBlocksOf(s), twilight);
    // "Defaults" differs from the stored defaults: bold HTML tags.
    QVERIFY(ApplyColorScheme(0, s));
    QCOMPARE(s.EditorFontStyles[seHtmlTags], quint8(1));
    QCOMPARE(ColorSchemes()[5].Name, "Ocean");
    // An element maps to at most two text styles; numbers cover both integer and float.
    QCOMPARE((TextStylesOfElement(seNumber)), (std::array<int, 2>{tsInteger, tsFloat}));
    // -1 marks an empty slot, and the selection has no text style at all.
    QCOMPARE(TextStylesOfElement(seSelected)[0], -1);
}

void TestEnvOptions::tabStopsResetWhenNotIncreasing()
{
    TEnvironmentSettings s;
    s.TabStops1 = 17;
    s.TabStops2 = 9;
    // 17 followed by 9 is not increasing, so the call reports a change, and afterwards the pair
    // reads "9,17".
    QVERIFY(NormalizeTabStops(s));
    QCOMPARE(TabStopsText(s.TabStops1, s.TabStops2), "9,17");
    s.TabStops1 = 5;
    s.TabStops2 = 5;
    // Equal stops are not increasing either, so they are changed as well.
    QVERIFY(NormalizeTabStops(s));
    s.TabStops1 = 3;
    s.TabStops2 = 7;
    // 3 before 7 already increases, so the call reports no change and the stops stay as they were.
    QVERIFY(!NormalizeTabStops(s));
    QCOMPARE(s.TabStops1, 3);
}

void TestEnvOptions::nextTabStop_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("stop1");
    QTest::addColumn<int>("stop2");
    QTest::addColumn<int>("expected");
    // Stops count from 1 and columns from 0, so stop 9 is column 8. The rows fit a step that, past
    // the second stop, equals the gap between the stops. 17 − 9 = 8 gives 24 from 16 or 20. 5 − 3
    // = 2 gives 6 from column 5. 4 − 0 = 4 gives 7 from column 3.
    QTest::newRow("start to first stop") << 0 << 9 << 17 << 8;
    QTest::newRow("on first stop") << 8 << 9 << 17 << 16;
    QTest::newRow("on second stop, then every 8") << 16 << 9 << 17 << 24;
    QTest::newRow("between later stops") << 20 << 9 << 17 << 24;
    QTest::newRow("uneven stops") << 5 << 3 << 5 << 6;
    QTest::newRow("no first stop") << 3 << 0 << 4 << 7;
}

void TestEnvOptions::nextTabStop()
{
    QFETCH(int, column);
    QFETCH(int, stop1);
    QFETCH(int, stop2);
    QFETCH(int, expected);
    QCOMPARE(NextTabStop(column, stop1, stop2), expected);
}

void TestEnvOptions::smartTabFollowsTheLineAbove()
{
    // The words of this line start at columns 2 (if), 5 (a), 7 (then) and 14 (b).
    const QString above = QStringLiteral("  if a then   b");
    // From column 0 the next word start is 2.
    QCOMPARE(SmartTabColumn(above, 0), 2);
    QCOMPARE(SmartTabColumn(above, 2), 5);  // from inside a word to the next
    // From inside the run of blanks after then, the next word start is b at 14.
    QCOMPARE(SmartTabColumn(above, 11), 14);
    QCOMPARE(SmartTabColumn(above, 14), -1); // no word after the last
    // -1 means there is nothing to align to, as with an empty line above.
    QCOMPARE(SmartTabColumn(QString(), 0), -1);
}

void TestEnvOptions::widthBoxFallback()
{
    // The arguments are text, minimum, maximum and fallback. 5 lies below the minimum of 8, so the
    // fallback 24 is used.
    QCOMPARE(NumberOrFallback(QStringLiteral("5"), 8, 512, 24), 24);
    QCOMPARE(NumberOrFallback(QStringLiteral("abc"), 8, 512, 24), 24);
    // Blanks around the number are ignored.
    QCOMPARE(NumberOrFallback(QStringLiteral(" 30 "), 8, 512, 24), 30);
    // 513 is above the maximum of 512, so the fallback is used.
    QCOMPARE(NumberOrFallback(QStringLiteral("513"), 8, 512, 24), 24);
}

void TestEnvOptions::urls_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("plain") << "see http://example.com/a?b=1 now" << QStringList{"http://example.com/a?b=1"};
    // The full stop that ends the sentence is not part of the address.
    QTest::newRow("sentence end") << "at www.example.org." << QStringList{"www.example.org"};
    // The closing quote stops the address.
    QTest::newRow("in a string") << "s := 'https://x.org/p';" << QStringList{"https://x.org/p"};
    QTest::newRow("two") << "ftp://a.b mailto:me@x.org" << QStringList{"ftp://a.b", "mailto:me@x.org"};
    QTest::newRow("prefix alone") << "http:// and www." << QStringList{};
    QTest::newRow("none") << "program Hello;" << QStringList{};
}

void TestEnvOptions::urls()
{
    QFETCH(QString, line);
    QFETCH(QStringList, found);
    QStringList texts;
    for (const TUrlSpan& span : FindUrls(line))
        texts << line.mid(span.Start, span.Length);
    QCOMPARE(texts, found);
    QCOMPARE(UrlToOpen(QStringLiteral("www.x.org")), "http://www.x.org");
}

void TestEnvOptions::noMappingTakesAMenuKey()
{
    for (int index = 0; index < KeyMappingCount; ++index) {
        for (const TKeyBinding& binding : KeyMappingTable(index)) {
            // A failure names the mapping and the key, so the clash can be found in its table.
            QVERIFY2(!MenuKeys().contains(binding.Key),
                     qPrintable(KeyMappingNames()[index] + ": " + KeyText(binding)));
        }
        // Every key of the README table names a command.
        QVERIFY(!KeyMappingMarkdown(index).contains(QLatin1String("| ? |")));
    }
}

void TestEnvOptions::lookUp()
{
    const QList<TKeyBinding>& classic = KeyMappingTable(KeyMappingIndex(QStringLiteral("Classic")));
    // Ctrl+K is a prefix: it binds nothing alone and waits for a second key.
    QCOMPARE(LookUpKey(classic, Qt::CTRL | Qt::Key_K).Kind, TKeyLookup::Prefix);
    // The second key with or without Ctrl.
    for (const QKeyCombination second : {QKeyCombination(Qt::Key_B), Qt::CTRL | Qt::Key_B}) {
        const TKeyLookup found = LookUpSecondKey(classic, Qt::CTRL | Qt::Key_K, second);
        QCOMPARE(found.Kind, TKeyLookup::Bound);
        QCOMPARE(found.Command, TEditorCommand::BlockBegin);
    }
    // An unbound second key gives None, not an error.
    QCOMPARE(LookUpSecondKey(classic, Qt::CTRL | Qt::Key_K, QKeyCombination(Qt::Key_Z)).Kind, TKeyLookup::None);
    // Text keys are the control's own.
    QCOMPARE(LookUpKey(classic, QKeyCombination(Qt::Key_A)).Kind, TKeyLookup::None);

    // The table at index 2 is the one whose keypad rows are checked below.
    const QList<TKeyBinding>& brief = KeyMappingTable(2);
    // The keypad's minus cuts; the minus of the main keys types a minus.
    QCOMPARE(LookUpKey(brief, Qt::KeypadModifier | Qt::Key_Minus).Command, TEditorCommand::Cut);
    QCOMPARE(LookUpKey(brief, QKeyCombination(Qt::Key_Minus)).Kind, TKeyLookup::None);
    // Keypad arrows are the arrows; a mapping's own row wins over the shared one.
    QCOMPARE(LookUpKey(brief, Qt::KeypadModifier | Qt::Key_Left).Command, TEditorCommand::CharLeft);
    QCOMPARE(LookUpKey(brief, Qt::CTRL | Qt::Key_Home).Command, TEditorCommand::WindowTop);
    // Wordstar sits at index 0 of the mapping list.
    QCOMPARE(KeyMappingIndex(QStringLiteral("Wordstar")), 0);
}

// Only a core application object is created, with no GUI.
QTEST_GUILESS_MAIN(TestEnvOptions)
#include "tst_envoptions.moc"
