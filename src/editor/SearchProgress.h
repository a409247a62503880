#pragma once
// A long search that runs on a worker thread while its window waits, with a
// progress box after half a second.
//
// Cancel or Esc in the box stops the search. The windows repaint
// throughout, and no key or click reaches the text being searched until the
// search is over.

#include <functional>
#include <QString>

class QWidget;
struct TSearchQuery;

// Runs search(query) on a worker thread with query's Cancel and Reached set
// (the search covers the bytes [from, to)); what is the text of the progress
// box. Returns false when the user cancelled.
bool RunSearchWithProgress(QWidget* parent, const QString& what, qsizetype from, qsizetype to, TSearchQuery query,
                           const std::function<void(const TSearchQuery&)>& search);
