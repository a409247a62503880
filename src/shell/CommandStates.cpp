// Keeping the tool buttons and build commands in step with the editor windows
// and the primary file; the checks before a build command; the prompt for
// changed files.

#include <QAction>
#include <QActionGroup>
#include <QCursor>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>

#include "buildrun/BuildCommands.h"
#include "settings/ConfigFile.h"
#include "editor/DCMemo.h"
#include "editor/MDIEdit.h"
#include "buildrun/BuildCaptions.h"
#include "platform/Images16.h"
#include "shell/MDIFrame.h"
#include "shell/ModFiles.h"
#include "buildrun/PrimaryFile.h"

void TFrameForm::UpdateCommandStates(const TEditForm* closing)
{
    // A window that is closing is left out of the count; e.g. with one window open and that one
    // closing, 1 - 1 = 0, so the text buttons and the tiling commands are switched off.
    const bool windowsOpen = EditWindowCount() - (closing ? 1 : 0) >= 1;
    // Only switched off here; while windows are open, these buttons are left alone by this method.
    if (!windowsOpen)
        for (QAction* a : {CutButton, CopyButton, PasteButton, UndoButton, SearchAgainButton})
            a->setEnabled(false);
    // A fixed primary file keeps building, saving and finding available even with no window open.
    if (PrimaryFileFixed()) {
        UpdateBuildCommands(true);
        for (QAction* a : {SaveButton, SaveAllButton, FindButton})
            a->setEnabled(true);
    } else {
        // Without a fixed primary file, both the build commands and the file commands follow
        // whether any window remains.
        SetFileCommands(windowsOpen, windowsOpen);
    }
    for (QAction* a : {TileHButton, TileVButton, ArrangeButton})
        a->setEnabled(windowsOpen);
    // Keeps the Target sub-menu's check in step with the current configuration.
    CheckTargetItem();
}

// Build commands disabled means hints and captions go back to their plain form and status panel 0
// is cleared, so nothing set for a previous primary file stays visible.
void TFrameForm::SetFileCommands(bool buildEnabled, bool fileCommandsEnabled)
{
    for (QAction* a : {SaveButton, SaveAllButton, FindButton})
        a->setEnabled(fileCommandsEnabled);
    UpdateBuildCommands(buildEnabled);
    if (buildEnabled)
        return;
    const TBuildCaptions plain = PlainBuildCaptions();
    RunButton->setToolTip(QString::fromLatin1(PlainRunHint));
    CompileButton->setToolTip(plain.CompileHint);
    ExecuteButton->setToolTip(plain.ExecuteHint);
    MakeButton->setToolTip(plain.MakeHint);
    BuildButton->setToolTip(plain.BuildHint);
    ExecutItem->setText(plain.ExecuteCaption);
    CompileItem->setText(plain.CompileCaption);
    MakeItem->setText(plain.MakeCaption);
    BuildItem->setText(plain.BuildCaption);
    SetStatusPanel(0, QString());
}

// The rules for the primary file's kind choose the icons and which commands may be used; an image
// index below zero leaves that button's icon unchanged, while ExecutItem's icon is set without
// that check.
void TFrameForm::UpdateBuildCommands(bool enabled)
{
    const TBuildCommandRules rules = BuildCommandRulesFor(PrimaryFileKind());
    if (rules.ExecuteImage >= 0)
        ExecuteButton->setIcon(Images16(rules.ExecuteImage));
    ExecutItem->setIcon(Images16(rules.ExecutItemImage));
    if (rules.RunImage >= 0)
        RunButton->setIcon(Images16(rules.RunImage));
    // A command is enabled only when the caller allows it and the kind's rules do too.
    for (QAction* a : {RunButton, CompileButton, CompileItem, MakeButton, MakeItem, BuildButton,
                       BuildItem, ParametersItem})
        a->setEnabled(enabled && rules.RunAndCompile);
    for (QAction* a : {ExecuteButton, ExecutItem})
        a->setEnabled(enabled && rules.Execute);
    // Compiler options stay available whatever the kind or the enabled flag.
    CompilerOptionsButton->setEnabled(true);
    CompilerOptionsItem->setEnabled(true);
}

