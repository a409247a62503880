// Find in Files over the open editor windows: each control's own search,
// on the user-interface thread.

#include "tools/FindFls.h"

#include <QByteArray>

#include "editor/DCMemo.h"
#include "editor/MDIEdit.h"
#include "shell/MDIFrame.h"
#include "tools/FindFlsMatch.h"
#include "tools/FindFlsSearch.h"

namespace {

// Rows for every hit in one control, from the start of its text; the
// selection ends on the last hit.
QStringList SearchEditor(TDCMemo* editor, const QString& fileName, const QByteArray& needle, int flags)
{
    QStringList rows;
    const long length = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    editor->SendScintilla(QsciScintillaBase::SCI_SETSEARCHFLAGS, flags);
    long from = 0;
    long lastStart = -1, lastEnd = -1;
    int rowLine = -1;
    QString rowText;
    while (from <= length) {
        editor->SendScintilla(QsciScintillaBase::SCI_SETTARGETSTART, from);
        editor->SendScintilla(QsciScintillaBase::SCI_SETTARGETEND, length);
        const long at = editor->SendScintilla(QsciScintillaBase::SCI_SEARCHINTARGET,
                                              static_cast<unsigned long>(needle.size()), needle.constData());
        if (at < 0)
            break;
        lastStart = at;
        lastEnd = editor->SendScintilla(QsciScintillaBase::SCI_GETTARGETEND);
        const int line = int(editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, lastEnd));
        if (line != rowLine) {
            rowLine = line;
            QString text = editor->text(line);
            while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
                text.chop(1);
            rowText = RowTextOf(text);
        }
        rows << FindRowOf(fileName, rowLine + 1, rowText);
        from = lastEnd > at ? lastEnd : at + 1;
    }
    if (lastStart >= 0)
        editor->SendScintilla(QsciScintillaBase::SCI_SETSEL, lastStart, lastEnd);
    return rows;
}

} // namespace

namespace FindFls {

void SearchOpenWindows(const QString& text, bool caseSensitive, bool wholeWords)
{
    if (!FrameForm || text.isEmpty())
        return;
    int flags = 0;
    if (caseSensitive)
        flags |= QsciScintillaBase::SCFIND_MATCHCASE;
    if (wholeWords)
        flags |= QsciScintillaBase::SCFIND_WHOLEWORD;
    for (TEditForm* form : FrameForm->EditWindows()) {
        TDCMemo* editor = form->Editor;
        const QByteArray needle = editor->isUtf8() ? text.toUtf8() : text.toLatin1();
        AddFindReportRows(SearchEditor(editor, form->FileName, needle, flags));
    }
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
