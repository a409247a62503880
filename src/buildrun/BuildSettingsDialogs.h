#pragma once
// The build settings dialogs as one module: made when first opened, they
// keep their controls between showings; the frame's commands open them.

#include <functional>

#include <QDialogButtonBox>

class QPushButton;
class QWidget;
class TCompilerOptions;
class TDirectoriesForm;
class TOutPathForm;
class TRunParamForm;

// Readies the four dialogs, to be owned by the frame (once, at start-up).
// The run parameters start empty.
void CreateBuildSettingsDialogs(QWidget* frame);
// Runs with each dialog as it is made (help connects the Help buttons).
void OnBuildSettingsDialogMade(std::function<void(QDialog*)> made);

// The dialogs while the frame lives, made now if they were not yet (null
// before and after).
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
