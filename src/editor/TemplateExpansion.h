#pragma once
// The rules of code template expansion (Ctrl+J in an editor): which
// templates a typed word calls, and the text that replaces the word. Also
// the rule by which edited code keeps one caret mark.

#include <QList>
#include <QString>
#include <QStringList>

#include "settings/BuiltinTemplates.h"

// The mark in a template's code where the caret goes.
inline constexpr char16_t CaretMark = u'|';

struct TTemplateMatch {
    // The template inserted at once, or -1.
    int Exact = -1;
    // Otherwise the templates the choice list offers, in list order.
    QList<int> Choices;
};

// Compares case-insensitively, in list order: when the first template whose
// name begins with the prefix is named exactly so, it is inserted at once;
// otherwise the list offers every template whose name begins with the
// prefix, or every template when none does or the prefix is empty.
TTemplateMatch MatchTemplates(const QList<TCodeTemplate>& templates, const QString& prefix);

struct TExpansion {
    QString Text;
    // Where the caret goes, as a character offset into Text.
    int Caret = 0;
};

// The text that replaces the word: the code's lines, the second and later
// indented with blanks to indentColumn; the first caret mark is taken out
// and gives the caret, else the caret goes to the end of the text.
TExpansion ExpandTemplate(const QStringList& code, int indentColumn);

// Code as it is stored from the code box: the first caret mark of the whole
// code stays, every later one is dropped.
QStringList KeepFirstCaretMark(const QStringList& lines);
