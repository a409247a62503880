#pragma once
// The debugger's pages of the output pane: the watches, the call stack with
// the locals of the chosen frame, and the program's terminal. They show
// what the debugger module gives them and tell it what the user chose.

#include <QWidget>

class QAction;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;

class TWatchesPage : public QWidget {
    Q_OBJECT
public:
    explicit TWatchesPage(QWidget* parent = nullptr);

    QListWidget* WatchListBox = nullptr;
    QMenu* WatchPopupMenu = nullptr;
    QAction *AddWatchItem, *EditWatchItem, *InspectWatchItem, *DeleteWatchItem, *RemoveAllWatchesItem;

    // One row per expression: "expression = value" or its reason.
    void ShowRows(const QStringList& rows);
    // The row chosen, or -1.
    int CurrentRow() const;
};

class TCallStackPage : public QWidget {
    Q_OBJECT
public:
    explicit TCallStackPage(QWidget* parent = nullptr);

    QListWidget* CallStackList = nullptr;
    QListWidget* LocalsList = nullptr;

    void Clear();

signals:
    // A frame was double-clicked (its row is its level).
    void FrameChosen(int level);
};

class TProgramPage : public QWidget {
    Q_OBJECT
public:
    explicit TProgramPage(QWidget* parent = nullptr);

    QPlainTextEdit* ProgramOutput = nullptr;
    QLineEdit* ProgramInput = nullptr;

    void Append(const QString& text);

signals:
    void LineEntered(const QString& line);
};
