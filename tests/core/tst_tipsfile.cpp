// The rules behind the small windows: the tips file's reading, scrambling and
// order, the character map's code pages and the About box's memory figures.

#include <QtTest>

#include "shell/CharacterCodes.h"
#include "platform/MemoryStatus.h"
#include "shell/TipsFile.h"
#include "TestFiles.h"

namespace {

// Lets the test rows be written as plain words: ParseTips reads the stored, scrambled form, and
// the rows below expect the plain words back.
QByteArray Scrambled(const QByteArray& plain) { return ScrambleTip(plain); }

// Each tip goes through TipText, so comparisons see the text as the program shows it rather than
// the stored bytes.
QStringList Texts(const TTips& tips)
{
    QStringList texts;
    for (int i = 0; i < tips.Tips.size(); ++i)
        texts << TipText(tips, i);
    return texts;
}

} // namespace

class TstTipsFile : public QObject {
    Q_OBJECT
private slots:
    void parsing_data();
    void parsing();
    void collectedTextWhenNoEmptyLine();
    void scramblingRoundTrips();
    void writerRefusesWhatCannotBeStored();
    void tipOrder();
    void addressesBecomeLinks_data();
    void addressesBecomeLinks();
    void shippedTipsFile();
    void characterCodes();
    void memoryStatus();
};

void TstTipsFile::parsing_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("tips");
    // Only the words are scrambled; line ends and blanks between them are written as they are.
    const QByteArray a = Scrambled("Alpha"), b = Scrambled("Beta"), c = Scrambled("Gamma");
    QTest::newRow("three tips, CR LF") << (a + "\r\n\r\n" + b + "\r\n\r\n" + c + "\r\n\r\n")
                                       << QStringList{"Alpha", "Beta", "Gamma"};
    // Each line loses its leading and trailing blanks and is appended with nothing between, so "
    // One\t" and "two " become "Onetwo"; the empty line then ends the tip.
    QTest::newRow("lines join without separator, blanks trimmed")
        << ("  " + Scrambled("One") + "\t\n" + Scrambled("two") + " \n\n") << QStringList{"Onetwo"};
    // Gamma's line ends, but no empty line follows it, so it never becomes a tip.
    QTest::newRow("unterminated last tip is dropped") << (a + "\n\n" + b + "\n\n" + c + "\n")
                                                      << QStringList{"Alpha", "Beta"};
    QTest::newRow("unterminated last line is dropped") << (a + "\n\n" + c) << QStringList{"Alpha"};
    // The first empty line ends Alpha and the second ends a tip with no lines, which still counts
    // as a tip.
    QTest::newRow("two empty lines make an empty tip") << (a + "\n\n\n" + b + "\n\n")
                                                       << QStringList{"Alpha", "", "Beta"};
    QTest::newRow("CR alone ends a line") << (a + "\r\r" + b + "\r\r") << QStringList{"Alpha", "Beta"};
    // Three blanks trim to nothing, so that line counts as empty and ends Alpha.
    QTest::newRow("blank-only line is empty") << (a + "\n   \n") << QStringList{"Alpha"};
}

void TstTipsFile::parsing()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, tips);
    QCOMPARE(Texts(ParseTips(file)), tips);
}

void TstTipsFile::collectedTextWhenNoEmptyLine()
{
    // With no tip at all, what was collected is shown as the only tip.
    const TTips tips = ParseTips(Scrambled("Only") + "\n" + Scrambled("one"));
    // No empty line ever came, so the list is empty; TipText still answers for index 0 with the
    // collected lines, and gives an empty string when nothing was collected.
    QCOMPARE(tips.Tips.size(), 0);
    QCOMPARE(TipText(tips, 0), QStringLiteral("Onlyone"));
    QCOMPARE(TipText(ParseTips({}), 0), QString());
    // A file that cannot be read gives no TTips at all rather than an empty one.
    QVERIFY(!ReadTipsFile(QStringLiteral("/nonexistent/orxpl.tps")));
}

void TstTipsFile::scramblingRoundTrips()
{
    // All 256 byte values must come back unchanged.
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all += char(i);
    QCOMPARE(UnscrambleTip(ScrambleTip(all)), all);
    // The stored form is not the text.
    QVERIFY(ScrambleTip("Pascal") != QByteArray("Pascal"));
    // Windows-1252 text comes back as its characters.
    QByteArray bytes;
    QString error;
    // The "#" line does not show up as a tip, é and € come back intact, and "Second", which has no
    // line end, still parses, so the writer must end the last tip itself.
    QVERIFY2(WriteTipsBytes(QStringLiteral("# comment\nCaf\u00E9 costs \u20AC2,\nnot more.\n\nSecond"), &bytes, &error),
             qPrintable(error));
    QCOMPARE(Texts(ParseTips(bytes)), (QStringList{QStringLiteral("Caf\u00E9 costs \u20AC2, not more."), "Second"}));
}

void TstTipsFile::writerRefusesWhatCannotBeStored()
{
    QByteArray bytes;
    QString error;
    QVERIFY(!WriteTipsBytes(QStringLiteral("Snowman \u2603"), &bytes, &error));
    // The error names the tip by its number counted from 1.
    QVERIFY(error.contains(QLatin1String("Tip 1")));
    // A character whose scrambled byte is a line end cannot be stored.
    const char newlinePlain = char(quint8(quint8('\n' - TipsShift) ^ TipsMask));
    QVERIFY(!WriteTipsBytes(QStringLiteral("a") + QLatin1Char(newlinePlain) + QStringLiteral("b"), &bytes, &error));
}

