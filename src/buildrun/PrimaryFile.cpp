#include "buildrun/PrimaryFile.h"

#include "buildrun/BuildSettingsDialogs.h"
#include "buildrun/CompOpt.h"
#include "editor/HighlighterChoice.h"
#include "editor/MDIEdit.h"
#include "shell/MDIFrame.h"

TCFGInfo GlobalConfig;

namespace {
TEditForm* ActiveWindow() { return FrameForm ? FrameForm->ActiveEditor() : nullptr; }

// Before the dialog exists the active window is the primary file.
bool FollowsActiveWindow()
{
    const TCompilerOptions* options = CompilerOptionsForm();
    return !options || options->ActiveWindowChecked();
}

QString PrimaryFileBoxText()
{
    const TCompilerOptions* options = CompilerOptionsForm();
    return options ? options->PrimaryFileText() : QString();
}
} // namespace

QString PrimaryFileName()
{
    if (!FollowsActiveWindow())
        return PrimaryFileBoxText();
    TEditForm* form = ActiveWindow();
    return form ? form->FileName : QString();
}

int PrimaryFileKind()
{
    if (!FollowsActiveWindow())
        return PrimaryFileKindOfName(PrimaryFileBoxText());
    TEditForm* form = ActiveWindow();
    return form ? form->FileKind : fkOther;
}

bool PrimaryFileFixed() { return !FollowsActiveWindow() && !PrimaryFileBoxText().isEmpty(); }

TCFGInfo& CurrentConfig()
{
    TEditForm* form = ActiveWindow();
    return form ? form->Config : GlobalConfig;
}

QString PrimaryConfigFileName() { return ConfigFileName(PrimaryFileName()); }
