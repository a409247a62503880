#pragma once
// The Directories/Conditionals dialog: the installation root and compiler
// name (settings), and the stub, search paths and conditional defines of the
// configuration in force.

#include <QDialog>

#include "buildrun/BuildSettings.h"

class QLineEdit;
class QPushButton;
class TFileNameEdit;

class TDirectoriesForm : public QDialog {
    Q_OBJECT
public:
    explicit TDirectoriesForm(QWidget* parent = nullptr);

    TFileNameEdit* RootPathBox = nullptr;
    TFileNameEdit* StubPathBox = nullptr;
    QLineEdit* CompilerNameBox = nullptr;
    TFileNameEdit* SourcePathBox = nullptr;
    TFileNameEdit* UnitPathBox = nullptr;
    TFileNameEdit* ObjPathBox = nullptr;
    QLineEdit* ConditionalDefinesBox = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* hELPButton = nullptr;

    // The command: load, show, store and write the configuration file on OK.
    void Execute();

    TDirectoriesState State() const;
    void Load(const TDirectoriesState& state);

    // OK: defines the compiler would refuse are named, the box gets the
    // focus and the dialog stays open with nothing stored.
    void OkButtonClick();
};
