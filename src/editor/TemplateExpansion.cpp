/*
 * Decides which templates a typed prefix calls, builds the indented text that a template's code
 * expands to along with the caret offset it gives, and strips every caret mark except the first.
 */
#include "editor/TemplateExpansion.h"

#include <QRegularExpression>

TTemplateMatch MatchTemplates(const QList<TCodeTemplate>& templates, const QString& prefix)
{
    TTemplateMatch match;
    for (int i = 0; i < templates.size(); ++i)
        if (templates.at(i).Name.startsWith(prefix, Qt::CaseInsensitive))
            match.Choices << i;
    // Only the first template that matches the prefix is tested for an exact name: with templates
    // "forb" then "for", the prefix "for" first meets "forb", so the list offers both instead of
    // inserting "for".
    if (!match.Choices.isEmpty()
        && templates.at(match.Choices.first()).Name.compare(prefix, Qt::CaseInsensitive) == 0) {
        match.Exact = match.Choices.first();
        match.Choices.clear();
        return match;
    }
    // An empty prefix matches every name without being exact, so in that case, and when nothing
    // matches, the list offers every template in order.
    if (match.Choices.isEmpty() || prefix.isEmpty()) {
        match.Choices.clear();
        for (int i = 0; i < templates.size(); ++i)
            match.Choices << i;
    }
    return match;
}

TExpansion ExpandTemplate(const QStringList& code, int indentColumn)
{
    // A line read from a file may hold line ends of its own; each part is
    // a line and is indented like the others.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines;
    for (const QString& line : code)
        lines << line.split(lineEnd);
    // A negative column gives no indent.
    const QString indent(qMax(0, indentColumn), QLatin1Char(' '));
    TExpansion expansion;
    for (int i = 0; i < lines.size(); ++i) {
        // Only the lines after the first are indented: the lines "begin", "|" and "end" at column
        // 2 give "begin\n  |\n  end", and the mark at offset 8 becomes the caret.
        if (i > 0)
            expansion.Text += QLatin1Char('\n') + indent;
        expansion.Text += lines.at(i);
    }
    const qsizetype mark = expansion.Text.indexOf(QChar(CaretMark));
    if (mark >= 0) {
        expansion.Text.remove(mark, 1);
        expansion.Caret = int(mark);
    } else {
        // Without a mark, the caret goes after the last character.
        expansion.Caret = int(expansion.Text.size());
    }
    return expansion;
}

QStringList KeepFirstCaretMark(const QStringList& lines)
{
    QStringList kept;
    bool marked = false;
    for (QString line : lines) {
        qsizetype from = 0;
        // Until the first mark is found, a line without one is kept whole, since the search for
        // marks to remove starts at its end.
        if (!marked) {
            const qsizetype first = line.indexOf(QChar(CaretMark));
            if (first >= 0) {
                marked = true;
                // The mark found first stays; only marks after it on the same line are removed.
                from = first + 1;
            } else {
                from = line.size();
            }
        }
        // On lines after the first mark, the search starts at 0 and every mark goes: "a|b|" and
        // "|c" become "a|b" and "c".
        for (qsizetype at = line.indexOf(QChar(CaretMark), from); at >= 0; at = line.indexOf(QChar(CaretMark), at))
            line.remove(at, 1);
        kept << line;
    }
    return kept;
}
