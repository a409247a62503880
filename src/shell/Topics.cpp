/*
 * Builds a one-column, read-only table of topic rows with View topic and Close buttons below it.
 * SetRows fills the table and makes the first row current. Choosing by View topic, a double click
 * or Enter stores the current row in SelectedTopic and accepts the dialog, while Close rejects it
 * without touching SelectedTopic. Neither button is a default, and keyPressEvent takes Enter
 * before QDialog's own handling, so Enter means choose.
 */
#include "shell/Topics.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "shell/HelpTexts.h"

TTopicsForm::TTopicsForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TopicsForm"));
    setWindowTitle(QString::fromLatin1(TopicsCaption));
    // A tool window gets the smaller tool frame and stays above its parent.
    setWindowFlag(Qt::Tool, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    TopicsGrid = new QTableWidget(0, 1, this);
    TopicsGrid->setObjectName(QStringLiteral("TopicsGrid"));
    TopicsGrid->horizontalHeader()->hide();
    TopicsGrid->verticalHeader()->hide();
    TopicsGrid->setColumnWidth(0, TopicsColumnWidth);
    TopicsGrid->horizontalHeader()->setStretchLastSection(true);
    TopicsGrid->verticalHeader()->setDefaultSectionSize(TopicsRowHeight);
    TopicsGrid->setShowGrid(true);
    // Whole rows are selected one at a time, so currentRow is the single choice that
    // ViewTopicButtonClick reads.
    TopicsGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    TopicsGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    TopicsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);

    ViewTopicButton = new QPushButton(QString::fromLatin1(ViewTopicCaption), this);
    ViewTopicButton->setObjectName(QStringLiteral("ViewTopicButton"));
    CloseButton = new QPushButton(QString::fromLatin1(CloseCaption), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    // Enter goes to the dialog, which chooses the row, even on Close.
    for (QPushButton* button : {ViewTopicButton, CloseButton}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ViewTopicButton);
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TopicsGrid);
    layout->addLayout(buttons);
    resize(TopicsClientWidth, TopicsClientHeight);

    connect(ViewTopicButton, &QPushButton::clicked, this, &TTopicsForm::ViewTopicButtonClick);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(TopicsGrid, &QTableWidget::cellDoubleClicked, this, &TTopicsForm::ViewTopicButtonClick);
}

void TTopicsForm::SetRows(const QStringList& rows)
{
    // Rows from an earlier call are replaced, since the count is set anew and each row's item is
    // set again; with no rows nothing is current.
    TopicsGrid->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row)
        TopicsGrid->setItem(row, 0, new QTableWidgetItem(rows[row]));
    if (!rows.isEmpty())
        TopicsGrid->setCurrentCell(0, 0);
    TopicsGrid->setFocus();
}

void TTopicsForm::ViewTopicButtonClick()
{
    // currentRow is -1 when the table is empty, so SelectedTopic can be -1 even after accept.
    SelectedTopic = TopicsGrid->currentRow();
    accept();
}

void TTopicsForm::keyPressEvent(QKeyEvent* event)
{
    // Enter chooses the current row wherever the focus is, even on Close.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ViewTopicButtonClick();
        return;
    }
    QDialog::keyPressEvent(event);
}
