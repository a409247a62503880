#pragma once
// The search options of an editor window, the two search flags every window
// shares, and the lists of texts searched for and replaced with earlier.

#include <QString>
#include <QStringList>

#include "editor/TextSearch.h"

struct TSearchOptions {
    QString TextToFind;
    QString ReplaceText;
    bool CaseSensitive = false;
    bool WholeWordsOnly = false;
    bool RegularExpressions = false;
    bool Backward = false;
    bool SelectedOnly = false;  // scope: the selected text, else the whole text
    bool EntireScope = false;   // origin: the whole scope, else from the caret
    bool PromptOnReplace = true;
    bool ShowNotFound = true;

    TSearchQuery Query() const;
};

// The last case-sensitive and whole-words-only choices of any search dialog,
// for the whole run; every window's search starts from them.
struct TSharedSearchFlags {
    bool CaseSensitive = false;
    bool WholeWordsOnly = false;
};
extern TSharedSearchFlags SharedSearchFlags;

// Earlier texts, the latest first, each once, at most SearchHistorySize.
inline constexpr int SearchHistorySize = 16;
extern QStringList FindHistory;
extern QStringList ReplaceHistory;
void AddToHistory(QStringList& history, const QString& text);
