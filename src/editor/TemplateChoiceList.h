#pragma once
// The choice list of code templates that Ctrl+J opens at the caret when the
// word there names no template exactly: one row per template offered, its
// name and its description, in the editor's font. Return, Enter or a double
// click inserts the chosen template; Escape or a click elsewhere closes the
// list. Typing goes to the editor: while it adds to the word at the caret or
// takes from it, the list narrows to the names the word begins; any other
// key closes it.

#include <QTreeWidget>

class TDCMemo;

class TTemplateChoiceList : public QTreeWidget {
    Q_OBJECT
public:
    // Offers the editor's templates of these indexes, below the point (in
    // the editor's viewport) where the word starts.
    TTemplateChoiceList(TDCMemo* editor, const QList<int>& choices, QPoint below);

protected:
    // Every key is the list's while it is open, shortcuts' keys too.
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Lists the templates of these indexes and fits the list to them.
    void Fill(const QList<int>& choices);
    void Choose(QTreeWidgetItem* item);
    TDCMemo* editor_;
    QPoint below_;
};
