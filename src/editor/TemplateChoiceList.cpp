#include "editor/TemplateChoiceList.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>

#include "editor/DCMemo.h"

namespace {

constexpr int VisibleRowsMax = 12;
constexpr int ColumnGap = 24;
constexpr int TemplateRole = Qt::UserRole;

} // namespace

TTemplateChoiceList::TTemplateChoiceList(TDCMemo* editor, const QList<int>& choices, QPoint below)
    : QTreeWidget(editor), editor_(editor), below_(below)
{
    setObjectName(QStringLiteral("TemplateChoiceList"));
    setWindowFlags(Qt::Popup);
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(editor->MemoFont);
    setColumnCount(2);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Fill(choices);
    connect(this, &QTreeWidget::itemDoubleClicked, this, &TTemplateChoiceList::Choose);
}

void TTemplateChoiceList::Fill(const QList<int>& choices)
{
    clear();
    for (int index : choices) {
        const TCodeTemplate& item = editor_->CodeTemplates.at(index);
        auto* row = new QTreeWidgetItem(this, {item.Name, item.Description});
        row->setData(0, TemplateRole, index);
    }
    setCurrentItem(topLevelItem(0));
    resizeColumnToContents(0);
    setColumnWidth(0, columnWidth(0) + ColumnGap);
    resizeColumnToContents(1);

    // As wide as both columns, as high as a dozen rows, kept on the screen.
    const int rowHeight = qMax(1, sizeHintForRow(0));
    const int rows = qMin(int(choices.size()), VisibleRowsMax);
    const int frame = 2 * frameWidth();
    const int scroll = choices.size() > VisibleRowsMax ? verticalScrollBar()->sizeHint().width() : 0;
    QSize size(columnWidth(0) + columnWidth(1) + frame + scroll, rows * rowHeight + frame);
    QPoint at = editor_->viewport()->mapToGlobal(below_);
    if (const QScreen* screen = editor_->screen()) {
        const QRect area = screen->availableGeometry();
        size = size.boundedTo(area.size());
        if (at.y() + size.height() > area.bottom())
            at.setY(qMax(area.top(), at.y() - size.height() - rowHeight));
        at.setX(qBound(area.left(), at.x(), area.right() - size.width()));
    }
    resize(size);
    move(at);
}

bool TTemplateChoiceList::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return QTreeWidget::event(event);
}

void TTemplateChoiceList::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Choose(currentItem());
        return;
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown:
    case Qt::Key_Home: case Qt::Key_End:
        QTreeWidget::keyPressEvent(event);
        return;
    default:
        break;
    }
    // Typing goes on in the editor. While it adds to the word or takes from
    // it, the list follows: the templates whose names begin with the word.
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                   quint16(event->count()));
    const bool editsWord = event->key() == Qt::Key_Backspace
                           || (!event->text().isEmpty() && event->text().at(0).isPrint()
                               && event->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier) == false);
    if (!editsWord)
        close();
    if (!event->text().isEmpty() || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Left
        || event->key() == Qt::Key_Right)
        QCoreApplication::sendEvent(editor_, &copy);
    if (!editsWord)
        return;
    const QString word = editor_->WordAtCaret();
    const auto [start, end] = editor_->WordColumnsAtCaret();
    const bool caretEndsWord = editor_->CaretPos().x() == end && end > start;
    QList<int> choices;
    for (int i = 0; caretEndsWord && i < editor_->CodeTemplates.size(); ++i)
        if (editor_->CodeTemplates.at(i).Name.startsWith(word, Qt::CaseInsensitive))
            choices << i;
    if (choices.isEmpty())
        close();
    else
        Fill(choices);
}

void TTemplateChoiceList::Choose(QTreeWidgetItem* item)
{
    if (!item)
        return;
    const int index = item->data(0, TemplateRole).toInt();
    close();
    editor_->InsertCodeTemplate(index);
}
