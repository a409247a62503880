#pragma once
// The editor's Find and Replace dialogs: the text to find with the texts
// searched for earlier, the replacement, the options, the direction, the
// scope and the origin.

#include <QDialog>

#include "editor/SearchOptions.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

class TSearchDialog : public QDialog {
    Q_OBJECT
public:
    // The Replace dialog's "Replace All" ends it with this result.
    static constexpr int ReplaceAllResult = 2;

    TSearchDialog(bool replace, QWidget* parent = nullptr);

    void SetOptions(const TSearchOptions& options);
    // The options as the user left them; the texts also go to the histories.
    TSearchOptions Options() const;

    QComboBox* TextToFindBox = nullptr;
    QComboBox* ReplaceTextBox = nullptr;
    QCheckBox *CaseSensitiveBox, *WholeWordsBox, *RegularExpressionsBox, *PromptOnReplaceBox = nullptr;
    QRadioButton *ForwardButton, *BackwardButton, *GlobalButton, *SelectedButton, *FromCursorButton,
        *EntireScopeButton;
    QPushButton *OkButton, *ReplaceAllButton = nullptr, *CancelButton;

private:
    bool replace_;
};
