// Reading the source position out of a report row: prefixes, the file up to
// "(", line and column numbers, and rows cut short anywhere. The rows of a
// report list: kept up to the cap, then counted.
#include "workbench/ReportRows.h"

#include <limits>
#include <QAbstractItemModelTester>
#include <QTest>

#include "workbench/ReportListModel.h"

namespace {

// Reads the display text of one column row by row through index().data(), which uses
// Qt::DisplayRole by default.
QStringList Column(const TReportListModel& model, int column)
{
    QStringList cells;
    for (int row = 0; row < model.rowCount(); ++row)
        cells << model.index(row, column).data().toString();
    return cells;
}

} // namespace

class TestReportRows : public QObject {
    Q_OBJECT

private slots:
    void parseReportRow_data();
    void parseReportRow();
    void listKeepsRowsUpToItsCap();
};

void TestReportRows::parseReportRow_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("prefixLength");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("lineIndex");
    QTest::addColumn<int>("columnIndex");

    // The compiler's rows: prefix, path, a blank, (line:column), message.
    QTest::newRow("error") << "[Error] /src/HELLO.PAS (12:5) msg" << 8 << "/src/HELLO.PAS " << 12 << 5 << 11 << 4;
    QTest::newRow("warning") << "[Warning] /a/B.PAS (3:1) unused" << 10 << "/a/B.PAS " << 3 << 1 << 2 << 0;
    // "[Run-time Error] " is 17 characters long. Here no blank comes before "(", so the file has
    // none.
    QTest::newRow("run-time error") << "[Run-time Error] x.pas(4:2)" << 17 << "x.pas" << 4 << 2 << 3 << 1;
    // With no colon the column is 0, and its index stays 0 rather than -1.
    QTest::newRow("hardcoded breakpoint") << "[Hardcoded Breakpoint] y.pas(9)" << 23 << "y.pas" << 9 << 0 << 8 << 0;
    // A prefix counts only on an exact match including its blank. Otherwise PrefixLength is 0 and
    // the bracketed text becomes part of the file.
    QTest::newRow("prefix is case-sensitive") << "[error] a.pas(2)" << 0 << "[error] a.pas" << 2 << 0 << 1 << 0;
    QTest::newRow("prefix needs its blank") << "[Error]a.pas(2)" << 0 << "[Error]a.pas" << 2 << 0 << 1 << 0;

    // Find-in-files rows and Open File at Cursor.
    QTest::newRow("find row") << "/w/a.pas(7): text" << 0 << "/w/a.pas" << 7 << 0 << 6 << 0;
    QTest::newRow("line 0") << "/w/a.pas(0)" << 0 << "/w/a.pas" << 0 << 0 << 0 << 0;
    QTest::newRow("line 1") << "a.pas(1:1)" << 0 << "a.pas" << 1 << 1 << 0 << 0;

    // Where the file ends.
    QTest::newRow("no bracket: last character dropped") << "/w/a.pas" << 0 << "/w/a.pa" << 0 << 0 << 0 << 0;
    // The dropped character is counted from the text after the prefix, so "abc" becomes "ab".
    QTest::newRow("no bracket after prefix") << "[Error] abc" << 8 << "ab" << 0 << 0 << 0 << 0;
    // The file ends at the first "(", even inside a folder name, and the line is read from the
    // "1)" that follows it.
    QTest::newRow("bracket in a folder name") << "/w/x(1)/a.pas(5)" << 0 << "/w/x" << 1 << 0 << 0 << 0;
    // With nothing after the prefix the file is empty; dropping a last character does not go below
    // empty.
    QTest::newRow("only a prefix") << "[Error] " << 8 << "" << 0 << 0 << 0 << 0;
    QTest::newRow("empty") << "" << 0 << "" << 0 << 0 << 0 << 0;

    // Numbers: blanks skipped, leading digits only, scans cut at the end.
    QTest::newRow("nothing after bracket") << "a.pas(" << 0 << "a.pas" << 0 << 0 << 0 << 0;
    // The digit scan stops one character before the end of the row, so "12" at the very end reads
    // as 1. The "45" at 345 reads as 4 for the same reason.
    QTest::newRow("line runs to the end") << "a.pas(12" << 0 << "a.pas" << 1 << 0 << 0 << 0;
    QTest::newRow("nothing after colon") << "a.pas(3:" << 0 << "a.pas" << 3 << 0 << 2 << 0;
    QTest::newRow("column runs to the end") << "a.pas(3:45" << 0 << "a.pas" << 3 << 4 << 2 << 3;
    QTest::newRow("blanks before numbers") << "a.pas(  3:  4) x" << 0 << "a.pas" << 3 << 4 << 2 << 3;
    QTest::newRow("no digits") << "a.pas(x:y)" << 0 << "a.pas" << 0 << 0 << 0 << 0;
    QTest::newRow("digits then letters") << "a.pas(7a:2b)" << 0 << "a.pas" << 7 << 2 << 6 << 1;
    QTest::newRow("no line, a column") << "a.pas(:5)" << 0 << "a.pas" << 0 << 5 << 0 << 4;
    // No digits come between ":" and ")", so the column is 0.
    QTest::newRow("column's bracket looked for after one character") << "a.pas(3:)x)" << 0 << "a.pas" << 3 << 0 << 2 << 0;
    // A minus sign is not a digit, so neither number is read.
    QTest::newRow("sign is not a digit") << "a.pas(-3:-4)" << 0 << "a.pas" << 0 << 0 << 0 << 0;
    const int most = std::numeric_limits<int>::max();
    // A number too large for an int is held at INT_MAX, and its index is one less.
    QTest::newRow("too large") << "a.pas(99999999999:1)" << 0 << "a.pas" << most << 1 << most - 1 << 0;
}

