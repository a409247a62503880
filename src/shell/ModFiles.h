#pragma once
// The Modified Files dialog: asks which changed windows to save before a
// compile. It only collects the choice; the frame acts on it.

#include <QDialog>

class QListWidget;
class QPushButton;

class TModifiedForm : public QDialog {
    Q_OBJECT
public:
    explicit TModifiedForm(QWidget* parent = nullptr);

    QListWidget* FilesListBox = nullptr;
    QPushButton* SaveButton = nullptr; // "&Save selected files": Accepted
    QPushButton* Button2 = nullptr;    // "&Forget": ForgetResult
    QPushButton* Button1 = nullptr;    // "&Cancel": Rejected

    static constexpr int ForgetResult = 2;

protected:
    // Enter anywhere in the dialog cancels, so a compile never goes on by
    // accident.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
