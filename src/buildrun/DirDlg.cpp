/*
 * Builds the Directories/Conditionals dialog as a form of seven labelled boxes, and moves their
 * values in and out through TDirectoriesState. Execute loads that state from the configuration in
 * force and the environment settings, then runs the dialog modally. Only when the dialog is
 * accepted does it store the state back into both and write the configuration file. OK keeps the
 * dialog open for as long as DefinesProblem finds fault with the defines box.
 */
#include "buildrun/DirDlg.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "buildrun/BuildSettingsDialogs.h"
#include "buildrun/BuildSettingsTexts.h"
#include "platform/FileNameEdit.h"
#include "platform/MessageBoxes.h"
#include "settings/EnvironmentSettings.h"
#include "buildrun/PrimaryFile.h"

namespace {
// Room for a search path of a few folders.
constexpr int MinBoxWidth = 360;
} // namespace

TDirectoriesForm::TDirectoriesForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DirectoriesForm"));
    setWindowTitle(QString::fromLatin1(DirectoriesCaption));
    // Removes the "?" button from the title bar.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    const QString folderTitle = QString::fromLatin1(ChooseFolderTitle);
    // The root is a single folder and the stub a single file limited by StubFilter. The three
    // search path boxes take lists of folders.
    RootPathBox = new TFileNameEdit(TFileNameKind::Folder, folderTitle, this);
    StubPathBox = new TFileNameEdit(TFileNameKind::File, QString::fromLatin1(ChooseStubTitle), this);
    StubPathBox->Dialog.Request.Filter = QString::fromLatin1(StubFilter);
    CompilerNameBox = new QLineEdit(this);
    SourcePathBox = new TFileNameEdit(TFileNameKind::FolderList, folderTitle, this);
    UnitPathBox = new TFileNameEdit(TFileNameKind::FolderList, folderTitle, this);
    ObjPathBox = new TFileNameEdit(TFileNameKind::FolderList, folderTitle, this);
    ConditionalDefinesBox = new QLineEdit(this);

    auto* form = new QFormLayout;
    // The rows and names arrays are paired by position through names[i++], so both must keep the
    // same order and length.
    const std::pair<QWidget*, const char*> rows[] = {
        {RootPathBox, RootPathLabel},     {StubPathBox, StubNameLabel},   {CompilerNameBox, CompilerNameLabel},
        {SourcePathBox, SourcePathLabel}, {UnitPathBox, UnitPathLabel},   {ObjPathBox, ObjPathLabel},
        {ConditionalDefinesBox, DefinesLabel},
    };
    const char* names[] = {"RootPathBox", "StubPathBox", "CompilerNameBox", "SourcePathBox",
                           "UnitPathBox", "ObjPathBox", "ConditionalDefinesBox"};
    int i = 0;
    for (const auto& [box, label] : rows) {
        box->setObjectName(QString::fromLatin1(names[i++]));
        box->setMinimumWidth(MinBoxWidth);
        auto* text = new QLabel(QString::fromLatin1(label), this);
        // With a buddy, the label's accelerator key moves the focus to its box.
        text->setBuddy(box);
        form->addRow(text, box);
    }

    auto* buttons = new QDialogButtonBox(this);
    OkButton = MakeDialogButton(buttons, "OkButton", OkAccelCaption, QDialogButtonBox::AcceptRole);
    CancelButton = MakeDialogButton(buttons, "CancelButton", CancelAccelCaption, QDialogButtonBox::RejectRole);
    hELPButton = MakeDialogButton(buttons, "hELPButton", HelpAccelCaption, QDialogButtonBox::HelpRole);
    // As the default button, OK is what Enter presses, so Enter also goes through the defines
    // check.
    OkButton->setDefault(true);
    // OK is connected to OkButtonClick rather than accept, so nothing closes the dialog as
    // accepted without the check.
    connect(OkButton, &QPushButton::clicked, this, &TDirectoriesForm::OkButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

TDirectoriesState TDirectoriesForm::State() const
{
    TDirectoriesState state;
    state.RootDir = RootPathBox->text();
    state.Compiler = CompilerNameBox->text();
    state.Stub = StubPathBox->text();
    // StubEnabled is taken from whether the box is enabled, not from its text, so the flag Load
    // set comes back unchanged.
    state.StubEnabled = StubPathBox->isEnabled();
    state.SrcPath = SourcePathBox->text();
    state.ObjPath = UnitPathBox->text();
    state.ObjImpPath = ObjPathBox->text();
    state.Defines = ConditionalDefinesBox->text();
    return state;
}

void TDirectoriesForm::Load(const TDirectoriesState& state)
{
    RootPathBox->setText(state.RootDir);
    CompilerNameBox->setText(state.Compiler);
    StubPathBox->setText(state.Stub);
    StubPathBox->setEnabled(state.StubEnabled);
    SourcePathBox->setText(state.SrcPath);
    UnitPathBox->setText(state.ObjPath);
    ObjPathBox->setText(state.ObjImpPath);
    ConditionalDefinesBox->setText(state.Defines);
}

void TDirectoriesForm::Execute()
{
    // The boxes are loaded again on each run, so edits from an earlier run that was cancelled do
    // not show.
    Load(DirectoriesOf(CurrentConfig(), EnvironmentSettings));
    if (exec() != QDialog::Accepted)
        return;
    // CurrentConfig() is looked up again after the dialog closes; it is the record of whichever
    // editor is active at that moment.
    StoreDirectories(State(), CurrentConfig(), EnvironmentSettings);
    WriteConfigReporting();
}

void TDirectoriesForm::OkButtonClick()
{
    // An empty result means the defines pass. Any other text is shown as the warning.
    if (const QString problem = DefinesProblem(ConditionalDefinesBox->text()); !problem.isEmpty()) {
        MessageBoxes::Warn(this, QString::fromLatin1(DirectoriesCaption), problem);
        ConditionalDefinesBox->setFocus();
        return;
    }
    accept();
}
