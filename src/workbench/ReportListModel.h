#pragma once
// The rows of a report list (the build messages, the find-in-files hits) as
// a model of two columns: the mark in column 0 and the row's text in
// column 1. Only the texts are kept, so a long list costs about what its
// texts cost. An empty list shows one row with both cells empty.
//
// A list keeps every row up to a cap; rows past it are counted, and one
// last row says how many were left out, so nothing is lost without a word.

#include <utility>

#include <QAbstractTableModel>
#include <QList>
#include <QString>

// A row for the list: its id with the report service and its text.
using TReportListRow = std::pair<qint64, QString>;

class TReportListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { MarkColumn, TextColumn };
    static constexpr int ColumnCount = 2;

    explicit TReportListModel(QObject* parent = nullptr);
    // A smaller cap, for tests of what happens at the cap.
    TReportListModel(int rowCap, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The mark column is never selected.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Appends the rows in order, as one change of the model. The ids of a
    // channel grow by one per row, so a row's place follows from its id.
    void AppendRows(const QList<TReportListRow>& rows);
    // Appends the suffix to the text of the row with the id, when the list
    // holds that row.
    void AppendToRow(qint64 id, const QString& suffix);
    // Back to one row with both cells empty. The marked row is remembered
    // but shows no mark until a row is marked again.
    void Clear();

    // Puts the mark on the row (and takes it off the row that had it).
    void MarkRow(int row);
    int MarkedRow() const { return marked_; }

    // True once the list holds a row of text.
    bool HasRows() const { return !texts_.isEmpty(); }
    // The text of a row as shown; empty outside the list.
    QString RowText(int row) const;
    // The rows past the cap that are counted but not listed.
    qint64 UnlistedRows() const { return unlisted_; }

private:
    int ShownRows() const;
    QString CountRowText() const;

    int cap_;
    QList<QString> texts_;
    qint64 firstId_ = 0; // the id of the row texts_[0]
    qint64 unlisted_ = 0;
    int marked_ = 0;
    bool markShown_ = false;
};
