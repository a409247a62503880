#pragma once
// The Output Directory dialog: where the built program goes.

#include <QDialog>

class QCheckBox;
class QPushButton;
class TFileNameEdit;

class TOutPathForm : public QDialog {
    Q_OBJECT
public:
    explicit TOutPathForm(QWidget* parent = nullptr);

    TFileNameEdit* OutPathBox = nullptr;
    QCheckBox* OutPathCheckBox = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // The command: show, and on OK store and write the configuration file.
    void Execute();

    void OutPathCheckBoxClick();
    void OkButtonClick();

private:
    void FormShow();
};
