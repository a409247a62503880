#pragma once
// Find in Files: the "Find Text" dialog, which searches a text in all open
// editor windows or in the files of a folder tree and lists every hit in the
// output pane's "Find in Files" list. The folder search runs on a worker
// thread, so the user keeps working while the rows stream in.
//
// The module's entry points are the FindFls functions at the end; the frame
// and the editor windows call only those.

#include <QDialog>
#include <QPointer>

#include "platform/CommonDialogs.h"
#include "tools/FindFlsWorker.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QWidget;
class TEditForm;

class TFindFilesForm : public QDialog {
    Q_OBJECT
public:
    explicit TFindFilesForm(QWidget* parent = nullptr);
    ~TFindFilesForm() override;

    // --- Components ---
    QLabel* Label1 = nullptr;
    QComboBox* FindBox = nullptr;
    QGroupBox* OptionsBox = nullptr;
    QCheckBox* SensitiveRadio = nullptr;
    QCheckBox* WholeWordsRadio = nullptr;
    QGroupBox* WhereBox = nullptr;
    QRadioButton* WhereItems[2] = {};
    QGroupBox* SearchOptionsBox = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* FileMaskBox = nullptr;
    QPushButton* DirDlgButton = nullptr;
    QCheckBox* IncludeDirsCheckBox = nullptr;
    QWidget* SrchPanel = nullptr;
    QLabel* SearchingLabel = nullptr;
    QLabel* FMatchingLabel = nullptr;
    QLabel* TotalFLabel = nullptr;
    QLabel* FoundLabel = nullptr;
    QProgressBar* Animate1 = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
    TFileDialog BrowseDialog{TDialogKind::Folder};

    // The radio group's chosen item: 0 the open windows, 1 the folders.
    enum { wiOpenFiles, wiDirectories };
    int WhereIndex() const;
    void SetWhereIndex(int index);

    // --- Handlers ---
    void OkButtonClick();
    void CancelButtonClick();
    void WhereBoxClick();
    void DirDlgButtonClick();

    // A folder search runs.
    bool Searching() const;
    // The counters of the last folder search.
    const TFindCounters& Counters() const { return counters_; }

    // The find box's text.
    void SetTextToFind(const QString& text);

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildControls();
    void FormShow();
    void FormActivate();
    void FormClose();
    void SetSearchingLook(bool searching);
    void ShowCounters();
    void RememberText(const QString& text);
    void WorkerBatch(const TFindBatch& batch);
    void WorkerFinished();

    TFindFilesWorker worker_;
    TFindCounters counters_;
    QButtonGroup* whereGroup_ = nullptr;
    bool searching_ = false;
};

class IWorkbench;
class TCommandTable;

namespace FindFls {

// Installs the module: the Find in Files command in the table; the dialog
// is a child of the workbench's main window.
void Install(IWorkbench& workbench, TCommandTable& commands);
// The main window is going: nothing reaches it from here on.
void Uninstall();
// The workbench it is installed in; null before and after.
IWorkbench* Workbench();

// False while a folder search runs: another one waits for it to end.
bool CanStart();

// The frame's Find in Files command: the dialog's case and whole-word
// boxes take the editors' last choices, and the dialog shows without
// waiting.
void FindInFilesItemClick();

// The editor's Find in Files command: the word at the caret goes into the
// find box first, and the editor's own next search looks for it.
void EditorFindInFilesClick(TEditForm* form);

// The dialog, made on first use as a child of the main window; null
// before the module is installed.
TFindFilesForm* Form();

// Appends rows to the "Find in Files" list, in order.
void AddFindReportRows(const QStringList& rows);

// Lists every hit of the text in the open editor windows, in the frame's
// order, each window's caret and selection left on its last hit.
void SearchOpenWindows(const QString& text, bool caseSensitive, bool wholeWords);

} // namespace FindFls
