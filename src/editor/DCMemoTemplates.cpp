// Code template expansion of the editor control: Ctrl+J, the choice list and
// the insertion of a template in place of the word at the caret.

#include <QKeyEvent>

#include "editor/DCMemo.h"
#include "editor/TemplateChoiceList.h"
#include "editor/TemplateExpansion.h"

namespace {

const QString CustomTemplates = QStringLiteral("Custom");
constexpr QKeyCombination TemplateKey = Qt::CTRL | Qt::Key_J;

} // namespace

bool TDCMemo::IsTemplateKey(const QKeyEvent* event) const
{
    return TemplatesType == CustomTemplates && pendingPrefix_.key() == Qt::Key_unknown
           && event->keyCombination() == TemplateKey;
}

void TDCMemo::ExpandCodeTemplate()
{
    if (isReadOnly() || TemplatesType != CustomTemplates)
        return;
    const TTemplateMatch match = MatchTemplates(CodeTemplates, WordAtCaret());
    if (match.Exact >= 0) {
        InsertCodeTemplate(match.Exact);
        return;
    }
    if (match.Choices.isEmpty())
        return;
    auto* list = new TTemplateChoiceList(this, match.Choices, PointBelowWordStart());
    list->show();
    list->setFocus();
}

void TDCMemo::InsertCodeTemplate(int index)
{
    if (index < 0 || index >= CodeTemplates.size() || isReadOnly())
        return;
    const int line = CaretPos().y();
    const auto [startColumn, endColumn] = WordColumnsAtCaret();
    const long start = PositionOf(startColumn, line);
    const long end = PositionOf(endColumn, line);
    // A caret beyond the end of its line stands in virtual space: the blanks
    // up to it go in first, so the template starts where the caret is.
    const int virtualSpace = start == end ? int(SendScintilla(SCI_GETSELECTIONNCARETVIRTUALSPACE, 0L)) : 0;
    const int column = int(SendScintilla(SCI_GETCOLUMN, start)) + virtualSpace;
    TExpansion expansion = ExpandTemplate(CodeTemplates.at(index).Code, column);
    expansion.Text.prepend(QString(virtualSpace, QLatin1Char(' ')));
    expansion.Caret += virtualSpace;

    const QByteArray utf8 = expansion.Text.toUtf8();
    beginUndoAction();
    // The caret goes to the word's start first: the reports sent while the
    // word is taken out must not find it beyond the end of the text.
    SendScintilla(SCI_GOTOPOS, start);
    SendScintilla(SCI_SETTARGETRANGE, start, end);
    SendScintilla(SCI_REPLACETARGET, long(utf8.size()), utf8.constData());
    SendScintilla(SCI_GOTOPOS, start + long(expansion.Text.left(expansion.Caret).toUtf8().size()));
    endUndoAction();
}

QPoint TDCMemo::PointBelowWordStart() const
{
    const int line = CaretPos().y();
    const long start = PositionOf(WordColumnsAtCaret().first, line);
    return {int(SendScintilla(SCI_POINTXFROMPOSITION, 0L, start)),
            int(SendScintilla(SCI_POINTYFROMPOSITION, 0L, start)) + textHeight(line)};
}
