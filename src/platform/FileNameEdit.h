#pragma once
// An edit box with a browse button beside it, for a file name, a folder or a
// ";"-separated list of folders. The button opens the program's file or
// folder dialog (so tests answer it like any other).

#include <QWidget>

#include "platform/CommonDialogs.h"

class QLineEdit;
class QToolButton;

enum class TFileNameKind {
    File,       // the chosen file replaces the text
    Folder,     // the chosen folder replaces the text
    FolderList, // the chosen folder is added to the ";"-separated list
};

class TFileNameEdit : public QWidget {
    Q_OBJECT
public:
    TFileNameEdit(TFileNameKind kind, const QString& dialogTitle, QWidget* parent = nullptr);

    QLineEdit* Edit = nullptr;
    QToolButton* BrowseButton = nullptr;
    TFileDialog Dialog;

    QString text() const;
    void setText(const QString& text);

    // Opens the dialog; the text changes only when the user confirms.
    void Browse();

    // Adds a folder to a ";"-separated list unless the list has it already.
    static QString WithFolder(const QString& list, const QString& folder);

signals:
    // Any change of the text, typed, browsed or set.
    void textChanged(const QString& text);

private:
    TFileNameKind kind_;
};
