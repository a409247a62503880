/*
 * Builds a caret choice list whose rows are code templates, tagged with their indexes in the
 * editor's template list. The list first shows the given indexes. As the word at the caret
 * changes, the list shows every template whose name starts with that word, ignoring case. Choosing
 * a row inserts that template through the editor.
 */
#include "editor/TemplateChoiceList.h"

#include "editor/DCMemo.h"

namespace {

QList<TChoiceRow> TemplateRows(const TDCMemo* editor, const QList<int>& choices)
{
    QList<TChoiceRow> rows;
    for (int index : choices) {
        const TCodeTemplate& item = editor->CodeTemplates.at(index);
        // Each row shows the name and the description; the tag keeps the template's index, which
        // is what insertion needs.
        rows.append({{item.Name, item.Description}, index});
    }
    return rows;
}

} // namespace

TTemplateChoiceList::TTemplateChoiceList(TDCMemo* editor, const QList<int>& choices, QPoint below)
    : TCaretChoiceList(
          editor, below, TemplateRows(editor, choices),
          [editor](const QString& word) {
              // The filter searches all of the editor's templates, not only the choices the list
              // first showed.
              QList<int> matching;
              for (int i = 0; i < editor->CodeTemplates.size(); ++i)
                  if (editor->CodeTemplates.at(i).Name.startsWith(word, Qt::CaseInsensitive))
                      matching << i;
              return TemplateRows(editor, matching);
          },
          [editor](const TChoiceRow& row) { editor->InsertCodeTemplate(row.Tag); })
{
    setObjectName(QStringLiteral("TemplateChoiceList"));
}
