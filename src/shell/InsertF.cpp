/*
 * A tool window that shows a fixed grid of character codes and inserts the chosen one into the
 * active editor's selection. A cell's code is always computed from its row and column by
 * CharMapCodeAt; the cells hold only display text, which SetDisplay rewrites for OEM or ANSI while
 * the codes stay fixed. Selecting a cell updates the title. The Insert button, a double-click and
 * Enter in the grid all go through InsertButtonClick, and every hide emits Closed.
 */
#include "shell/InsertF.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "editor/DCMemo.h"
#include "editor/MDIEdit.h"
#include "shell/AuxTexts.h"
#include "workbench/Workbench.h"

TCharacterMapForm::TCharacterMapForm(IWorkbench& workbench, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), workbench_(workbench)
{
    setObjectName(QStringLiteral("CharacterMapForm"));
    setWindowTitle(QString::fromLatin1(CharMapCaption).arg(CharMapFirstCode));

    CharacterGrid = new QTableWidget(CharMapRows, CharMapColumns, this);
    CharacterGrid->setObjectName(QStringLiteral("CharacterGrid"));
    CharacterGrid->horizontalHeader()->hide();
    CharacterGrid->verticalHeader()->hide();
    // The minimum section size is lowered first so that the small default sizes set below are not
    // raised to the header's minimum.
    CharacterGrid->horizontalHeader()->setMinimumSectionSize(1);
    CharacterGrid->verticalHeader()->setMinimumSectionSize(1);
    CharacterGrid->horizontalHeader()->setDefaultSectionSize(CharMapColumnWidth);
    CharacterGrid->verticalHeader()->setDefaultSectionSize(CharMapRowHeight);
    CharacterGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CharacterGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CharacterGrid->setShowGrid(true);
    CharacterGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CharacterGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    CharacterGrid->setTabKeyNavigation(false);
    QFont font(QString::fromLatin1(CharMapFontName));
    font.setPixelSize(CharMapFontPixels);
    font.setStyleHint(QFont::Monospace);
    CharacterGrid->setFont(font);
    // The frame is counted on both sides, so the fixed size shows every cell exactly, with the
    // scroll bars off.
    const int frameWidth = 2 * CharacterGrid->frameWidth();
    CharacterGrid->setFixedSize(CharMapColumns * CharMapColumnWidth + frameWidth,
                                CharMapRows * CharMapRowHeight + frameWidth);
    for (int row = 0; row < CharMapRows; ++row)
        for (int column = 0; column < CharMapColumns; ++column) {
            // Every item is created up front because SetDisplay calls setText on item(row, column)
            // for every cell.
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            CharacterGrid->setItem(row, column, item);
        }
    // The filter lets Enter in the grid insert the character instead of going to the table's own
    // key handling.
    CharacterGrid->installEventFilter(this);

    auto* CharModeGroup = new QGroupBox(this);
    CharModeGroup->setObjectName(QStringLiteral("CharModeGroup"));
    OemButton = new QRadioButton(QStringLiteral("&OEM (DOS)"), CharModeGroup);
    AnsiButton = new QRadioButton(QStringLiteral("&ANSI (WIN)"), CharModeGroup);
    auto* modes = new QHBoxLayout(CharModeGroup);
    modes->addWidget(OemButton);
    modes->addWidget(AnsiButton);
    // This toggle fires before the radio buttons are connected, so it does not call SetDisplay;
    // the call at the end of the constructor fills the cells.
    AnsiButton->setChecked(true);

    InsertButton = new QPushButton(QStringLiteral("&Insert Char"), this);
    InsertButton->setObjectName(QStringLiteral("InsertButton"));
    CancelButton = new QPushButton(QStringLiteral("&Close"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(InsertButton);
    buttons->addWidget(CancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CharacterGrid, 0, Qt::AlignHCenter);
    layout->addWidget(CharModeGroup);
    layout->addLayout(buttons);
    layout->addStretch(1);
    resize(CharMapClientWidth, CharMapClientHeight);

    connect(CharacterGrid, &QTableWidget::currentCellChanged, this, &TCharacterMapForm::CharacterGridSelectCell);
    connect(CharacterGrid, &QTableWidget::cellDoubleClicked, this, &TCharacterMapForm::InsertButtonClick);
    connect(OemButton, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            SetDisplay(TCharDisplay::Oem);
    });
    connect(AnsiButton, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            SetDisplay(TCharDisplay::Ansi);
    });
    connect(InsertButton, &QPushButton::clicked, this, &TCharacterMapForm::InsertButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QWidget::close);

    SetDisplay(TCharDisplay::Ansi);
    CharacterGrid->setCurrentCell(0, 0);
}

int TCharacterMapForm::SelectedCode() const
{
    // With no current cell, the row and column are -1, and they are read as cell 0, 0.
    const int row = qMax(0, CharacterGrid->currentRow());
    const int column = qMax(0, CharacterGrid->currentColumn());
    return CharMapCodeAt(column, row);
}

void TCharacterMapForm::SelectCode(int code)
{
    // Codes outside the grid are clamped to its first or last cell. The cell index is split
    // row-major: with 16 columns, index 37 is row 2, column 5.
    const int index = qBound(0, code - CharMapFirstCode, CharMapRows * CharMapColumns - 1);
    CharacterGrid->setCurrentCell(index / CharMapColumns, index % CharMapColumns);
}

void TCharacterMapForm::SetDisplay(TCharDisplay display)
{
    display_ = display;
    // Only the pictures change; every cell keeps its code.
    for (int row = 0; row < CharMapRows; ++row)
        for (int column = 0; column < CharMapColumns; ++column)
            CharacterGrid->item(row, column)->setText(DisplayCharOf(CharMapCodeAt(column, row), display));
    (display == TCharDisplay::Oem ? OemButton : AnsiButton)->setChecked(true);
}

void TCharacterMapForm::CharacterGridSelectCell()
{
    setWindowTitle(QString::fromLatin1(CharMapCaption).arg(SelectedCode()));
}

void TCharacterMapForm::InsertButtonClick()
{
    // With no active editor, nothing is inserted.
    TEditForm* form = workbench_.ActiveEditor();
    if (!form)
        return;
    form->Editor->replaceSelectedText(QString(InsertCharOf(SelectedCode())));
}

bool TCharacterMapForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == CharacterGrid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            InsertButtonClick();
            // Returning true consumes the key, so the grid does not also act on Enter.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TCharacterMapForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TCharacterMapForm::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Closed is emitted on every hide, and close() hides the window too, so both Escape and the
    // Close button emit it.
    emit Closed();
}
