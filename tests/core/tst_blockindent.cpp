// Block indent: which lines a block shifts and how far, the rule the menu
// commands, Ctrl+K I / Ctrl+K U and Tab on several lines share.

#include <QTest>

#include "editor/BlockIndent.h"

class TestBlockIndent : public QObject {
    Q_OBJECT

private slots:
    void lines_data()
    {
        QTest::addColumn<int>("firstLine");
        QTest::addColumn<int>("lastLine");
        QTest::addColumn<bool>("endsAtLineStart");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("caret at a line start") << 3 << 3 << true << 3 << 3;
        QTest::newRow("ends inside its last line") << 1 << 4 << false << 1 << 4;
        QTest::newRow("ends at the start of its last line") << 1 << 4 << true << 1 << 3;
        QTest::newRow("from a line start to the next") << 2 << 3 << true << 2 << 2;
    }
    void lines()
    {
        QFETCH(int, firstLine);
        QFETCH(int, lastLine);
        QFETCH(bool, endsAtLineStart);
        QFETCH(int, first);
        QFETCH(int, last);
        const TLineSpan span = BlockIndentLines(firstLine, lastLine, endsAtLineStart);
        QCOMPARE(span.First, first);
        QCOMPARE(span.Last, last);
    }

    void columns_data()
    {
        QTest::addColumn<int>("indentation");
        QTest::addColumn<bool>("emptyLine");
        QTest::addColumn<int>("blockIndent");
        QTest::addColumn<bool>("outdent");
        QTest::addColumn<int>("result");
        // The block indent is added to the line's indentation: 4 plus 2 gives column 6.
        QTest::newRow("indent") << 4 << false << 2 << false << 6;
        QTest::newRow("indent from the margin") << 0 << false << 3 << false << 3;
        QTest::newRow("outdent") << 4 << false << 2 << true << 2;
        // Outdenting clamps at the margin. Here 1 minus 2 would be -1, and 0 is expected instead.
        QTest::newRow("outdent stops at the margin") << 1 << false << 2 << true << 0;
        QTest::newRow("outdent at the margin") << 0 << false << 2 << true << 0;
        // An empty line gets no indentation, even when a positive block indent asks for it.
        QTest::newRow("an empty line stays empty") << 0 << true << 2 << false << 0;
        QTest::newRow("block indent 0 indents nothing") << 4 << false << 0 << false << 4;
        QTest::newRow("block indent 0 outdents nothing") << 4 << false << 0 << true << 4;
        // A negative amount does not act as a shift the other way, and it is not clamped either.
        // Column 4 stays 4 whether indenting or outdenting.
        QTest::newRow("a negative block indent moves nothing") << 4 << false << -2 << true << 4;
    }
    void columns()
    {
        QFETCH(int, indentation);
        QFETCH(bool, emptyLine);
        QFETCH(int, blockIndent);
        QFETCH(bool, outdent);
        QFETCH(int, result);
        QCOMPARE(BlockIndentedColumn(indentation, emptyLine, blockIndent, outdent), result);
    }
};

QTEST_GUILESS_MAIN(TestBlockIndent)
#include "tst_blockindent.moc"
