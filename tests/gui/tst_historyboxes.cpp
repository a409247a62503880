// The editable history boxes of the program: what the user typed is what
// the box holds when editing ends (Enter or the focus leaving), even when an
// earlier entry differs from it only in letter case or begins with it.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "buildrun/RunParam.h"
#include "editor/SearchDialogs.h"
#include "tools/FindFls.h"

class TestHistoryBoxes : public QObject {
    Q_OBJECT

private slots:
    void typedTextIsKept_data();
    void typedTextIsKept();
};

void TestHistoryBoxes::typedTextIsKept_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("earlier");
    QTest::addColumn<QString>("typed");

    const QList<QPair<QString, QString>> boxes = {
        {"Find", "TextToFindBox"},    {"Replace", "TextToFindBox"}, {"Replace", "ReplaceTextBox"},
        {"FindInFiles", "FindBox"},  {"FindInFiles", "FileMaskBox"}, {"RunParameters", "ParamBox"},
    };
    for (const auto& [dialog, box] : boxes) {
        const QByteArray tag = (dialog + QLatin1Char('/') + box).toLatin1();
        QTest::newRow(tag + " upper") << dialog << box << "omega" << "OMEGA";
        QTest::newRow(tag + " lower") << dialog << box << "Hello World" << "hello world";
        // A prefix of an earlier entry is not completed to it.
        QTest::newRow(tag + " prefix") << dialog << box << "alphabet" << "alpha";
    }
}

void TestHistoryBoxes::typedTextIsKept()
{
    QFETCH(QString, dialog);
    QFETCH(QString, box);
    QFETCH(QString, earlier);
    QFETCH(QString, typed);

    std::unique_ptr<QDialog> form;
    if (dialog == "Find" || dialog == "Replace")
        form = std::make_unique<TSearchDialog>(dialog == "Replace");
    else if (dialog == "FindInFiles")
        form = std::make_unique<TFindFilesForm>();
    else
        form = std::make_unique<TRunParamForm>();
    auto* combo = form->findChild<QComboBox*>(box);
    QVERIFY(combo);
    combo->clear();
    combo->addItems({QStringLiteral("other"), earlier});
    combo->setEditText(QString());
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->activateWindow();
    combo->setFocus();
    QTest::keyClicks(combo->lineEdit(), typed);
    QCOMPARE(combo->currentText(), typed);

    // The focus leaves the box: editing has ended.
    auto* elsewhere = form->findChild<QPushButton*>();
    QVERIFY(elsewhere);
    elsewhere->setFocus();
    QCOMPARE(combo->currentText(), typed);
    // Enter in the box ends editing too.
    combo->setFocus();
    emit combo->lineEdit()->returnPressed();
    emit combo->lineEdit()->editingFinished();
    QCOMPARE(combo->currentText(), typed);
}

QTEST_MAIN(TestHistoryBoxes)
#include "tst_historyboxes.moc"
