/*
 * Thin front ends over the report service for the build and find channels. Also jumps from a
 * chosen report row to its file, line and column in an editor of FrameForm.
 */
#include "shell/ReportNavigation.h"

#include <QTableWidget>
#include <QThread>

#include "editor/DCMemo.h"
#include "editor/MDIEdit.h"
#include "settings/TextStyles.h"
#include "shell/MDIFrame.h"
#include "shell/OutputPane.h"
#include "platform/PathHelpers.h"
#include "shell/ReportList.h"
#include "workbench/ReportRows.h"
#include "workbench/ReportService.h"

void AddBuildReportRow(const QString& text)
{
    TReportService& reports = TReportService::Instance();
    reports.AddRow(TReportChannel::Build, text);
    // Flushed unconditionally, unlike the find channel below, which is what ties this call to the
    // service's own thread.
    reports.Flush();
}

void AddFindReportRow(const QString& text)
{
    TReportService& reports = TReportService::Instance();
    reports.AddRow(TReportChannel::Find, text);
    // On any other thread the row only waits in the service for a flush made on the service's
    // thread.
    if (QThread::currentThread() == reports.thread())
        reports.Flush();
}

bool GotoReportPosition(const QString& row)
{
    if (row.isEmpty() || !FrameForm)
        return false;
    // Only the file is checked before anything changes; line and column are applied as parsed.
    const TReportPosition position = ParseReportRow(row);
    // The compiler writes a blank between the path and "("; file names do
    // not end in blanks, so the look-up goes without them.
    if (!FrameForm->ActivateFile(ShortPathOf(position.File)))
        return false;
    TEditForm* form = FrameForm->ActiveEditor();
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
