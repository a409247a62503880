/*
 * Implements the Compiler Options dialog. It builds the switch check boxes, the size boxes and the
 * primary file group, and moves their values to and from TCompilerOptionsState. Execute loads the
 * state from the configuration in force and runs the dialog modally. On OK it stores and writes
 * the configuration, and in every case it then reports that command states may have changed. A
 * size box is corrected when focus leaves it and checked again on OK. The primary file group
 * changes the shared primary file choice directly, whatever the dialog's result.
 */
#include "buildrun/CompOpt.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "buildrun/BuildSettingsDialogs.h"
#include "buildrun/BuildSettingsTexts.h"
#include "buildrun/driver/FpcSwitches.h"
#include "platform/FileNameEdit.h"
#include "platform/MessageBoxes.h"
#include "buildrun/BuildModule.h"
#include "buildrun/PrimaryFile.h"

namespace {
// The switches stand in two columns; the left one takes this many.
constexpr int SwitchRows = 12;
} // namespace

TCompilerOptions::TCompilerOptions(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CompilerOptions"));
    setWindowTitle(QString::fromLatin1(CompilerOptionsCaption));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* switches = new QGroupBox(QString::fromLatin1(SwitchesGroupCaption), this);
    auto* switchGrid = new QGridLayout(switches);
    // Switch i goes to row i % 12 of column i / 12. For example, switch 13 lands in row 1 of
    // column 1.
    for (size_t i = 0; i < CompilerSwitches.size(); ++i) {
        auto* box = new QCheckBox(QString::fromLatin1(CompilerSwitches[i].Caption), switches);
        box->setObjectName(QString::fromLatin1(CompilerSwitches[i].CheckBoxName));
        // What Free Pascal does not do for the switch, said where it is set.
        box->setToolTip(FpcSwitchTip(TCompilerSwitch(i)));
        SwitchBoxes[i] = box;
        switchGrid->addWidget(box, int(i) % SwitchRows, int(i) / SwitchRows);
    }
    CheckBox16bitIntegers = new QCheckBox(QString::fromLatin1(Use16Caption), switches);
    CheckBox16bitIntegers->setObjectName(QStringLiteral("CheckBox16bitIntegers"));
    CheckBox32bitWords = new QCheckBox(QString::fromLatin1(Use32Caption), switches);
    CheckBox32bitWords->setObjectName(QStringLiteral("CheckBox32bitWords"));
    // The two unit boxes continue the same flow right after the last switch.
    const int next = int(CompilerSwitches.size());
    switchGrid->addWidget(CheckBox16bitIntegers, next % SwitchRows, next / SwitchRows);
    switchGrid->addWidget(CheckBox32bitWords, (next + 1) % SwitchRows, (next + 1) / SwitchRows);

    auto* sizes = new QGroupBox(QString::fromLatin1(SizesGroupCaption), this);
    auto* sizeForm = new QFormLayout(sizes);
    // Shown in the order users read them; stored in the order of TSizeBox.
    for (TSizeBox box : {sbExe, sbObj, sbStack, sbRes}) {
        auto* edit = new QLineEdit(sizes);
        edit->setObjectName(QString::fromLatin1(SizeBoxes[box].Name));
        // The dialog watches each size box so that leaving it can correct its text (see
        // eventFilter).
        edit->installEventFilter(this);
        SizeBoxEdits[box] = edit;
        sizeForm->addRow(QString::fromLatin1(SizeBoxes[box].Label), edit);
    }
    ResSizeBox = SizeBoxEdits[sbRes];
    ExeSizeBox = SizeBoxEdits[sbExe];
    ObjSizeBox = SizeBoxEdits[sbObj];
    StackSizeBox = SizeBoxEdits[sbStack];
    // The compiler takes no resource size limit this program could change.
    ResSizeBox->setEnabled(false);
    SaveCFGBox = new QCheckBox(QString::fromLatin1(SaveCfgCaption), sizes);
    SaveCFGBox->setObjectName(QStringLiteral("SaveCFGBox"));
    sizeForm->addRow(SaveCFGBox);

    auto* primary = new QGroupBox(QString::fromLatin1(PrimaryFileGroupCaption), this);
    auto* primaryLayout = new QVBoxLayout(primary);
    ActiveWindowCheckBox = new QCheckBox(QString::fromLatin1(ActiveWindowCaption), primary);
    ActiveWindowCheckBox->setObjectName(QStringLiteral("ActiveWindowCheckBox"));
    // The shared choice changes only when the user clicks this box, not on this setChecked.
    ActiveWindowCheckBox->setChecked(true);
    PrimaryFileBox = new TFileNameEdit(TFileNameKind::File, QString::fromLatin1(ChoosePrimaryFileTitle), primary);
    PrimaryFileBox->setObjectName(QStringLiteral("PrimaryFileBox"));
    PrimaryFileBox->Dialog.Request.Filter = QString::fromLatin1(PrimaryFileFilter);
    // Replaced by the primary file name each time the dialog shows.
    PrimaryFileBox->setText(QString::fromLatin1(NoActiveWindowText));
    PrimaryFileBox->setEnabled(false);
    primaryLayout->addWidget(ActiveWindowCheckBox);
    primaryLayout->addWidget(PrimaryFileBox);
    // This is connected to clicked, not toggled, so setChecked from code does not reach the shared
    // choice.
    connect(ActiveWindowCheckBox, &QCheckBox::clicked, this, &TCompilerOptions::ActiveWindowCheckBoxClick);
    // textChanged also fires when code calls setText. PrimaryFileBoxChange records the text only
    // while the box is enabled.
    connect(PrimaryFileBox, &TFileNameEdit::textChanged, this, &TCompilerOptions::PrimaryFileBoxChange);

    auto* buttons = new QDialogButtonBox(this);
    OkButton = MakeDialogButton(buttons, "OkButton", OkCaption, QDialogButtonBox::AcceptRole);
    CancelButton = MakeDialogButton(buttons, "CancelButton", CancelCaption, QDialogButtonBox::RejectRole);
    HelpButton = MakeDialogButton(buttons, "HelpButton", HelpCaption, QDialogButtonBox::HelpRole);
    OkButton->setDefault(true);
    connect(OkButton, &QPushButton::clicked, this, &TCompilerOptions::OkButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* right = new QVBoxLayout;
    right->addWidget(sizes);
    right->addWidget(primary);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addWidget(switches, 1);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);
    // The first box gets the focus each time the dialog shows.
    setFocusProxy(SwitchBoxes[swA]);
}

