#include "editor/CaretChoiceList.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <vector>

#include "editor/DCMemo.h"

namespace {

constexpr int VisibleRowsMax = 12;
constexpr int ColumnGap = 24;
constexpr int TagRole = Qt::UserRole;
// Of a column's texts, the longest so many are measured for its width.
constexpr int MeasuredTexts = 40;

} // namespace

TCaretChoiceList::TCaretChoiceList(TDCMemo* editor, QPoint below, const QList<TChoiceRow>& rows, TRowsFor rowsFor,
                                   TChoose choose, bool tabChooses)
    : QTreeWidget(editor), editor_(editor), below_(below), rowsFor_(std::move(rowsFor)), choose_(std::move(choose)),
      tabChooses_(tabChooses)
{
    setWindowFlags(Qt::Popup);
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(editor->MemoFont);
    setColumnCount(rows.isEmpty() ? 1 : int(rows.first().Columns.size()));
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Fill(rows);
    connect(this, &QTreeWidget::itemDoubleClicked, this, &TCaretChoiceList::Choose);
}

std::vector<int> TCaretChoiceList::ColumnWidths(const QList<TChoiceRow>& rows) const
{
    // Measuring a text costs microseconds, so of many rows only the
    // longest texts of each column are measured: among them is the widest,
    // but for a rare proportional font where a shorter text of wide letters
    // is wider still (then its end is elided).
    const QFontMetrics metrics(font());
    std::vector<int> widths(size_t(columnCount()), 0);
    std::vector<const QString*> texts;
    for (int column = 0; column < columnCount(); ++column) {
        texts.clear();
        for (const TChoiceRow& row : rows)
            if (column < row.Columns.size())
                texts.push_back(&row.Columns.at(column));
        const size_t measured = std::min(texts.size(), size_t(MeasuredTexts));
        std::partial_sort(texts.begin(), texts.begin() + qsizetype(measured), texts.end(),
                          [](const QString* a, const QString* b) { return a->size() > b->size(); });
        for (size_t i = 0; i < measured; ++i)
            widths[size_t(column)] = qMax(widths[size_t(column)], metrics.horizontalAdvance(*texts[i]));
    }
    return widths;
}

void TCaretChoiceList::Fill(const QList<TChoiceRow>& rows)
{
    clear();
    rows_ = rows;
    // All rows in one insertion, and the columns as wide as their longest
    // text by the font alone: a list of thousands of names (completion with
    // the run-time library's) shows in a few milliseconds, where measuring
    // each row through the view's item painter takes tens.
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        auto* row = new QTreeWidgetItem(rows.at(i).Columns);
        row->setData(0, TagRole, int(i));
        items.append(row);
    }
    addTopLevelItems(items);
    const std::vector<int> widths = ColumnWidths(rows);
    setCurrentItem(topLevelItem(0));
    // The item painter's margin on either side of a text.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    int width = 0;
    for (int column = 0; column < columnCount(); ++column) {
        setColumnWidth(column, widths[size_t(column)] + margin + (column + 1 < columnCount() ? ColumnGap : 0));
        width += columnWidth(column);
    }

    // As wide as the columns, as high as a dozen rows, kept on the screen.
    const int rowHeight = qMax(1, sizeHintForRow(0));
    const int visibleRows = qMin(int(rows.size()), VisibleRowsMax);
    const int frame = 2 * frameWidth();
    const int scroll = rows.size() > VisibleRowsMax ? verticalScrollBar()->sizeHint().width() : 0;
    QSize size(width + frame + scroll, visibleRows * rowHeight + frame);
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

bool TCaretChoiceList::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    // Tab would move the focus before the key handler hears it.
    if (event->type() == QEvent::KeyPress && tabChooses_ && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
        Choose(currentItem());
        return true;
    }
    return QTreeWidget::event(event);
}

void TCaretChoiceList::keyPressEvent(QKeyEvent* event)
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
    // it, the list follows the word.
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
    const QList<TChoiceRow> rows = caretEndsWord ? rowsFor_(word) : QList<TChoiceRow>();
    if (rows.isEmpty())
        close();
    else
        Fill(rows);
}

void TCaretChoiceList::Choose(QTreeWidgetItem* item)
{
    if (!item)
        return;
    const TChoiceRow row = rows_.value(item->data(0, TagRole).toInt());
    close();
    choose_(row);
}
