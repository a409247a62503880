#pragma once
// The Window List: the open editor windows by file name; OK brings the
// chosen one to the front, Delete closes it.

#include <QDialog>

class QListWidget;
class QPushButton;
class IWorkbench;

class TWinList : public QDialog {
    Q_OBJECT
public:
    TWinList(IWorkbench& workbench, QWidget* parent);

    QListWidget* WinListBox = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* DeleteBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    // Fills the list with the open windows' file names, the first selected.
    void FormActivate();
    void OkBtnClick();
    void DeleteBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    IWorkbench& workbench_;
};
