/*
 * Presents report texts as a two-column table that always has at least one row. AppendRows lists
 * texts up to the cap and only counts the rest, which a final count row reports. Every change is
 * announced through insert, data-changed or reset signals, so attached views stay in step.
 * AppendToRow finds a row from a report id using the id stored for the first text. The mark is
 * kept as a row number plus a flag that says whether it is shown.
 */
#include "workbench/ReportListModel.h"

#include "workbench/OutputTexts.h"

TReportListModel::TReportListModel(QObject* parent) : TReportListModel(ReportRowCap, parent) {}

// A cap below 1 becomes 1, so at least one text is always listed.
TReportListModel::TReportListModel(int rowCap, QObject* parent) : QAbstractTableModel(parent), cap_(qMax(1, rowCap))
{
}

int TReportListModel::ShownRows() const
{
    // The count is the texts plus the count row, but never less than 1, because the empty list
    // shows one blank row.
    return qMax(1, int(texts_.size()) + (unlisted_ > 0 ? 1 : 0));
}

int TReportListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ShownRows();
}

int TReportListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString TReportListModel::CountRowText() const
{
    // One gives the singular text; any other count is filled in, so 5 gives "5 more rows not
    // listed".
    return unlisted_ == 1 ? QString::fromLatin1(UnlistedRowText)
                          : QString::fromLatin1(UnlistedRowsText).arg(unlisted_);
}

QString TReportListModel::RowText(int row) const
{
    if (row >= 0 && row < texts_.size())
        return texts_.at(row);
    // The count row sits directly after the last text.
    if (row == texts_.size() && unlisted_ > 0)
        return CountRowText();
    return QString();
}

QVariant TReportListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    if (index.column() == MarkColumn)
        return markShown_ && index.row() == marked_ ? QString(QChar(ReportRowMark)) : QString();
    return RowText(index.row());
}

Qt::ItemFlags TReportListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return index.column() == MarkColumn ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void TReportListModel::AppendRows(const QList<TReportListRow>& rows)
{
    if (rows.isEmpty())
        return;
    const int shownBefore = ShownRows();
    const bool wasEmpty = texts_.isEmpty();
    // The first id is set only when the list holds no texts, so it stays the id of texts_[0] until
    // Clear empties the list.
    if (wasEmpty)
        firstId_ = rows.first().first;
    // Example: with cap 3 and 2 texts, room is 1, so of 4 new rows 1 is listed and 3 are counted.
    const qsizetype room = qMax<qsizetype>(0, cap_ - texts_.size());
    const qsizetype listed = qMin(room, rows.size());
    const bool unlistedBefore = unlisted_ > 0;

    // The one empty row of an empty list becomes the first row of text; the
    // others are inserted after the rows already shown (and before the row
    // that counts the unlisted ones, which only ever comes last).
    const int firstNew = wasEmpty ? 1 : int(texts_.size());
    // In the example, listed is 1 and no count row existed, so newRows is 1 + 1 = 2: rows 2 and 3
    // are inserted. A first append of 2 rows to an empty list gives 2 - 1 = 1, because row 0
    // changes in place. A full list that already has a count row gets 0.
    const int newRows = int(listed) - (wasEmpty ? 1 : 0) + (!unlistedBefore && listed < rows.size() ? 1 : 0);
    if (newRows > 0)
        beginInsertRows(QModelIndex(), firstNew, firstNew + newRows - 1);
    for (qsizetype k = 0; k < listed; ++k)
        texts_.append(rows.at(k).second);
    unlisted_ += rows.size() - listed;
    if (newRows > 0)
        endInsertRows();
    // The empty row that took the first text, and the count row whose
    // number grew, changed in place.
    if (wasEmpty)
        emit dataChanged(index(0, MarkColumn), index(0, TextColumn));
    // This applies only when the count row already existed and just its number grew.
    if (unlistedBefore && unlisted_ > 0)
        emit dataChanged(index(ShownRows() - 1, TextColumn), index(ShownRows() - 1, TextColumn));
    Q_ASSERT(ShownRows() == shownBefore + qMax(0, newRows));
}

void TReportListModel::AppendToRow(qint64 id, const QString& suffix)
{
    // Ids grow by one per row, so the row is the id minus the first id. Ids of rows that were
    // counted but not listed fall past texts_ and are ignored.
    const qint64 row = id - firstId_;
    if (row < 0 || row >= texts_.size())
        return;
    texts_[row] += suffix;
    const QModelIndex cell = index(int(row), TextColumn);
    emit dataChanged(cell, cell);
}

void TReportListModel::Clear()
{
    beginResetModel();
    texts_.clear();
    // squeeze gives back the memory a long list held.
    texts_.squeeze();
    unlisted_ = 0;
    // marked_ keeps its value; only the display of the mark is turned off.
    markShown_ = false;
    endResetModel();
}

void TReportListModel::MarkRow(int row)
{
    if (row < 0 || row >= ShownRows())
        return;
    const int before = marked_;
    const bool shownBefore = markShown_;
    marked_ = row;
    markShown_ = true;
    // The old mark's row is refreshed only while that row still exists.
    if (shownBefore && before < ShownRows())
        emit dataChanged(index(before, MarkColumn), index(before, MarkColumn));
    emit dataChanged(index(row, MarkColumn), index(row, MarkColumn));
}
