#pragma once
// The small dialog that asks for a line number to go to.

#include <QDialog>

class QLineEdit;

class TGotoLineDialog : public QDialog {
    Q_OBJECT
public:
    // lineCount bounds the numbers accepted; current is shown first.
    TGotoLineDialog(int current, int lineCount, QWidget* parent = nullptr);

    QLineEdit* LineEdit = nullptr;
    // The number the user confirmed, counted from 1.
    int LineNumber() const;

    // OK with a number outside the file, or no number, says so and keeps the
    // dialog open.
    void accept() override;

private:
    int lineCount_;
};
