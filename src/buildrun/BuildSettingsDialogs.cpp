/*
 * Holds the four build settings dialogs as globals that are made when first used.
 * CreateBuildSettingsDialogs arms each one with the frame as owner and a factory, the ...Form
 * accessors make a dialog on first call, and the menu commands open it modally. Every dialog made
 * passes through the hook that OnBuildSettingsDialogMade sets.
 */
#include "buildrun/BuildSettingsDialogs.h"

#include <QPushButton>

#include "buildrun/BuildCommands.h"
#include "buildrun/CompOpt.h"
#include "settings/ConfigFile.h"
#include "buildrun/DirDlg.h"
#include "buildrun/OutDir.h"
#include "buildrun/RunParam.h"
#include "buildrun/PrimaryFile.h"
#include "platform/OnDemand.h"
#include "workbench/ReportService.h"

namespace {
// Made when first opened, owned by the frame; they go with it.
TOnDemand<TCompilerOptions> CompilerOptionsDialog;
TOnDemand<TDirectoriesForm> DirectoriesDialog;
TOnDemand<TOutPathForm> OutPathDialog;
TOnDemand<TRunParamForm> RunParamDialog;
// Empty until OnBuildSettingsDialogMade is called.
std::function<void(QDialog*)> DialogMade;

template <typename T>
TOnDemand<T> MadeOnDemand(QWidget* frame)
{
    // The hook is read when a dialog is actually made, not when the factory is armed. A hook set
    // after CreateBuildSettingsDialogs therefore still reaches dialogs that have not been opened
    // yet.
    return {frame, [](QWidget* owner) {
                T* dialog = new T(owner);
                if (DialogMade)
                    DialogMade(dialog);
                return dialog;
            }};
}
} // namespace

void CreateBuildSettingsDialogs(QWidget* frame)
{
    CompilerOptionsDialog = MadeOnDemand<TCompilerOptions>(frame);
    DirectoriesDialog = MadeOnDemand<TDirectoriesForm>(frame);
    OutPathDialog = MadeOnDemand<TOutPathForm>(frame);
    RunParamDialog = MadeOnDemand<TRunParamForm>(frame);
    // Each run starts without parameters, as the new box is empty.
    RunParameters.clear();
}

void OnBuildSettingsDialogMade(std::function<void(QDialog*)> made) { DialogMade = std::move(made); }

TCompilerOptions* CompilerOptionsForm() { return CompilerOptionsDialog.Get(); }
TDirectoriesForm* DirectoriesForm() { return DirectoriesDialog.Get(); }
TOutPathForm* OutPathForm() { return OutPathDialog.Get(); }
TRunParamForm* RunParamForm() { return RunParamDialog.Get(); }

void CompilerOptionsItemClick()
{
    // A null dialog, before the frame readies it or after the frame goes, makes the command do
    // nothing.
    if (TCompilerOptions* dialog = CompilerOptionsForm())
        dialog->Execute();
}

void Directories1Click()
{
    if (TDirectoriesForm* dialog = DirectoriesForm())
        dialog->Execute();
}

void OutputDirectoryItemClick()
{
    if (TOutPathForm* dialog = OutPathForm())
        dialog->Execute();
}

void ParametersItemClick()
{
    if (TRunParamForm* dialog = RunParamForm())
        dialog->Execute();
}

void WriteConfigReporting()
{
    QString error;
    // A failed write that gives an empty error text adds no row.
    if (!WriteConfigFile(PrimaryConfigFileName(), CurrentConfig(), &error) && !error.isEmpty())
        AddBuildReportRow(error);
}

QPushButton* MakeDialogButton(QDialogButtonBox* box, const char* name, const char* caption,
                              QDialogButtonBox::ButtonRole role)
{
    QPushButton* button = box->addButton(QString::fromLatin1(caption), role);
    button->setObjectName(QString::fromLatin1(name));
    // Help buttons start disabled until help connects them.
    if (role == QDialogButtonBox::HelpRole)
        button->setEnabled(false);
    return button;
}
