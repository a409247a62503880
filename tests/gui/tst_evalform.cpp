// The calculator window, as a user meets it: typing shows the results at
// once, Enter evaluates, Escape closes, and the next showing finds
// everything as it was left.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "tools/Eval.h"

namespace {

// Runs inside the modal loop; any failed check returns early, and the
// caller closes the window whatever happened.
void TypeAndEvaluate(TEvalForm& form)
{
    QVERIFY(form.isVisible() && form.isModal());
    QLineEdit* expr = form.ExprBox;
    // The expression is selected, so typing replaces it.
    QTest::keyClicks(expr, QStringLiteral("7/2"));
    QCOMPARE(expr->text(), QStringLiteral("7/2"));
    QCOMPARE(form.DecBox->text(), QStringLiteral("3"));
    QCOMPARE(form.HexBox->text(), QStringLiteral("3"));
    QCOMPARE(form.ExpBox->text(), QStringLiteral("3.50000000000000E+0000"));
    QCOMPARE(form.BinBox->text(), QStringLiteral("11"));

    expr->clear();
    QTest::keyClicks(expr, QStringLiteral("1/"));
    QCOMPARE(form.DecBox->text(), QStringLiteral("Error"));
    QTest::keyClicks(expr, QStringLiteral("3"));
    QTest::keyClick(expr, Qt::Key_Return);
    QCOMPARE(expr->text(), QStringLiteral("0.333333333333333"));
    QCOMPARE(form.ExpBox->text(), QStringLiteral("3.33333333333333E-0001"));

    QTest::keyClick(expr, Qt::Key_Escape);
    QVERIFY(!form.isVisible());
}

} // namespace

class TestEvalForm : public QObject {
    Q_OBJECT

private slots:
    void typeEvaluateAndClose();
};

void TestEvalForm::typeEvaluateAndClose()
{
    TEvalForm form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Evaluate Calculator"));
    QCOMPARE(form.size(), QSize(306, 180));
    QCOMPARE(form.ExprBox->text(), QStringLiteral("0"));
    QCOMPARE(form.ExpBox->text(), QStringLiteral("0E+0001"));

    QTimer::singleShot(0, &form, [&] {
        TypeAndEvaluate(form);
        form.reject();
    });
    form.ShowModal();
    if (QTest::currentTestFailed())
        return;

    // Shown again: the expression and its results are still there, and the
    // Close button closes.
    QString shownAgain;
    QTimer::singleShot(0, &form, [&] {
        shownAgain = form.ExprBox->text() + u' ' + form.ExpBox->text();
        form.CloseBtn->click();
        if (form.isVisible())
            form.reject();
    });
    form.ShowModal();
    QCOMPARE(shownAgain, QStringLiteral("0.333333333333333 3.33333333333333E-0001"));
}

QTEST_MAIN(TestEvalForm)
#include "tst_evalform.moc"
