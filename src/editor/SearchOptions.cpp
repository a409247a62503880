/*
 * Holds the shared search flags and both histories for the whole run, turns dialog options into a
 * byte query, and keeps each history in order.
 */
#include "editor/SearchOptions.h"

TSharedSearchFlags SharedSearchFlags;
QStringList FindHistory;
QStringList ReplaceHistory;

TSearchQuery TSearchOptions::Query() const
{
    TSearchQuery query;
    query.Pattern = TextToFind.toUtf8();
    query.CaseSensitive = CaseSensitive;
    query.WholeWordsOnly = WholeWordsOnly;
    query.RegularExpression = RegularExpressions;
    return query;
}

void AddToHistory(QStringList& history, const QString& text)
{
    // Empty texts are never recorded.
    if (text.isEmpty())
        return;
    // A repeated text moves to the front: [a, b, c] plus b gives [b, a, c]; the oldest entries go
    // once the list passes SearchHistorySize.
    history.removeAll(text);
    history.prepend(text);
    while (history.size() > SearchHistorySize)
        history.removeLast();
}
