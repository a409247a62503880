#include "shell/ReportList.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

#include "workbench/OutputTexts.h"

namespace {

constexpr int MarkColumn = 0;
constexpr int TextColumn = 1;

// The text column is far wider than the pane. Going to a row (a new row, a
// click, the arrow keys) scrolls only up and down, so the start of the
// texts stays in view.
class TReportList : public QTableWidget {
public:
    using QTableWidget::QTableWidget;

    void scrollTo(const QModelIndex& index, ScrollHint hint) override
    {
        const int left = horizontalScrollBar()->value();
        QTableWidget::scrollTo(index, hint);
        horizontalScrollBar()->setValue(left);
    }
};

// The cell, made when it does not exist yet. The mark column looks like a
// fixed column: window colour, never selected.
QTableWidgetItem* CellOf(QTableWidget* list, int row, int column)
{
    if (QTableWidgetItem* item = list->item(row, column))
        return item;
    auto* item = new QTableWidgetItem;
    if (column == MarkColumn) {
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(list->palette().window());
    } else {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    list->setItem(row, column, item);
    return item;
}

void SetCellText(QTableWidget* list, int row, int column, const QString& text)
{
    if (row >= 0 && row < list->rowCount())
        CellOf(list, row, column)->setText(text);
}

} // namespace

QTableWidget* MakeReportList(QWidget* parent)
{
    auto* list = new TReportList(1, 2, parent);
    list->horizontalHeader()->hide();
    list->verticalHeader()->hide();
    list->verticalHeader()->setMinimumSectionSize(ReportRowHeight);
    list->verticalHeader()->setDefaultSectionSize(ReportRowHeight);
    list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list->setShowGrid(false);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFrameShape(QFrame::NoFrame);
    list->setMinimumHeight(ReportListMinHeight);
    list->setWordWrap(false);
    list->setTextElideMode(Qt::ElideNone);
    return list;
}

void AppendReportRows(QTableWidget* list, bool& hasRows, qint64& firstId, const QList<TReportListRow>& rows)
{
    if (rows.isEmpty())
        return;
    // Where the rows go, as if they came one at a time: the last cut back
    // to one row (if any) decides which rows stay.
    int count = list->rowCount();
    bool filled = hasRows;
    qsizetype firstKept = 0; // the batch's first row that stays in the list
    bool cut = false;
    for (qsizetype k = 0; k < rows.size(); ++k) {
        if (filled)
            ++count;
        filled = true;
        if (count > ReportRowLimit) {
            count = 1;
            firstKept = k;
            cut = true;
        }
    }
    const int firstRow = cut ? 0 : (hasRows ? list->rowCount() : 0);
    const bool wasEnabled = list->updatesEnabled();
    list->setUpdatesEnabled(false);
    if (cut) {
        list->setRowCount(1);
        firstId = rows.at(firstKept).first;
    } else if (!hasRows) {
        firstId = rows.first().first;
    }
    list->setRowCount(count);
    for (qsizetype k = firstKept; k < rows.size(); ++k)
        SetCellText(list, firstRow + int(k - firstKept), TextColumn, rows.at(k).second);
    hasRows = true;
    const int last = list->rowCount() - 1;
    list->setCurrentCell(last, TextColumn);
    list->scrollTo(list->model()->index(last, TextColumn));
    list->setUpdatesEnabled(wasEnabled);
}

void AppendToReportRow(QTableWidget* list, bool hasRows, qint64 firstId, qint64 id, const QString& suffix)
{
    const qint64 row = id - firstId;
    if (!hasRows || row < 0 || row >= list->rowCount())
        return;
    if (QTableWidgetItem* item = list->item(int(row), TextColumn))
        item->setText(item->text() + suffix);
}

void ClearReportList(QTableWidget* list, bool& hasRows)
{
    list->setRowCount(1);
    SetCellText(list, 0, MarkColumn, QString());
    SetCellText(list, 0, TextColumn, QString());
    hasRows = false;
}

void MarkCurrentReportRow(QTableWidget* list, int& markedRow)
{
    const int current = list->currentRow();
    if (current < 0)
        return;
    SetCellText(list, markedRow, MarkColumn, QString());
    SetCellText(list, current, MarkColumn, QString(QChar(ReportRowMark)));
    markedRow = current;
}

QString CurrentReportRowText(const QTableWidget* list)
{
    const QTableWidgetItem* item = list->item(list->currentRow(), TextColumn);
    return item ? item->text() : QString();
}
