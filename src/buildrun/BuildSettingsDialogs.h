#pragma once
// The build settings dialogs as one module: made once with the frame, they
// keep their controls between showings; the frame's commands open them.

#include <QDialogButtonBox>

class QPushButton;
class QWidget;
class TCompilerOptions;
class TDirectoriesForm;
class TOutPathForm;
class TRunParamForm;

// Makes the four dialogs, owned by the frame (once, at start-up). The run
// parameters start empty.
void CreateBuildSettingsDialogs(QWidget* frame);

// The dialogs while the frame lives (null before and after).
TCompilerOptions* CompilerOptionsForm();
TDirectoriesForm* DirectoriesForm();
TOutPathForm* OutPathForm();
TRunParamForm* RunParamForm();

// The frame's commands.
void CompilerOptionsItemClick();
void Directories1Click();
void OutputDirectoryItemClick();
void ParametersItemClick();

// Writes the configuration in force to the primary file's configuration
// file (when it may be saved). A file that cannot be written becomes one row
// of the build report naming the file and the system's reason.
void WriteConfigReporting();

// A button of a dialog's button row. Help buttons start disabled; help
// enables them when it connects them to their topics.
QPushButton* MakeDialogButton(QDialogButtonBox* box, const char* name, const char* caption,
                              QDialogButtonBox::ButtonRole role);
