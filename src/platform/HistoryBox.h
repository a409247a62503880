#pragma once
// An editable box that offers the texts used earlier (find, replace, run
// parameters, file masks). What the user typed is what the box holds: the
// offered texts never replace it, not even one that differs only in case.

class QComboBox;
class QWidget;

// Makes the box empty of items, editable, adding nothing by itself; the
// owner fills the history and grows it when a text is used.
QComboBox* MakeHistoryBox(QWidget* parent);
