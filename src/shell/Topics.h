#pragma once
// The topics dialog: lets the user choose among the topics a word has.
// View topic, a double click or Enter choose the current row; Close or Esc
// leave SelectedTopic at -1.

#include <QDialog>

class QPushButton;
class QTableWidget;

class TTopicsForm : public QDialog {
    Q_OBJECT
public:
    explicit TTopicsForm(QWidget* parent = nullptr);

    void SetRows(const QStringList& rows);
    int SelectedTopic = -1;

    QTableWidget* TopicsGrid = nullptr;
    QPushButton* ViewTopicButton = nullptr;
    QPushButton* CloseButton = nullptr;

    void ViewTopicButtonClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
