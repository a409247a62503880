#pragma once
// A report list (the build messages, the find-in-files hits): a grid of two
// columns, the mark in column 0 and the row text in column 1. An empty list
// is one row with both cells empty. The flags and marked rows the functions
// take are the pane's own state, kept by the caller.

#include <QList>
#include <QString>
#include <utility>

class QTableWidget;
class QWidget;

QTableWidget* MakeReportList(QWidget* parent);

// A row for the list: its id with the report service and its text.
using TReportListRow = std::pair<qint64, QString>;

// Puts each text in a new last row, in order (the first text of an empty
// list goes in its one empty row, setting hasRows). Past the row limit the
// list starts again from one row. The last new row becomes the current
// one. The list is changed with its updates suspended and repaints once.
// firstId is the id of the list's row 0.
void AppendReportRows(QTableWidget* list, bool& hasRows, qint64& firstId, const QList<TReportListRow>& rows);

// Appends the suffix to the text of the row with the id, when the list
// still holds that row.
void AppendToReportRow(QTableWidget* list, bool hasRows, qint64 firstId, qint64 id, const QString& suffix);

// Back to one row with both cells empty; hasRows is cleared.
void ClearReportList(QTableWidget* list, bool& hasRows);

// Moves the mark from markedRow to the current row, which becomes markedRow.
void MarkCurrentReportRow(QTableWidget* list, int& markedRow);

// The text of the current row; empty when there is none.
QString CurrentReportRowText(const QTableWidget* list);
