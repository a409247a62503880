#pragma once
// The page "Code Templates" of the options dialog: a grid of the templates
// (name, description), a code box with the code of the current template,
// and Add, Edit and Delete with the small dialog TEditCodeTemplate. The page
// edits its own list of templates, loaded from the templates file when the
// dialog opens and on Cancel, written back on OK when the file exists.

#include <QDialog>
#include <QList>
#include <memory>

#include "settings/BuiltinTemplates.h"

class QLineEdit;
class QPushButton;
class QTableWidget;
class TDCMemo;
class TPascalParser;

// The dialog that asks for a template's shortcut name and description.
class TEditCodeTemplate : public QDialog {
    Q_OBJECT
public:
    explicit TEditCodeTemplate(QWidget* parent = nullptr);
    QLineEdit *ShortcutBox, *DescriptionBox;
    QPushButton *OkButton, *CancelButton;
};

class TCodeTemplatesPage : public QObject {
    Q_OBJECT
public:
    // Builds the page's controls on the sheet.
    explicit TCodeTemplatesPage(QWidget* sheet);
    ~TCodeTemplatesPage() override;

    QTableWidget* TemplatesGrid = nullptr;
    QPushButton *AddButton, *EditButton, *DeleteButton;
    TDCMemo* CodeBox = nullptr;
    TEditCodeTemplate* EditDialog = nullptr;

    // The list being edited, and the template whose code the code box
    // shows (-1: none).
    QList<TCodeTemplate> Templates;
    int CurrentTemplate = -1;

    // The dialog opens or is cancelled: the list is loaded from the
    // templates file when it exists, and the grid refilled. A file that
    // cannot be read is reported; the templates read whole before its
    // damage become the list (it stays as it was when there are none).
    void LoadTemplates();
    // OK: the code box goes into its template and the list into the
    // templates file, when the file exists. A file that could not be read
    // is kept beside first, and the user told where.
    void SaveTemplates();

    void FillTemplatesGrid();
    void ShowTemplateCode(int index);
    void StoreTemplateCode();
    void TemplatesGridClick(int row);
    void AddButtonClick();
    void EditButtonClick();
    void DeleteButtonClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int SelectedRow() const;
    void SelectRow(int row);

    std::unique_ptr<TPascalParser> pascalParser_;
    bool filling_ = false;
    // The file could not be read at the last load, and the list as it was
    // then: a file that failed to load is not overwritten unless the user
    // changed the templates since.
    bool loadFailed_ = false;
    QList<TCodeTemplate> listAtLoad_;
};
