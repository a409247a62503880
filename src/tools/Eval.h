#pragma once
// The Evaluate Calculator window: an expression box whose every change shows
// the value in decimal, hexadecimal, scientific and binary form. Made when
// first shown and shown modally with ShowModal() from the View menu; the
// expression and results stay between showings.

#include <QDialog>

class QKeyEvent;
class TCommandTable;
class QLabel;
class QLineEdit;
class QPushButton;

class TEvalForm : public QDialog {
    Q_OBJECT
public:
    explicit TEvalForm(QWidget* parent = nullptr);

    // Declares the command that shows the window (View > Evaluate
    // Calculator); the window is made when first shown, owned by `owner`.
    static void Install(QWidget* owner, TCommandTable& commands);

    // Shows the window modally, centred on the desktop, with the expression
    // selected for typing over; returns when it closes.
    void ShowModal();

    QLineEdit* ExprBox = nullptr;
    QLabel* Label1 = nullptr; // "Dec:"
    QLabel* Label2 = nullptr; // "Hex:"
    QLabel* Label3 = nullptr; // "Exp:"
    QLabel* Label4 = nullptr; // "Bin:"
    QLineEdit* DecBox = nullptr;
    QLineEdit* HexBox = nullptr;
    QLineEdit* ExpBox = nullptr;
    QLineEdit* BinBox = nullptr;
    QPushButton* EvalButton = nullptr;
    QPushButton* CloseBtn = nullptr;

    // Shows the expression's value in the four result boxes.
    void ExprBoxChange();
    // Replaces the expression by its value, as the scientific box holds it.
    void EvalButtonClick();
    void CloseBtnClick();

    // Enter in the expression box evaluates, Escape closes; true when the
    // key was one of them.
    bool ExprBoxKeyPress(const QKeyEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* AddResultRow(int row, QLabel*& label, const char* labelText, const char* name,
                            const char* initialText, int columnSpan);
};
