#pragma once
// A report list (the build messages, the find-in-files hits): a grid of two
// columns, the mark in column 0 and the row text in column 1. An empty list
// is one row with both cells empty. The flags and marked rows the functions
// take are the pane's own state, kept by the caller.

#include <QString>

class QTableWidget;
class QWidget;

QTableWidget* MakeReportList(QWidget* parent);

// Puts the text in a new last row (the first text of an empty list goes in
// its one empty row, setting hasRows). Past the row limit the list starts
// again from one row. The new row becomes the current one and is painted at
// once, so rows show up while a long build is still running.
void AppendReportRow(QTableWidget* list, bool& hasRows, const QString& text);

// Back to one row with both cells empty; hasRows is cleared.
void ClearReportList(QTableWidget* list, bool& hasRows);

// Moves the mark from markedRow to the current row, which becomes markedRow.
void MarkCurrentReportRow(QTableWidget* list, int& markedRow);

// The text of the current row; empty when there is none.
QString CurrentReportRowText(const QTableWidget* list);
