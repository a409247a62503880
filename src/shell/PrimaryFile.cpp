/*
 * Works out which file the build commands act on and which configuration is in force. It uses the
 * compiler options' choice and the frame's active editor. With Active window checked, each answer
 * follows the active editor, and with no editor open the answers fall back to empty, other or
 * GlobalConfig.
 */
#include "shell/PrimaryFile.h"

#include "editor/HighlighterChoice.h"
#include "editor/MDIEdit.h"
#include "shell/MDIFrame.h"

TPrimaryFileChoice PrimaryFileChoice;
TCFGInfo GlobalConfig;

namespace {
TEditForm* ActiveWindow() { return FrameForm ? FrameForm->ActiveEditor() : nullptr; }
} // namespace

QString PrimaryFileName()
{
    if (!PrimaryFileChoice.ActiveWindow)
        return PrimaryFileChoice.FileBox;
    TEditForm* form = ActiveWindow();
    return form ? form->FileName : QString();
}

int PrimaryFileKind()
{
    if (!PrimaryFileChoice.ActiveWindow)
        return PrimaryFileKindOfName(PrimaryFileChoice.FileBox);
    TEditForm* form = ActiveWindow();
    return form ? form->FileKind : fkOther;
}

bool PrimaryFileFixed() { return !PrimaryFileChoice.ActiveWindow && !PrimaryFileChoice.FileBox.isEmpty(); }

TCFGInfo& CurrentConfig()
{
    TEditForm* form = ActiveWindow();
    // Returns a reference, so edits go to the active editor's Config, or to GlobalConfig when no
    // editor is active.
    return form ? form->Config : GlobalConfig;
}

QString PrimaryConfigFileName() { return ConfigFileName(PrimaryFileName()); }