void TstTipsFile::tipOrder()
{
    // The first tip after start-up is never tip 0 when there are two or more.
    for (quint32 random : {0u, 1u, 2u, 3u, 1000001u}) {
        // With three tips the start index is 0 or 1, so the tip after it is 1 or 2 and never wraps
        // round to 0.
        const int start = FirstTipIndex(3, random);
        QVERIFY(start >= 0 && start <= 1);
        QVERIFY(NextTipIndex(start, 3) != 0);
    }
    // With one tip or none there is nothing to avoid, and index 0 is used.
    QCOMPARE(FirstTipIndex(1, 7), 0);
    QCOMPARE(FirstTipIndex(0, 7), 0);
    // After the last tip the order wraps to 0; an unset index and an empty list also give 0.
    QCOMPARE(NextTipIndex(2, 3), 0);
    QCOMPARE(NextTipIndex(TipIndexUnset, 3), 0);
    QCOMPARE(NextTipIndex(0, 0), 0);
}

void TstTipsFile::shippedTipsFile()
{
    const std::optional<TTips> tips = ReadTipsFile(QStringLiteral(ORX_ROOT_DIR "/BIN/orxpl.tps"));
    QVERIFY(tips);
    QVERIFY(tips->Tips.size() >= 30);
    // An empty Collecting means the shipped file ends its last tip with an empty line.
    QVERIFY(tips->Collecting.isEmpty());
    for (int i = 0; i < tips->Tips.size(); ++i) {
        const QString text = TipText(*tips, i);
        QVERIFY(text.size() > 20);
        QVERIFY2(!text.contains(QLatin1String("  ")), qPrintable(text));
    }
}

void TstTipsFile::characterCodes()
{
    // Every case here fits 32 + first + 16 × second, e.g. 32 + 8 + 16 × 10 = 200.
    QCOMPARE(CharMapCodeAt(0, 0), 32);
    QCOMPARE(CharMapCodeAt(15, 13), 255);
    QCOMPARE(CharMapCodeAt(8, 10), 200);
    // Code 200: a box corner in the DOS page, E grave in Windows-1252; the
    // inserted character is the Windows-1252 one.
    QCOMPARE(DisplayCharOf(200, TCharDisplay::Oem), QChar(0x255A));
    QCOMPARE(DisplayCharOf(200, TCharDisplay::Ansi), QChar(0x00C8));
    QCOMPARE(InsertCharOf(200), QChar(0x00C8));
    QCOMPARE(InsertCharOf(128), QChar(0x20AC));
    QCOMPARE(DisplayCharOf(65, TCharDisplay::Oem), QChar(u'A'));
    QCOMPARE(DisplayCharOf(255, TCharDisplay::Oem), QChar(0x00A0));
    // Undefined Windows-1252 bytes keep their number, so saving gives the byte back.
    QCOMPARE(InsertCharOf(0x81), QChar(0x81));
}

void TstTipsFile::memoryStatus()
{
    const std::optional<TMemoryStatus> status =
        ParseMemInfo("MemTotal:        523760 kB\nMemFree:  100 kB\nMemAvailable:   314256 kB\n");
    QVERIFY(status);
    QCOMPARE(status->TotalPhysical, quint64(523760) * 1024);
    // The load is the share of memory not available: (523760 − 314256) / 523760 = 0.40, so MemFree
    // is ignored when MemAvailable is present.
    QCOMPARE(status->MemoryLoad, 40);
    QCOMPARE(MemoryLoadText(*status), QStringLiteral("40 %"));
    // Any single non-digit, or none, may separate the thousands.
    QVERIFY(QRegularExpression(QStringLiteral("^523\\D?760 KB$")).match(PhysicalMemoryText(*status)).hasMatch());
    // Without MemAvailable the free memory counts.
    QCOMPARE(ParseMemInfo("MemTotal: 1000 kB\nMemFree: 250 kB\n")->MemoryLoad, 75);
    // A missing, zero or unreadable MemTotal gives no status.
    QVERIFY(!ParseMemInfo("MemFree: 250 kB\n"));
    QVERIFY(!ParseMemInfo("MemTotal: 0 kB\n"));
    QVERIFY(!ParseMemInfo("MemTotal: lots\n"));
    QVERIFY(QueryMemoryStatus().TotalPhysical > 0);
}

void TstTipsFile::addressesBecomeLinks_data()
{
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("html");
    // The address is used twice, as the target and as the visible text.
    const QString a = QStringLiteral("<a href=\"%1\">%1</a>");
    QTest::newRow("none") << "Press F9 & see" << "Press F9 &amp; see";
    QTest::newRow("ends at white space")
        << "See http://orx.example/a?b=1&c and\thttps://x.example/\nmore"
        << "See " + a.arg("http://orx.example/a?b=1&amp;c") + " and\t" + a.arg("https://x.example/") + "\nmore";
    QTest::newRow("at both ends") << "http://a https://b" << a.arg("http://a") + " " + a.arg("https://b");
    // Only white space ends an address, so "<b>" stays part of the link, escaped.
    QTest::newRow("markup stays text") << "http://a<b>" << a.arg("http://a&lt;b&gt;");
    // None of these is linked: no text after the slashes, a different scheme, capital letters, a
    // single slash, or the bare word.
    QTest::newRow("not addresses") << "http:// httpx://a HTTP://a https:/a http" << "http:// httpx://a HTTP://a https:/a http";
}

void TstTipsFile::addressesBecomeLinks()
{
    QFETCH(QString, tip);
    // QTEST fetches the "html" column itself and compares it with TipHtml's result.
    QTEST(TipHtml(tip), "html");
}

QTEST_APPLESS_MAIN(TstTipsFile)
#include "tst_tipsfile.moc"
