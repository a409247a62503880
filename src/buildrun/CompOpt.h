#pragma once
// The Compiler Options dialog: the compiler switches, the size limits and
// "Save Configuration File" of the configuration in force, and the primary
// file state ("Active window" and the primary file box), which acts at once
// whether the dialog is then confirmed or not.

#include <array>
#include <QDialog>

#include "buildrun/BuildSettings.h"
#include "settings/CompilerConfig.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class TFileNameEdit;

class TCompilerOptions : public QDialog {
    Q_OBJECT
public:
    explicit TCompilerOptions(QWidget* parent = nullptr);

    // One check box per compiler switch, in the switches' order (CheckBoxA
    // to CheckBoxExtProc).
    std::array<QCheckBox*, CompilerSwitchCount> SwitchBoxes{};
    QCheckBox* CheckBox16bitIntegers = nullptr;
    QCheckBox* CheckBox32bitWords = nullptr;
    // In the order of TSizeBox: ResSizeBox, ExeSizeBox, ObjSizeBox, StackSizeBox.
    std::array<QLineEdit*, SizeBoxCount> SizeBoxEdits{};
    QLineEdit* ResSizeBox = nullptr;
    QLineEdit* ExeSizeBox = nullptr;
    QLineEdit* ObjSizeBox = nullptr;
    QLineEdit* StackSizeBox = nullptr;
    QCheckBox* SaveCFGBox = nullptr;
    QCheckBox* ActiveWindowCheckBox = nullptr;
    TFileNameEdit* PrimaryFileBox = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* HelpButton = nullptr;

    // The command: load from the configuration in force, show, store on OK.
    void Execute();

    // The controls' values and loading them.
    TCompilerOptionsState State() const;
    void Load(const TCompilerOptionsState& state);

    // The two primary file controls edit the module's primary file choice
    // as the user works them; the box's last fixed file comes back when
    // "Active window" is unchecked again.
    void ActiveWindowCheckBoxClick();
    void PrimaryFileBoxChange();
    void SizeBoxExit(TSizeBox box);
    // OK: every size box is checked first; a bad one is named, gets the
    // focus, and the dialog stays open with nothing stored.
    void OkButtonClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
};
