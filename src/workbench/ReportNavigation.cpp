#include "workbench/ReportNavigation.h"

#include "editor/DCMemo.h"
#include "editor/MDIEdit.h"
#include "platform/FileNames.h"
#include "platform/PathHelpers.h"
#include "settings/TextStyles.h"
#include "workbench/ReportRows.h"
#include "workbench/Workbench.h"

bool GotoReportPosition(IWorkbench& workbench, const QString& row)
{
    if (row.isEmpty())
        return false;
    const TReportPosition position = ParseReportRow(row);
    // The compiler writes a blank between the path and "("; file names do
    // not end in blanks, so the look-up goes without them.
    // A name that rows show with escapes (a byte that is not UTF-8, a
    // newline) is looked up as shown first, then as the name it stands for.
    const QString shown = ShortPathOf(position.File);
    const QString named = ParseShownFileName(shown);
    if (!workbench.ActivateFile(shown) && (named == shown || !workbench.ActivateFile(named)))
        return false;
    TEditForm* form = workbench.ActiveEditor();
    if (!form)
        return false;
    TDCMemo* editor = form->Editor;
    editor->SetCaretLine(position.LineIndex());
    editor->SetCaretColumn(position.ColumnIndex());
    if (position.LineIndex() > 0)
        editor->MarkLine(position.LineIndex(), QString::fromLatin1(ErrorLineStyle));
    editor->setFocus();
    return true;
}
