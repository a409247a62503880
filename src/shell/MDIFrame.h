#pragma once
// The frame window: the program's main window and MDI frame of the editor
// windows, and the workbench the modules are installed in. It places the
// modules' commands in its menus and on its tool bar, and owns the output
// pane below its splitter, the status bar, the outside-change timer,
// opening files and the shutdown. Its widgets are its own: tests find them
// by object name.

#include <QMainWindow>
#include <QPointer>

#include "platform/CommonDialogs.h"
#include "settings/SettingsIO.h"
#include "shell/CaretMemory.h"
#include "shell/ReopenList.h"
#include "workbench/Workbench.h"

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;
class QToolBar;
class TCommandTable;
class TEditForm;
class TModifiedForm;
class TReportPager;
class TSplitterBar;
enum class TReportChannel;

class TFrameForm : public QMainWindow, public IWorkbench {
    Q_OBJECT
public:
    explicit TFrameForm(QWidget* parent = nullptr);
    ~TFrameForm() override;

    // --- The workbench ---
    // The frame's order: the active window first, then down the stack.
    QList<TEditForm*> EditWindows() const override;
    TEditForm* ActiveEditor() const override;
    bool ActivateFile(const QString& path) override;
    void ActivateWindow(TEditForm* form) override;
    bool AskToSave() override;
    QWidget* MainWindow() const override;
    void CommandStatesChanged() override;
    void AddPanePage(QWidget* page, const QString& caption) override;
    void ShowPanePage(QWidget* page) override;

    int EditWindowCount() const;
    // Makes an editor window in the client area and makes it the active one.
    TEditForm* MakeEditWindow();
    // Saves every editor window, the active one last.
    void SaveAllItemClick();

    // --- Commands ---
    void New1Click();
    void Open1Click();
    void MainCloseAllItemClick();
    void CompReportItemClick();
    void ChangeDirectory1Click();
    void NextItemClick();
    void PreviousItemClick();
    void TileHorizontallyItemClick();
    void TileVerticallyItemClick();
    void Cascade1Click();
    void Arrangeicons1Click();
    void TimerTimer();

    // --- Opening files ---
    void OpenFile(const QString& path);
    bool IsFileOpen(const QString& path);
    void AddToReopenList(const QString& path);
    void OpenCommandLine(const QStringList& arguments);
    void DropFileTargetDrop(const QStringList& files);

    // --- Command states ---
    // Every command's state and look for the windows open now; a window
    // that is closing (still open) does not count.
    void UpdateCommandStates(const TEditForm* closing = nullptr);

    // The settings held by the frame's own windows, as stored.
    TComponentSettings ComponentSettings() const;
    void ApplyComponentSettings(const TComponentSettings& settings);
    // Shows the frame in the window state the settings gave it.
    void ShowInStoredState();
    void SetFlatToolBar(bool flat);
    // The clipboard history follows the "use the system clipboard" setting.
    void ApplyClipboardSetting();

    void SetStatusPanel(int index, const QString& text);
    QString StatusPanelText(int index) const;
    bool OutputPaneShown() const;
    // The active window's menus take the place of the frame's File and Search.
    void MergeMenus();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The frame's own commands, then the modules', placed by the layout of
    // FrameMenus.cpp.
    void DeclareCommands();
    void InstallModules();
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    void BuildClientArea();
    QAction* Command(const char* id) const;
    // Hears what an editor window tells and routes its frame commands.
    void ConnectEditWindow(TEditForm* form);
    // The text commands' links to the frame.
    void ConnectEditCommands(TEditForm* form);
    void ConnectReportService();
    void ShowEditStatus(TEditForm* form);
    void FillWindowMenu();
    void PlaceOutputPane();
    void SetOutputPaneShown(bool shown);
    void TileEditWindows(bool horizontal);
    void SyncReopenItems();
    // Runs the command of the active window, if any.
    void OnActive(void (*command)(TEditForm*));

    TCommandTable* commands_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QMdiArea* clientArea_ = nullptr;
    TSplitterBar* splitter_ = nullptr;
    TReportPager* pager_ = nullptr;
    QLabel* statusPanels_[5] = {};
    QTimer* timer_ = nullptr;
    TModifiedForm* modifiedForm_ = nullptr;
    TFileDialog openFileDialog_{TDialogKind::Open};
    TFileDialog browseDialog_{TDialogKind::Folder};
    QMenu* fileMenu_ = nullptr;
    QMenu* searchMenu_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QList<QMenu*> sharedMenus_;
    QAction* lastFile_[TReopenList::Size] = {};

    bool shownOnce_ = false;
    bool flatToolBar_ = true;
    // Close All with a fixed primary file keeps the build commands, not the
    // file commands, until a window opens again.
    bool closedAll_ = false;
    qint32 storedState_ = wsMaximized;
    QPointer<TEditForm> menuOwner_;
    QList<QAction*> windowListActions_;
};

// Process-wide state of the workbench.
extern TFrameForm* FrameForm;
extern TReopenList ReopenList;
extern TCaretMemory CaretMemory;
extern QString StartDirectory;
