#include "shell/ReportNavigation.h"

#include <QCoreApplication>
#include <QTableWidget>
#include <QThread>

#include "editor/DCMemo.h"
#include "editor/MDIEdit.h"
#include "editor/TextStyles.h"
#include "shell/MDIFrame.h"
#include "shell/OutputPane.h"
#include "platform/PathHelpers.h"
#include "shell/ReportList.h"
#include "shell/ReportRows.h"

void AddBuildReportRow(const QString& text)
{
    if (!FrameForm)
        return;
    TReportPager* pager = FrameForm->ReportPager;
    pager->setCurrentWidget(pager->TabSheetBuild);
    if (pager->State.FirstReportShowsPane) {
        if (pager->isHidden())
            FrameForm->CompReportItemClick();
        pager->State.FirstReportShowsPane = false;
    }
    pager->repaint();
    AppendReportRow(pager->BuildReport, pager->State.BuildReportHasRows, text);
}

void AddFindReportRow(const QString& text)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        // Events posted from one thread are delivered in the order posted.
        QMetaObject::invokeMethod(app, [text] { AddFindReportRow(text); }, Qt::QueuedConnection);
        return;
    }
    if (!FrameForm)
        return;
    TReportPager* pager = FrameForm->ReportPager;
    AppendReportRow(pager->FindFlsReport, pager->State.FindReportHasRows, text);
}

bool GotoReportPosition(const QString& row)
{
    if (row.isEmpty() || !FrameForm)
        return false;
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