void TFrameForm::UpdateCommandCaptions()
{
    // Captions and hints are rebuilt from the primary file's title and kind; Run's tooltip and the
    // status panel are left as they are.
    const TBuildCaptions c = BuildCaptionsFor(PrimaryFileTitle(PrimaryFileName()), PrimaryFileKind());
    ExecuteButton->setToolTip(c.ExecuteHint);
    ExecutItem->setText(c.ExecuteCaption);
    CompileButton->setToolTip(c.CompileHint);
    MakeButton->setToolTip(c.MakeHint);
    BuildButton->setToolTip(c.BuildHint);
    CompileItem->setText(c.CompileCaption);
    MakeItem->setText(c.MakeCaption);
    BuildItem->setText(c.BuildCaption);
}

void TFrameForm::CheckTargetItem()
{
    // Only the item whose index equals the configuration's Target is checked; a Target outside 0
    // to TargetKindCount - 1 leaves none checked.
    const int kind = CurrentConfig().Target;
    for (int k = 0; k < TargetKindCount; ++k)
        TargetItems[k]->setChecked(k == kind);
}

// kind indexes TargetItems directly, so it must lie in 0 to TargetKindCount - 1; choosing a target
// also resets the stub to that kind's default and writes the configuration at once.
void TFrameForm::TargetItemClick(int kind)
{
    TargetItems[kind]->setChecked(true);
    TCFGInfo& config = CurrentConfig();
    config.Target = kind;
    config.Stub = DefaultStub(kind);
    WriteConfigFile(PrimaryConfigFileName(), config);
}

void TFrameForm::TargetButtonClick() { TargetPopupMenu->popup(QCursor::pos()); }

// Does nothing while the compiler runs; without an active window, runs only for a fixed primary
// file; with one, an untitled window or a missing primary file asks for Save As first.
void TFrameForm::RunBuildCommand(void (*command)())
{
    if (CompilerRunning)
        return;
    TEditForm* active = ActiveEditor();
    if (!active) {
        if (PrimaryFileFixed())
            command();
    } else {
        if (!QFileInfo::exists(PrimaryFileName()) || active->IsUntitled)
            active->SaveAsItemClick();
        // Save As may have been cancelled.
        if (!active->IsUntitled)
            command();
    }
    // Runs on every path, including when no command ran.
    RestoreNormalCursor();
}

// Each item goes through RunBuildCommand so that all four share the same checks before building.
void TFrameForm::ExecutItemClick() { RunBuildCommand(&ExecutePrimary); }
void TFrameForm::CompileItemClick() { RunBuildCommand(&CompilePrimary); }
void TFrameForm::MakeItemClick() { RunBuildCommand(&MakePrimary); }
void TFrameForm::BuildItemClick() { RunBuildCommand(&BuildPrimary); }

// The dialog lists each modified window's file, preselected; any result other than Accepted or
// Forget returns false so that the caller stops.
bool TFrameForm::AskToSave()
{
    const QList<TEditForm*> windows = EditWindows();
    ModifiedForm->FilesListBox->clear();
    for (TEditForm* form : windows)
        if (form->Editor->Modified()) {
            auto* item = new QListWidgetItem(form->FileName, ModifiedForm->FilesListBox);
            item->setSelected(true);
        }
    const int result = ModifiedForm->exec();
    if (result != QDialog::Accepted && result != TModifiedForm::ForgetResult)
        return false;
    if (result == QDialog::Accepted) {
        // Selected names are matched against window file names, so each window with that name is
        // saved.
        for (const QListWidgetItem* item : ModifiedForm->FilesListBox->selectedItems())
            for (TEditForm* form : EditWindows())
                if (form->FileName == item->text())
                    form->SaveItemClick();
    }
    // Every window's text goes to its file, changed or not, so the compiler
    // sees what the user sees.
    for (TEditForm* form : EditWindows())
        form->WriteDocument();
    // Reached after Accepted or Forget, with every window's text written.
    return true;
}
