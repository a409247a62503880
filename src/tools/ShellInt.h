#pragma once
// The File Associations dialog: one check box per file kind, checked when the
// kind is associated with this program; OK registers the checked kinds and
// removes this program's association of the others.

#include <array>
#include <QDialog>

#include "tools/FileKinds.h"

class QAction;
class QCheckBox;
class QPushButton;

class TCommandTable;

class TShellIntForm : public QDialog {
    Q_OBJECT
public:
    explicit TShellIntForm(QWidget* parent);

    // In the order of FileKinds: PasExtBox, IncExtBox, IntExtBox, RcExtBox,
    // AsmExtBox, BakExtBox.
    std::array<QCheckBox*, FileKinds.size()> KindBoxes{};
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // The program the associations name: this executable.
    static QString ProgramPath();
    // Fills the boxes from the classes store.
    void FormShow();
    // Applies the boxes; a failure is reported and the dialog closes.
    void OkButtonClick();

    // Declares the command that opens the dialog (Options > File
    // Associations); the dialog is made when first opened, owned by `owner`.
    static void Install(QWidget* owner, TCommandTable& commands);
    // The dialog of the last owner installed, made now if it was not yet
    // (null before Install and once the owner is gone).
    static TShellIntForm* Instance();

protected:
    void showEvent(QShowEvent* event) override;
};
