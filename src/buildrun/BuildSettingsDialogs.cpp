#include "buildrun/BuildSettingsDialogs.h"

#include <QPointer>
#include <QPushButton>

#include "buildrun/BuildCommands.h"
#include "buildrun/CompOpt.h"
#include "settings/ConfigFile.h"
#include "buildrun/DirDlg.h"
#include "buildrun/OutDir.h"
#include "buildrun/RunParam.h"
#include "buildrun/PrimaryFile.h"
#include "workbench/ReportService.h"

namespace {
// Owned by the frame; they go with it.
QPointer<TCompilerOptions> CompilerOptionsDialog;
QPointer<TDirectoriesForm> DirectoriesDialog;
QPointer<TOutPathForm> OutPathDialog;
QPointer<TRunParamForm> RunParamDialog;
} // namespace

void CreateBuildSettingsDialogs(QWidget* frame)
{
    CompilerOptionsDialog = new TCompilerOptions(frame);
    DirectoriesDialog = new TDirectoriesForm(frame);
    OutPathDialog = new TOutPathForm(frame);
    RunParamDialog = new TRunParamForm(frame);
    // Each run starts without parameters, as the new box is empty.
    RunParameters.clear();
}

TCompilerOptions* CompilerOptionsForm() { return CompilerOptionsDialog; }
TDirectoriesForm* DirectoriesForm() { return DirectoriesDialog; }
TOutPathForm* OutPathForm() { return OutPathDialog; }
TRunParamForm* RunParamForm() { return RunParamDialog; }

void CompilerOptionsItemClick()
{
    if (CompilerOptionsDialog)
        CompilerOptionsDialog->Execute();
}

void Directories1Click()
{
    if (DirectoriesDialog)
        DirectoriesDialog->Execute();
}

void OutputDirectoryItemClick()
{
    if (OutPathDialog)
        OutPathDialog->Execute();
}

void ParametersItemClick()
{
    if (RunParamDialog)
        RunParamDialog->Execute();
}

void WriteConfigReporting()
{
    QString error;
    if (!WriteConfigFile(PrimaryConfigFileName(), CurrentConfig(), &error) && !error.isEmpty())
        AddBuildReportRow(error);
}

QPushButton* MakeDialogButton(QDialogButtonBox* box, const char* name, const char* caption,
                              QDialogButtonBox::ButtonRole role)
{
    QPushButton* button = box->addButton(QString::fromLatin1(caption), role);
    button->setObjectName(QString::fromLatin1(name));
    if (role == QDialogButtonBox::HelpRole)
        button->setEnabled(false);
    return button;
}
