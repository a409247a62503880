#include "shell/ReportList.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>

#include "workbench/OutputTexts.h"
#include "workbench/ReportListModel.h"

namespace {

// The text column is far wider than the pane. Going to a row (a new row, a
// click, the arrow keys) scrolls only up and down, so the start of the
// texts stays in view.
class TReportList : public QTableView {
public:
    explicit TReportList(QWidget* parent) : QTableView(parent), model_(new TReportListModel(this))
    {
        // Hidden before the model comes: a shown header sizes its sections
        // in the bold header font, a font file loaded for nothing.
        horizontalHeader()->hide();
        verticalHeader()->hide();
        setModel(model_);
    }

    TReportListModel* Model() const { return model_; }

    void scrollTo(const QModelIndex& index, ScrollHint hint) override
    {
        const int left = horizontalScrollBar()->value();
        QTableView::scrollTo(index, hint);
        horizontalScrollBar()->setValue(left);
    }

private:
    TReportListModel* model_;
};

// The mark column looks like a fixed column: the window's colour.
class TMarkColumnDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->backgroundBrush = option->palette.window();
    }
};

} // namespace

QTableView* MakeReportList(QWidget* parent)
{
    auto* list = new TReportList(parent);
    list->setItemDelegateForColumn(TReportListModel::MarkColumn, new TMarkColumnDelegate(list));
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

TReportListModel* ReportModel(const QTableView* list)
{
    return static_cast<const TReportList*>(list)->Model();
}

void FollowLastReportRow(QTableView* list)
{
    const bool wasEnabled = list->updatesEnabled();
    list->setUpdatesEnabled(false);
    const QModelIndex last = list->model()->index(list->model()->rowCount() - 1, TReportListModel::TextColumn);
    list->setCurrentIndex(last);
    list->scrollTo(last);
    list->setUpdatesEnabled(wasEnabled);
}

void MarkCurrentReportRow(QTableView* list)
{
    const int current = list->currentIndex().row();
    if (current >= 0)
        ReportModel(list)->MarkRow(current);
}

QString CurrentReportRowText(const QTableView* list)
{
    return ReportModel(list)->RowText(list->currentIndex().row());
}