// QTEST compares each value with the column of the same name in the current data row.
void TestReportRows::parseReportRow()
{
    QFETCH(QString, row);
    const TReportPosition position = ParseReportRow(row);
    QTEST(position.PrefixLength, "prefixLength");
    QTEST(position.File, "file");
    QTEST(position.Line, "line");
    QTEST(position.Column, "column");
    QTEST(position.LineIndex(), "lineIndex");
    QTEST(position.ColumnIndex(), "columnIndex");
}

void TestReportRows::listKeepsRowsUpToItsCap()
{
    // The model keeps at most 3 rows. The tester checks the model's consistency after every change
    // and reports through QtTest. An empty model still shows one empty row.
    TReportListModel model(3, nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(Column(model, TReportListModel::TextColumn), QStringList{""});

    model.AppendRows({{10, "a"}});
    // Of the five rows appended, a, b and c are kept. The fourth shown row counts the other two,
    // and each later row raises the count: f makes it 3.
    model.AppendRows({{11, "b"}, {12, "c"}, {13, "d"}, {14, "e"}});
    QCOMPARE(Column(model, TReportListModel::TextColumn), (QStringList{"a", "b", "c", "2 more rows not listed"}));
    model.AppendRows({{15, "f"}});
    QCOMPARE(Column(model, TReportListModel::TextColumn), (QStringList{"a", "b", "c", "3 more rows not listed"}));
    QCOMPARE(model.UnlistedRows(), 3);

    // Appending finds its row by id; a row past the cap has nothing to append to.
    model.AppendToRow(11, " -- Ok");
    // Row 14 was not kept, so this append changes nothing.
    model.AppendToRow(14, " -- Ok");
    QCOMPARE(Column(model, TReportListModel::TextColumn), (QStringList{"a", "b -- Ok", "c", "3 more rows not listed"}));

    const QString bullet(QChar(0x2022));
    // MarkRow takes a row position. A later call moves the one mark, so after marking 1 and then 2
    // only row 2 shows the bullet.
    model.MarkRow(1);
    model.MarkRow(2);
    QCOMPARE(Column(model, TReportListModel::MarkColumn), (QStringList{"", "", bullet, ""}));
    // Mark cells cannot be selected.
    QVERIFY(!(model.flags(model.index(0, TReportListModel::MarkColumn)) & Qt::ItemIsSelectable));

    // Clear: one empty row, no mark shown; the next rows count from their own ids.
    model.Clear();
    QCOMPARE(Column(model, TReportListModel::TextColumn), QStringList{""});
    QCOMPARE(Column(model, TReportListModel::MarkColumn), QStringList{""});
    QVERIFY(!model.HasRows());
    // After Clear the placeholder row is replaced by the new rows, and appending still finds a row
    // by its id.
    model.AppendRows({{16, "g"}, {17, "h"}});
    model.AppendToRow(17, "!");
    QCOMPARE(Column(model, TReportListModel::TextColumn), (QStringList{"g", "h!"}));
    QCOMPARE(Column(model, TReportListModel::MarkColumn), (QStringList{"", ""}));

    TReportListModel one(1, nullptr);
    one.AppendRows({{0, "x"}, {1, "y"}});
    // With one row over the cap the text uses the singular "row".
    QCOMPARE(Column(one, TReportListModel::TextColumn), (QStringList{"x", "1 more row not listed"}));
}

// QTEST_APPLESS_MAIN creates no application object.
QTEST_APPLESS_MAIN(TestReportRows)
#include "tst_reportrows.moc"
