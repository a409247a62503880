/*
 * Builds the File Associations dialog and hooks it into the command table. Every time the dialog
 * is shown, its check boxes are read from RegisteredKinds for this executable. OK collects the
 * boxes in FileKinds order and passes them to ApplyAssociations, shows any error, then accepts the
 * dialog whether the call succeeded or not. Install gives a file-level holder a factory for the
 * dialog, and the command runs whatever Instance returns as a modal dialog.
 */
#include "tools/ShellInt.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/MessageBoxes.h"
#include "platform/OnDemand.h"
#include "tools/AssociationTexts.h"
#include "tools/Associations.h"
#include "tools/DesktopAssociation.h"
#include "workbench/CommandTable.h"

TShellIntForm::TShellIntForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ShellIntForm"));
    setWindowTitle(QString::fromLatin1(ShellIntCaption));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* frame = new QGroupBox(this);
    auto* grid = new QGridLayout(frame);
    // Boxes fill the first column, then the second. With 5 kinds, perColumn is 3: indices 0 to 2
    // go in column 0 and indices 3 and 4 go in column 1, so an odd count puts the extra box in the
    // first column.
    const int perColumn = int(FileKinds.size() + 1) / 2;
    for (size_t k = 0; k < FileKinds.size(); ++k) {
        auto* box = new QCheckBox(QString::fromLatin1(FileKinds[k].Caption), frame);
        box->setObjectName(QString::fromLatin1(FileKinds[k].BoxName));
        grid->addWidget(box, int(k) % perColumn, int(k) / perColumn);
        KindBoxes[k] = box;
    }

    OkButton = new QPushButton(QStringLiteral("&OK"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(OkButton, QDialogButtonBox::AcceptRole);
    buttons->addButton(CancelButton, QDialogButtonBox::RejectRole);
    connect(OkButton, &QPushButton::clicked, this, &TShellIntForm::OkButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(buttons);
    // SetFixedSize keeps the dialog at its layout's size and prevents resizing.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString TShellIntForm::ProgramPath() { return QCoreApplication::applicationFilePath(); }

void TShellIntForm::showEvent(QShowEvent* event)
{
    // The boxes are refilled on every showing, so a dialog that is reused between opens shows
    // registrations that changed in the meantime.
    QDialog::showEvent(event);
    FormShow();
}

void TShellIntForm::FormShow()
{
    const TKindChoices registered = RegisteredKinds(ProgramPath());
    for (size_t k = 0; k < FileKinds.size(); ++k)
        KindBoxes[k]->setChecked(registered[k]);
}

void TShellIntForm::OkButtonClick()
{
    // checked uses the same indices as KindBoxes, which follow FileKinds.
    TKindChoices checked{};
    for (size_t k = 0; k < FileKinds.size(); ++k)
        checked[k] = KindBoxes[k]->isChecked();
    QString error;
    // The wait cursor covers only the registration call; it is restored before any error box
    // appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = ApplyAssociations(checked, ProgramPath(), TXdgFolders::FromEnvironment(), &error);
    QApplication::restoreOverrideCursor();
    if (!ok)
        MessageBoxes::ShowError(this, error);
    // The dialog is accepted even after a failure, once the error has been shown.
    accept();
}

namespace {
TOnDemand<TShellIntForm> ShellIntDialog;
} // namespace

void TShellIntForm::Install(QWidget* owner, TCommandTable& commands)
{
    // A later Install replaces the holder, so Instance then serves the newest owner.
    ShellIntDialog = {owner, [](QWidget* parent) { return new TShellIntForm(parent); }};
    commands.Add({.Id = "FileAssociation1", .Caption = "File &Associations...", .Run = [](bool) {
                      if (TShellIntForm* form = Instance())
                          form->exec();
                  }});
}

TShellIntForm* TShellIntForm::Instance() { return ShellIntDialog.Get(); }
