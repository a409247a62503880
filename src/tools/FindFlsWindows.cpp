// Find in Files over the open editor windows, on the user-interface thread.
// Each control's text is searched in place with the same match rule as the
// files on disk, so both searches find the same hits.

#include "tools/FindFls.h"

#include "editor/DCMemo.h"
#include "editor/MDIEdit.h"
#include "workbench/Workbench.h"
#include "tools/FindFlsMatch.h"
#include "tools/FindFlsSearch.h"

namespace {

// Rows for every hit in one control; its selection goes to the last hit.
QStringList SearchEditor(TDCMemo* editor, const QString& fileName, const TFileMatcher& matcher)
{
    QStringList rows;
    const qsizetype length = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    // The control's own text, in one piece, without a copy.
    const auto* text = static_cast<const char*>(
        editor->SendScintillaPtrResult(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    TFileMatcher::TSpan last;
    matcher.Search(text, length, [&](qint64 line, const QString& row) {
        rows << FindRowOf(fileName, line, row);
    }, &last);
    if (last.Offset >= 0)
        editor->SendScintilla(QsciScintillaBase::SCI_SETSEL, last.Offset, last.Offset + last.Length);
    return rows;
}

} // namespace

namespace FindFls {

void SearchOpenWindows(const QString& text, bool caseSensitive, bool wholeWords)
{
    IWorkbench* workbench = Workbench();
    if (!workbench)
        return;
    const TFileMatcher matcher({text, !caseSensitive, wholeWords});
    for (TEditForm* form : workbench->EditWindows())
        AddFindReportRows(SearchEditor(form->Editor, form->FileName, matcher));
}

void EditorFindInFilesClick(TEditForm* form)
{
    TFindFilesForm* dialog = Form();
    if (!form || !dialog)
        return;
    dialog->SetTextToFind(form->Editor->WordAtCaret());
    FindInFilesItemClick();
}

} // namespace FindFls
