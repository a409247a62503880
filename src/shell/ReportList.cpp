#include "shell/ReportList.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

#include "shell/OutputTexts.h"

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

void AppendReportRow(QTableWidget* list, bool& hasRows, const QString& text)
{
    if (hasRows)
        list->insertRow(list->rowCount());
    else
        hasRows = true;
    if (list->rowCount() > ReportRowLimit)
        list->setRowCount(1);
    const int last = list->rowCount() - 1;
    SetCellText(list, last, TextColumn, text);
    list->setCurrentCell(last, TextColumn);
    list->scrollTo(list->model()->index(last, TextColumn));
    list->viewport()->repaint();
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
