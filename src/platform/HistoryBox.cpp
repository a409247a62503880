#include "platform/HistoryBox.h"

#include <QComboBox>
#include <QCompleter>

QComboBox* MakeHistoryBox(QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // The box's own completer matches case-blind and writes the older entry
    // over the typed text when editing ends (Enter or focus leaving). A
    // case-sensitive completer makes that match exact; showing the matches as
    // a list instead of completing inline leaves the typed text alone until
    // the user picks an entry.
    auto* completer = new QCompleter(box->model(), box);
    completer->setCaseSensitivity(Qt::CaseSensitive);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    box->setCompleter(completer);
    return box;
}
