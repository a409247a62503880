#pragma once
// The choice list of code templates that Ctrl+J opens at the caret when the
// word there names no template exactly: one row per template offered, its
// name and its description. While typing changes the word the list offers
// the templates whose names begin with it; the chosen one goes in.

#include "editor/CaretChoiceList.h"

class TTemplateChoiceList : public TCaretChoiceList {
    Q_OBJECT
public:
    // Offers the editor's templates of these indexes.
    TTemplateChoiceList(TDCMemo* editor, const QList<int>& choices, QPoint below);
};
