/*
 * Builds the debugger's three output-pane pages as plain Qt widgets with named children, and turns
 * the user's actions into menu actions or signals: the watch list's context menu, a double-clicked
 * call-stack row, an entered input line. The pages hold no session state of their own. Their owner
 * fills them through ShowRows, Clear and Append and listens to FrameChosen and LineEntered.
 */
#include "debug/DebugPages.h"

#include <QAction>
#include <QFont>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

#include "debug/DebugTexts.h"

namespace {

// Zero margins and spacing let the page's single child fill it edge to edge. The layout is owned
// by the page it is given.
QVBoxLayout* TightLayout(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// The object name lets the owner and findChild look the widget up by name. The parent owns the
// widget.
template <typename T>
T* Named(QWidget* parent, const char* name)
{
    auto* widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The monospace style hint picks a fixed-pitch fallback when the named font is not installed.
QFont FixedFont()
{
    QFont font(QString::fromLatin1(ProgramFontName));
    font.setStyleHint(QFont::Monospace);
    return font;
}

} // namespace

TWatchesPage::TWatchesPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WatchesSheet"));
    WatchListBox = Named<QListWidget>(this, "WatchListBox");
    TightLayout(this)->addWidget(WatchListBox);
    WatchPopupMenu = Named<QMenu>(WatchListBox, "WatchPopupMenu");
    // Captions and names are taken by index, so this order must match the order of
    // WatchMenuCaptions and WatchMenuNames.
    QAction** items[] = {&AddWatchItem, &EditWatchItem, &InspectWatchItem, &DeleteWatchItem, &RemoveAllWatchesItem};
    for (size_t k = 0; k < std::size(items); ++k) {
        *items[k] = WatchPopupMenu->addAction(QString::fromLatin1(WatchMenuCaptions[k]));
        (*items[k])->setObjectName(QString::fromLatin1(WatchMenuNames[k]));
    }
    WatchListBox->setContextMenuPolicy(Qt::CustomContextMenu);
    // The items are enabled afresh each time the menu opens: Edit, Inspect and Delete need a
    // selected row, and Remove All needs at least one row.
    connect(WatchListBox, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const bool chosen = CurrentRow() >= 0;
        EditWatchItem->setEnabled(chosen);
        InspectWatchItem->setEnabled(chosen);
        DeleteWatchItem->setEnabled(chosen);
        RemoveAllWatchesItem->setEnabled(WatchListBox->count() > 0);
        WatchPopupMenu->popup(WatchListBox->viewport()->mapToGlobal(at));
    });
}

// clear() drops the selection, so the row is restored by index. For example, row 3 stays chosen
// when five rows come back and is dropped when only two do.
void TWatchesPage::ShowRows(const QStringList& rows)
{
    const int row = CurrentRow();
    WatchListBox->clear();
    WatchListBox->addItems(rows);
    if (row >= 0 && row < WatchListBox->count())
        WatchListBox->setCurrentRow(row);
}

int TWatchesPage::CurrentRow() const
{
    // A current item that is not selected counts as no choice.
    return WatchListBox->currentItem() && WatchListBox->currentItem()->isSelected() ? WatchListBox->currentRow() : -1;
}

TCallStackPage::TCallStackPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CallStackSheet"));
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    CallStackList = Named<QListWidget>(splitter, "CallStackList");
    auto* locals = new QWidget(splitter);
    auto* localsLayout = TightLayout(locals);
    LocalsList = Named<QListWidget>(locals, "LocalsList");
    LocalsList->setToolTip(QString::fromLatin1(LocalsCaption));
    localsLayout->addWidget(LocalsList);
    splitter->addWidget(CallStackList);
    splitter->addWidget(locals);
    TightLayout(this)->addWidget(splitter);
    connect(CallStackList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { emit FrameChosen(CallStackList->row(item)); });
}

void TCallStackPage::Clear()
{
    CallStackList->clear();
    LocalsList->clear();
}

TProgramPage::TProgramPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ProgramSheet"));
    ProgramOutput = Named<QPlainTextEdit>(this, "ProgramOutput");
    ProgramOutput->setReadOnly(true);
    ProgramOutput->setFont(FixedFont());
    // Beyond the limit the oldest lines are dropped.
    ProgramOutput->setMaximumBlockCount(ProgramOutputLineLimit);
    ProgramInput = Named<QLineEdit>(this, "ProgramInput");
    ProgramInput->setPlaceholderText(QString::fromLatin1(InputPlaceholder));
    ProgramInput->setFont(FixedFont());
    auto* layout = TightLayout(this);
    layout->addWidget(ProgramOutput);
    layout->addWidget(ProgramInput);
    connect(ProgramInput, &QLineEdit::returnPressed, this, [this] {
        emit LineEntered(ProgramInput->text());
        ProgramInput->clear();
    });
}

void TProgramPage::Append(const QString& text)
{
    QScrollBar* bar = ProgramOutput->verticalScrollBar();
    // This is read before inserting. The view follows new output only when the user was already at
    // the bottom, so scrolling up to read keeps the position.
    const bool atEnd = bar->value() == bar->maximum();
    // Text always goes at the end, even when the user has clicked somewhere else in the output.
    ProgramOutput->moveCursor(QTextCursor::End);
    ProgramOutput->insertPlainText(text);
    if (atEnd)
        bar->setValue(bar->maximum());
}
