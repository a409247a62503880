/*
 * Lists the workbench's open editor windows by file name and acts on the one chosen. Each showing
 * refills the sorted list through FormActivate. OK, a double click or Enter activates and raises
 * the chosen window, Delete closes it, and both accept the dialog. The list holds only names, and
 * the window is looked up again through WindowNamed when a button is pressed.
 */
#include "shell/WList.h"

#include <algorithm>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/DCMemo.h"
#include "editor/MDIEdit.h"
#include "platform/PathHelpers.h"
#include "shell/AuxTexts.h"
#include "workbench/Workbench.h"

namespace {

TEditForm* WindowNamed(const IWorkbench& workbench, const QString& entry)
{
    // Both sides go through ShortPathOf, and the first window whose short path matches wins. Two
    // windows with the same short path resolve to the one EditWindows lists first, and no match
    // gives nullptr.
    const QString name = ShortPathOf(entry);
    for (TEditForm* form : workbench.EditWindows())
        if (ShortPathOf(form->FileName) == name)
            return form;
    return nullptr;
}

} // namespace

TWinList::TWinList(IWorkbench& workbench, QWidget* parent) : QDialog(parent), workbench_(workbench)
{
    setObjectName(QStringLiteral("WinList"));
    setWindowTitle(QString::fromLatin1(WinListCaption));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(WinListWidth, WinListHeight);
    setMinimumSize(WinListMinWidth, WinListMinHeight);
    setSizeGripEnabled(true);

    WinListBox = new QListWidget(this);
    WinListBox->setObjectName(QStringLiteral("WinListBox"));
    auto makeButton = [this](const char* name, const char* caption) {
        auto* button = new QPushButton(QString::fromLatin1(caption), this);
        button->setObjectName(QString::fromLatin1(name));
        // No button takes Enter just by having the focus; with OK as the default, Enter goes to OK
        // rather than to a focused Delete or Cancel.
        button->setAutoDefault(false);
        return button;
    };
    OkBtn = makeButton("OkBtn", "&OK");
    OkBtn->setDefault(true);
    DeleteBtn = makeButton("DeleteBtn", "&Delete");
    CancelBtn = makeButton("CancelBtn", "&Cancel");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(DeleteBtn);
    buttons->addWidget(CancelBtn);
    // Room for the size grip in the corner.
    buttons->addSpacing(12);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(WinListBox, 1);
    layout->addLayout(buttons);

    connect(OkBtn, &QPushButton::clicked, this, &TWinList::OkBtnClick);
    connect(WinListBox, &QListWidget::itemDoubleClicked, this, &TWinList::OkBtnClick);
    connect(DeleteBtn, &QPushButton::clicked, this, &TWinList::DeleteBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TWinList::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The base show runs first; FormActivate then refills the list from the windows open now, so
    // each showing reflects windows opened or closed since the last one.
    FormActivate();
}

void TWinList::FormActivate()
{
    QStringList names;
    for (const TEditForm* form : workbench_.EditWindows())
        names << form->FileName;
    // Sorted alphabetically, as the list box of the design sorts.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        // Case is ignored first, and it breaks ties only between names that differ just in case,
        // which gives one fixed order: "b", "a" and "A" sort as "A", "a", "b".
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    WinListBox->clear();
    WinListBox->addItems(names);
    if (WinListBox->count() > 0)
        WinListBox->setCurrentRow(0);
    WinListBox->setFocus();
}

void TWinList::OkBtnClick()
{
    QListWidgetItem* item = WinListBox->currentItem();
    // With a single open window nothing is activated; the dialog just closes.
    if (item && workbench_.EditWindows().size() > 1)
        if (TEditForm* form = WindowNamed(workbench_, item->text())) {
            workbench_.ActivateWindow(form);
            form->raise();
            // The editor's viewport is redrawn at once rather than at the next paint pass.
            form->Editor->viewport()->repaint();
        }
    accept();
}

void TWinList::DeleteBtnClick()
{
    QListWidgetItem* item = WinListBox->currentItem();
    if (item)
        if (TEditForm* form = WindowNamed(workbench_, item->text()))
            form->close();
    // The dialog is accepted even when no window matched the chosen name.
    accept();
}
