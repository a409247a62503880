#pragma once
// A report list's view: a grid without headers or lines over a
// TReportListModel, the mark column in the window's colour, rows of one
// fixed height. A view is made with its model; the model is the view's
// child, so the two go together.

#include <QString>

class QTableView;
class QWidget;
class TReportListModel;

QTableView* MakeReportList(QWidget* parent);

// The model a view from MakeReportList shows.
TReportListModel* ReportModel(const QTableView* list);

// Makes the last row the current one and scrolls to it, keeping the start
// of the texts in view. The view repaints once.
void FollowLastReportRow(QTableView* list);

// Moves the mark to the current row.
void MarkCurrentReportRow(QTableView* list);

// The text of the current row; empty when there is none.
QString CurrentReportRowText(const QTableView* list);
