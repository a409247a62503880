// What the frame does when an editor window tells it something: the status
// panels, the tool buttons and the command states follow the active window;
// the window's File menu commands that act on the frame are routed here.

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>

#include "debug/DebugModule.h"
#include "editor/DCMemo.h"
#include "editor/MDIEdit.h"
#include "shell/MDIFrame.h"
#include "tools/CodeInsight.h"
#include "tools/FindFls.h"

void TFrameForm::ConnectEditWindow(TEditForm* form)
{
    // Only the active window speaks for the status bar and the tool buttons;
    // a background window that changes (Save All, a reload) must not.
    auto isShown = [this, form] {
        const TEditForm* active = ActiveEditor();
        return !active || active == form;
    };
    connect(form, &TEditForm::StatusChanged, this, [this, form, isShown] {
        if (isShown())
            ShowEditStatus(form);
    });
    connect(form, &TEditForm::UndoStateChanged, this, [this, isShown](bool canUndo, bool) {
        if (isShown())
            Command("UndoButton")->setEnabled(canUndo);
    });
    connect(form, &TEditForm::ClipboardStateChanged, this, [this, isShown](bool canPaste, bool canCutCopy) {
        if (!isShown())
            return;
        Command("PasteButton")->setEnabled(canPaste);
        Command("CutButton")->setEnabled(canCutCopy);
        Command("CopyButton")->setEnabled(canCutCopy);
    });
    connect(form, &TEditForm::Activated, this, [this, form] {
        openFileDialog_.SetFileName(form->FileName);
        SetStatusPanel(4, QDir::currentPath());
        UpdateCommandStates();
    });
    connect(form, &TEditForm::Saved, this, [this] { UpdateCommandStates(); });
    connect(form, &TEditForm::SavedAs, this, &TFrameForm::AddToReopenList);
    connect(form, &TEditForm::Closing, this, [this, form] {
        const QPoint caret = form->Editor->CaretPos();
        CaretMemory.RememberCaret(form->FileName, caret.x(), caret.y());
        UpdateCommandStates(form);
    });

    DebugModule::AttachEditWindow(form);

    connect(form->NewItem, &QAction::triggered, this, &TFrameForm::New1Click);
    connect(form->NewWindow1, &QAction::triggered, this, &TFrameForm::New1Click);
    connect(form->OpenItem, &QAction::triggered, this, &TFrameForm::Open1Click);
    connect(form->ChangeDirectoryItem, &QAction::triggered, this, &TFrameForm::ChangeDirectory1Click);
    connect(form->SaveAllItem, &QAction::triggered, this, &TFrameForm::SaveAllItemClick);
    connect(form->CloseAllItem, &QAction::triggered, this, &TFrameForm::MainCloseAllItemClick);
    connect(form->ExitItem, &QAction::triggered, this, &QWidget::close);
    connect(form->FindInFilesItem, &QAction::triggered, this, [form] { FindFls::EditorFindInFilesClick(form); });
    connect(form->SearchMenu, &QMenu::aboutToShow, this, [form] { form->FindInFilesItem->setEnabled(FindFls::CanStart()); });
    // Code insight's commands go in every window's menus: the same actions
    // (with their keys), acting on the active window.
    form->Edit1->addSeparator();
    form->Edit1->addAction(Command("CompleteIdentifierItem"));
    form->Edit1->addAction(Command("ParameterHintsItem"));
    form->SearchMenu->addSeparator();
    form->SearchMenu->addAction(Command("FindDeclarationItem"));
    form->SearchMenu->addAction(Command("BackFromDeclarationItem"));
    form->PopupMenu1->insertAction(form->SearchWordatCursor1, Command("FindDeclarationItem"));
    connect(form->Editor, &QsciScintillaBase::SCN_CHARADDED, this, [form](int c) { CodeInsight::CharacterTyped(form, c); });
    connect(form->Editor, &QsciScintilla::cursorPositionChanged, this, [form] { CodeInsight::CaretMoved(form); });
    static_assert(sizeof(TEditForm::LastFile) / sizeof(QAction*) == TReopenList::Size);
    for (int k = 0; k < TReopenList::Size; ++k)
        connect(form->LastFile[k], &QAction::triggered, lastFile_[k], &QAction::trigger);
    // The window's Reopen items show the frame's list when its menu opens.
    connect(form->File1, &QMenu::aboutToShow, this, [this, form] {
        for (int k = 0; k < TReopenList::Size; ++k) {
            form->LastFile[k]->setText(lastFile_[k]->text());
            form->LastFile[k]->setVisible(lastFile_[k]->isVisible());
        }
    });
}

void TFrameForm::ShowEditStatus(TEditForm* form)
{
    const QStringList texts = form->StatusTexts();
    for (int panel = 0; panel < texts.size(); ++panel)
        SetStatusPanel(panel, texts.at(panel));
    statusPanels_[3]->setToolTip(form->LongLineNote());
}

void TFrameForm::SaveAllItemClick()
{
    const QList<TEditForm*> windows = EditWindows();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        (*it)->SaveItemClick();
}