TCompilerOptionsState TCompilerOptions::State() const
{
    TCompilerOptionsState state;
    state.SaveCfg = SaveCFGBox->isChecked();
    for (size_t i = 0; i < SizeBoxEdits.size(); ++i)
        state.Sizes[i] = SizeBoxEdits[i]->text();
    for (size_t i = 0; i < SwitchBoxes.size(); ++i)
        state.Switches[i] = SwitchBoxes[i]->isChecked();
    state.Use16 = CheckBox16bitIntegers->isChecked();
    state.Use32 = CheckBox32bitWords->isChecked();
    return state;
}

void TCompilerOptions::Load(const TCompilerOptionsState& state)
{
    SaveCFGBox->setChecked(state.SaveCfg);
    for (size_t i = 0; i < SizeBoxEdits.size(); ++i)
        SizeBoxEdits[i]->setText(state.Sizes[i]);
    for (size_t i = 0; i < SwitchBoxes.size(); ++i)
        SwitchBoxes[i]->setChecked(state.Switches[i]);
    CheckBox16bitIntegers->setChecked(state.Use16);
    CheckBox32bitWords->setChecked(state.Use32);
}

void TCompilerOptions::Execute()
{
    // The target is taken before the dialog runs so that StoreCompilerOptions can tell whether the
    // MS-DOS stub must be set.
    const TCFGInfo& opened = CurrentConfig();
    Load(CompilerOptionsOf(opened));
    const int target = opened.Target;
    // Accepted only through OkButtonClick, after the size check has passed.
    const int result = exec();
    // Without an editor window the dialog edits nothing but the primary file.
    if (result == QDialog::Accepted && BuildModule::HasEditWindows()) {
        StoreCompilerOptions(State(), target, CurrentConfig());
        WriteConfigReporting();
    }
    // The primary file may have changed, whatever the result.
    BuildModule::CommandStatesChanged();
}

void TCompilerOptions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs on every showing, so the box and the focus are reset each time the dialog opens.
    FormShow();
}

void TCompilerOptions::FormShow()
{
    // The box shows the primary file in force; with "Active window" on it is
    // disabled, so its text is not remembered.
    PrimaryFileBox->setText(PrimaryFileName());
    SwitchBoxes[swA]->setFocus();
}

void TCompilerOptions::ActiveWindowCheckBoxClick()
{
    // The choice is shared and changes at once, even if the dialog is then cancelled.
    TPrimaryFileChoice& choice = PrimaryFileChoice();
    choice.FollowsActiveWindow = ActiveWindowCheckBox->isChecked();
    PrimaryFileBox->setEnabled(!choice.FollowsActiveWindow);
    // Turning "Active window" off brings back the last file typed. Turning it on shows the file of
    // the active window.
    PrimaryFileBox->setText(choice.FollowsActiveWindow ? PrimaryFileName() : choice.FixedFile);
}

void TCompilerOptions::PrimaryFileBoxChange()
{
    // Only what the box holds while it is in use is remembered.
    if (PrimaryFileBox->isEnabled())
        PrimaryFileChoice().FixedFile = PrimaryFileBox->text();
}

void TCompilerOptions::SizeBoxExit(TSizeBox box)
{
    // The resource size box is never in use; its value stays as loaded.
    QLineEdit* edit = SizeBoxEdits[box];
    // The resource box is disabled, so its loaded text is never corrected.
    if (!edit->isEnabled())
        return;
    // An unacceptable text falls back to the configuration's value, not to the text the box held
    // when the dialog opened.
    const qint32 current = CurrentConfig().*SizeBoxes[box].Field;
    edit->setText(SizeBoxTextOnExit(box, edit->text(), current));
}

void TCompilerOptions::OkButtonClick()
{
    // Without edit windows nothing is stored, so the sizes are not checked.
    const bool storing = BuildModule::HasEditWindows();
    if (storing)
        for (TSizeBox box : {sbExe, sbObj, sbStack, sbRes}) {
            QLineEdit* edit = SizeBoxEdits[box];
            const QString problem = edit->isEnabled() ? SizeBoxProblem(box, edit->text()) : QString();
            if (problem.isEmpty())
                continue;
            // Only the first problem is shown. Focus goes back to that box with its text selected,
            // ready to be retyped.
            MessageBoxes::Warn(this, QString::fromLatin1(CompilerOptionsCaption), problem);
            edit->setFocus();
            edit->selectAll();
            return;
        }
    accept();
}

bool TCompilerOptions::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        // Leaving for the message box about the same box keeps the text.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        for (size_t i = 0; i < SizeBoxEdits.size(); ++i)
            if (watched == SizeBoxEdits[i] && reason != Qt::ActiveWindowFocusReason
                && reason != Qt::PopupFocusReason)
                SizeBoxExit(TSizeBox(i));
    }
    // The event is always passed on and never consumed here.
    return QDialog::eventFilter(watched, event);
}
