#pragma once
// The frame window: the program's main window and MDI frame of the editor
// windows. It owns the menus, the tool bar, the output pane below its
// splitter, the status bar, the outside-change timer, the routing of the
// commands, opening files and the shutdown.

#include <QMainWindow>
#include <QPointer>

#include "platform/CommonDialogs.h"
#include "settings/SettingsIO.h"
#include "shell/CaretMemory.h"
#include "shell/ReopenList.h"

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;
class QToolBar;
class TEditForm;
class TModifiedForm;
class TEvalForm;
class TReportPager;
class TSplitterBar;

class TFrameForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrameForm(QWidget* parent = nullptr);
    ~TFrameForm() override;

    // --- Components ---
    QToolBar* MainToolBar = nullptr;
    QMdiArea* ClientArea = nullptr;
    TSplitterBar* Splitter1 = nullptr;
    TReportPager* ReportPager = nullptr;
    QLabel* StatusPanels[5] = {};
    QTimer* Timer = nullptr;
    TFileDialog OpenFileDialog{TDialogKind::Open};
    TFileDialog BrowseDialog{TDialogKind::Folder};

    // Menus and their items.
    QMenu *File1, *Search1, *ViewItem, *RunMenu, *OptionsMenu, *Window1, *HelpMenu;
    QMenu *ReopenItem, *TargetPopupMenu;
    QAction *New1, *NewSrc, *Open1, *ChangeDirectory1, *MainCloseAllItem, *Exit1;
    QAction* LastFile[TReopenList::Size] = {};
    QAction* FindInFilesItem;
    QAction *ToolbarItem, *CharacterMapItem, *CompReportItem, *EvalCalcItem, *WindowListiItem;
    QAction *ExecutItem, *ParametersItem, *CompileItem, *MakeItem, *BuildItem;
    QAction *Directories1, *OutputDirectoryItem, *CompilerOptionsItem, *Environment1,
        *FileAssociation1;
    QAction *NextItem, *PreviousItem, *TileHorizontallyItem, *TileVerticallyItem, *Cascade1,
        *Arrangeicons1;
    QAction *ContentsItem, *KeywordSearchItem, *EditorShortcutsItem, *TipOfTheDayItem,
        *ORXHomePageItem, *ORXPascalFAQItem, *RelatedsitesItem, *UpdatesItem, *TechSupportItem,
        *AboutItem;
    QAction* TargetItems[8] = {};

    // Tool buttons.
    QAction *NewButton, *OpenButton, *SaveButton, *SaveAllButton, *FindButton,
        *SearchAgainButton, *CutButton, *CopyButton, *PasteButton, *UndoButton, *ExecuteButton,
        *RunButton, *CompileButton, *MakeButton, *BuildButton, *CompilerOptionsButton,
        *TileHButton, *TileVButton, *ArrangeButton, *OutputButton, *HelpButton;

    // --- Editor windows ---
    // The frame's order: the active window first, then down the stack.
    QList<TEditForm*> EditWindows() const;
    TEditForm* ActiveEditor() const;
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
    bool ActivateFile(const QString& path);
    bool IsFileOpen(const QString& path);
    void AddToReopenList(const QString& path);
    void OpenCommandLine(const QStringList& arguments);
    void DropFileTargetDrop(const QStringList& files);

    // --- Command states ---
    // A window that is closing (still open) does not count.
    void UpdateCommandStates(const TEditForm* closing = nullptr);
    void UpdateBuildCommands(bool enabled);
    void UpdateCommandCaptions();
    void CheckTargetItem();
    void SetFileCommands(bool buildEnabled, bool fileCommandsEnabled);
    // The build commands: the checks on the active window, then the command.
    void ExecutItemClick();
    void CompileItemClick();
    void MakeItemClick();
    void BuildItemClick();
    // Asks which changed windows to save before a compile; false when the
    // user cancelled.
    bool AskToSave();
    // Picking a target kind for the configuration in force.
    void TargetItemClick(int kind);
    void TargetButtonClick();
    TModifiedForm* ModifiedForm = nullptr;
    TEvalForm* EvalForm = nullptr;

    // The settings held by the frame's own windows, as stored.
    TComponentSettings ComponentSettings() const;
    void ApplyComponentSettings(const TComponentSettings& settings);
    // Shows the frame in the window state the settings gave it.
    void ShowInStoredState();
    void SetFlatToolBar(bool flat);
    // "Show tips at startup": the tips dialog's check box, stored as the
    // negation Disable Tips.
    bool ShowTipsAtStartup = true;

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
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    void BuildClientArea();
    // Hears what an editor window tells and routes its frame commands.
    void ConnectEditWindow(TEditForm* form);
    // The text commands' links to the frame, and the Find buttons.
    void ConnectEditCommands(TEditForm* form);
    void ConnectEditCommandButtons();
    void ShowEditStatus(TEditForm* form);
    void ConnectCommands();
    void FillWindowMenu();
    void PlaceOutputPane();
    void SetOutputPaneShown(bool shown);
    void TileEditWindows(bool horizontal);
    void SyncReopenItems();
    void RunBuildCommand(void (*command)());

    bool shownOnce_ = false;
    bool flatToolBar_ = true;
    qint32 storedState_ = wsMaximized;
    QPointer<TEditForm> menuOwner_;
    QList<QAction*> windowListActions_;
};

// Process-wide state of the workbench.
extern TFrameForm* FrameForm;
extern TReopenList ReopenList;
extern TCaretMemory CaretMemory;
extern QString StartDirectory;
