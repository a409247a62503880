#pragma once
// The Run Parameters dialog: the command-line parameters Execute gives the
// built program, with the lines used earlier in this run to pick from.

#include <QDialog>

class QComboBox;
class QPushButton;

class TRunParamForm : public QDialog {
    Q_OBJECT
public:
    explicit TRunParamForm(QWidget* parent = nullptr);

    QComboBox* ParamBox = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // The command: OK keeps the new line (and adds it to the history);
    // Cancel gives the box its earlier text back.
    void Execute();

protected:
    void showEvent(QShowEvent* event) override;
    // A character typed on a button cancels, as Esc does anywhere.
    bool eventFilter(QObject* watched, QEvent* event) override;
};
