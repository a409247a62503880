/*
 * Builds a small Output Directory dialog: one folder box and a check box that turns the output
 * folder off and greys the box. Execute fills both controls from the configuration in force and
 * runs the dialog. OK stores the choice through StoreOutPath, writes the configuration file and
 * closes. Cancel closes with nothing stored.
 */
#include "buildrun/OutDir.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "buildrun/BuildSettings.h"
#include "buildrun/BuildSettingsDialogs.h"
#include "buildrun/BuildSettingsTexts.h"
#include "platform/FileNameEdit.h"
#include "buildrun/PrimaryFile.h"

namespace {
constexpr int MinBoxWidth = 320;
} // namespace

TOutPathForm::TOutPathForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OutPathForm"));
    setWindowTitle(QString::fromLatin1(OutputDirectoryCaption));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    OutPathBox = new TFileNameEdit(TFileNameKind::Folder, QString::fromLatin1(ChooseFolderTitle), this);
    OutPathBox->setObjectName(QStringLiteral("OutPathBox"));
    OutPathBox->setMinimumWidth(MinBoxWidth);
    auto* label = new QLabel(QString::fromLatin1(OutPathLabel), this);
    label->setBuddy(OutPathBox);
    OutPathCheckBox = new QCheckBox(QString::fromLatin1(OutPathCheckCaption), this);
    OutPathCheckBox->setObjectName(QStringLiteral("OutPathCheckBox"));
    connect(OutPathCheckBox, &QCheckBox::clicked, this, &TOutPathForm::OutPathCheckBoxClick);

    auto* buttons = new QDialogButtonBox(this);
    OkButton = MakeDialogButton(buttons, "OkButton", OkAccelCaption, QDialogButtonBox::AcceptRole);
    CancelButton = MakeDialogButton(buttons, "CancelButton", CancelAccelCaption, QDialogButtonBox::RejectRole);
    OkButton->setDefault(true);
    connect(OkButton, &QPushButton::clicked, this, &TOutPathForm::OkButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(OutPathBox);
    layout->addWidget(OutPathCheckBox);
    layout->addWidget(buttons);
}

void TOutPathForm::Execute()
{
    // The controls are refreshed before each run, so they show the configuration in force at that
    // moment.
    FormShow();
    exec();
}

void TOutPathForm::FormShow()
{
    const QString outPath = CurrentConfig().OutPath;
    OutPathBox->setText(outPath);
    // An empty output folder shows as a checked box.
    OutPathCheckBox->setChecked(outPath.isEmpty());
    // Called by hand because setChecked does not emit clicked, so without this call the box could
    // keep its enabled state from an earlier run.
    OutPathCheckBoxClick();
}

void TOutPathForm::OutPathCheckBoxClick()
{
    // A disabled box shows greyed, so it reads as not in use.
    OutPathBox->setEnabled(!OutPathCheckBox->isChecked());
}

void TOutPathForm::OkButtonClick()
{
    // The box's text is passed even while the box is disabled; StoreOutPath gets the check state
    // beside it.
    StoreOutPath(OutPathCheckBox->isChecked(), OutPathBox->text(), CurrentConfig());
    WriteConfigReporting();
    accept();
}
