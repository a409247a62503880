/*
 * Answers which file and configuration a build uses, judged from the workbench's active editor.
 * Each query asks the single TPrimaryFileChoice, passing the active editor's file name or kind.
 * CurrentConfig hands back that editor's own record, or GlobalConfig when no editor is active.
 */
#include "buildrun/PrimaryFile.h"

#include "buildrun/BuildModule.h"
#include "editor/HighlighterChoice.h"
#include "editor/MDIEdit.h"
#include "workbench/Workbench.h"

TCFGInfo GlobalConfig;

namespace {
// Null when the module has no workbench or when no editor is active.
TEditForm* ActiveWindow()
{
    IWorkbench* workbench = BuildModule::Workbench();
    return workbench ? workbench->ActiveEditor() : nullptr;
}
} // namespace

TPrimaryFileChoice& PrimaryFileChoice()
{
    // Created on first use and shared by every query below.
    static TPrimaryFileChoice choice;
    return choice;
}

QString PrimaryFileName()
{
    const TEditForm* form = ActiveWindow();
    // With no active editor, an empty name is passed on.
    return PrimaryFileChoice().FileName(form ? form->FileName : QString());
}

int PrimaryFileKind()
{
    const TEditForm* form = ActiveWindow();
    return PrimaryFileChoice().Kind(form ? form->FileKind : fkOther);
}

bool PrimaryFileFixed() { return PrimaryFileChoice().Fixed(); }

TCFGInfo& CurrentConfig()
{
    TEditForm* form = ActiveWindow();
    // Returns a reference, so edits made through it land in the editor's record or in
    // GlobalConfig.
    return form ? form->Config : GlobalConfig;
}

QString PrimaryConfigFileName() { return ConfigFileName(PrimaryFileName()); }
