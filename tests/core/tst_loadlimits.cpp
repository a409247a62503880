// Which files the editor refuses before loading them: at or past the
// control's position limit, or needing more memory than is free.

#include <QtTest>

#include "editor/LoadLimits.h"

class TestLoadLimits : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a file size, whether its lines are long, the free memory, and a word that the
    // refusal must contain.
    void refusal_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("longLines");
        QTest::addColumn<quint64>("freeMemory");
        QTest::addColumn<QString>("refusedFor"); // a word of the message, empty when loaded

        // Plenty is 2^40 bytes, so memory never decides the position-limit rows.
        constexpr quint64 Plenty = quint64(1) << 40;
        constexpr qint64 Gib = qint64(1) << 30;
        QTest::newRow("small file, a byte free") << qint64(1000) << false << quint64(1) << QStringLiteral("free");
        QTest::newRow("empty file, no memory") << qint64(0) << false << quint64(0) << QString();
        QTest::newRow("just under the position limit") << EditorPositionLimit - 1 << false << Plenty << QString();
        // The limit itself is already refused, and the message names 2147483647.
        QTest::newRow("at the position limit") << EditorPositionLimit << false << Plenty << QStringLiteral("2147483647");
        QTest::newRow("2 GiB and a line") << 2 * Gib + 3 << false << Plenty << QStringLiteral("2147483647");
        // A 1 GiB file loads with exactly 4 GiB free but not with one byte less, so the need is
        // four times the size. With long lines, 4 GiB is refused while 9 GiB suffices.
        QTest::newRow("fits the free memory exactly") << Gib << false << quint64(4 * Gib) << QString();
        QTest::newRow("one byte too much") << Gib << false << quint64(4 * Gib - 1) << QStringLiteral("free");
        QTest::newRow("long lines need more") << Gib << true << quint64(4 * Gib) << QStringLiteral("free");
        QTest::newRow("long lines with room") << Gib << true << quint64(9 * Gib) << QString();
    }

    void refusal()
    {
        QFETCH(qint64, size);
        QFETCH(bool, longLines);
        QFETCH(quint64, freeMemory);
        QFETCH(QString, refusedFor);
        const QString path = QStringLiteral("/data/big.dat");
        const QString why = FileLoadRefusal(path, size, longLines, freeMemory);
        if (refusedFor.isEmpty()) {
            QVERIFY2(why.isEmpty(), qPrintable(why));
        } else {
            // A refusal must name the file's path as well as the reason.
            QVERIFY2(why.contains(path) && why.contains(refusedFor), qPrintable(why));
        }
    }
};

QTEST_GUILESS_MAIN(TestLoadLimits)
#include "tst_loadlimits.moc"
