#pragma once
// A choice list that opens at the caret of an editor control: one row per
// choice, its columns in the editor's font (code templates with their
// descriptions, identifiers with their kind and unit). Return, Enter (and
// Tab where asked) or a double click takes the chosen row; Escape or a
// click elsewhere closes the list. Typing goes to the editor: while it adds
// to the word at the caret or takes from it, the list narrows to the rows
// for the new word; any other key closes it.

#include <QTreeWidget>

#include <functional>
#include <vector>

class TDCMemo;

struct TChoiceRow {
    QStringList Columns;
    int Tag = 0; // what the row stands for, for the chooser
};

class TCaretChoiceList : public QTreeWidget {
    Q_OBJECT
public:
    using TRowsFor = std::function<QList<TChoiceRow>(const QString& word)>;
    using TChoose = std::function<void(const TChoiceRow& row)>;

    // Opens below the point (in the editor's viewport) where the word
    // starts, with rows; rowsFor gives the rows for the word as typing
    // changes it (none closes the list), choose takes the chosen row after
    // the list has closed.
    TCaretChoiceList(TDCMemo* editor, QPoint below, const QList<TChoiceRow>& rows, TRowsFor rowsFor,
                     TChoose choose, bool tabChooses = false);

protected:
    // Every key is the list's while it is open, shortcuts' keys too.
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Lists the rows and fits the list to them.
    void Fill(const QList<TChoiceRow>& rows);
    // Each column's width for its texts in the list's font.
    std::vector<int> ColumnWidths(const QList<TChoiceRow>& rows) const;
    void Choose(QTreeWidgetItem* item);
    TDCMemo* editor_;
    QPoint below_;
    QList<TChoiceRow> rows_;
    TRowsFor rowsFor_;
    TChoose choose_;
    bool tabChooses_;
};
