// The frame's menus, tool bar and status bar, and the merging of the active
// editor window's menus into the menu bar.

#include <QActionGroup>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "settings/CompilerConfig.h"
#include "editor/MDIEdit.h"
#include "platform/Images16.h"
#include "shell/MDIFrame.h"
#include "platform/MenuBuilding.h"
#include "shell/ShellTexts.h"

void TFrameForm::BuildMenus()
{
    File1 = AddMenu(this, "File1", "&File");
    New1 = AddMenuItem(File1, "New1", "&New...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N), imgNew);
    NewSrc = AddHiddenItem(File1, "NewSrc", "New &Source File");
    Open1 = AddMenuItem(File1, "Open1", "&Open...", {}, imgOpen);
    ChangeDirectory1 = AddHiddenItem(File1, "ChangeDirectory1", "Change &Directory");
    MainCloseAllItem = AddHiddenItem(File1, "MainCloseAllItem", "Close All");
    ReopenItem = AddReopenMenu(File1, LastFile, TReopenList::Size);
    File1->addSeparator();
    Exit1 = AddMenuItem(File1, "Exit1", "E&xit", QKeySequence(Qt::ALT | Qt::Key_F4));

    Search1 = AddMenu(this, "Search1", "&Search");
    FindInFilesItem = AddMenuItem(Search1, "FindInFilesItem", "Fin&d In Files...", {}, imgFindInFiles);

    ViewItem = AddMenu(this, "ViewItem", "&View");
    ToolbarItem = AddMenuItem(ViewItem, "ToolbarItem", "&Toolbar", QKeySequence(Qt::ALT | Qt::Key_0));
    ToolbarItem->setCheckable(true);
    ToolbarItem->setChecked(true);
    CharacterMapItem = AddMenuItem(ViewItem, "CharacterMapItem", "Character Map", QKeySequence(Qt::ALT | Qt::Key_1));
    CharacterMapItem->setCheckable(true);
    CompReportItem = AddMenuItem(ViewItem, "CompReportItem", "&Output Window", QKeySequence(Qt::ALT | Qt::Key_2));
    CompReportItem->setCheckable(true);
    CompReportItem->setChecked(true);
    EvalCalcItem = AddMenuItem(ViewItem, "EvalCalcItem", "&Evaluate Calculator", QKeySequence(Qt::ALT | Qt::Key_3));
    ViewItem->addSeparator();
    WindowListiItem = AddMenuItem(ViewItem, "WindowListiItem", "&Window List", QKeySequence(Qt::ALT | Qt::Key_4));

    RunMenu = AddMenu(this, "RunMenu", "&Build");
    ExecutItem = AddMenuItem(RunMenu, "ExecutItem", "&Execute", QKeySequence(Qt::CTRL | Qt::Key_F8), imgExecute);
    ParametersItem = AddMenuItem(RunMenu, "ParametersItem", "&Parameters...");
    RunMenu->addSeparator();
    CompileItem = AddMenuItem(RunMenu, "CompileItem", "&Compile", QKeySequence(Qt::CTRL | Qt::Key_F9), imgCompile);
    MakeItem = AddMenuItem(RunMenu, "MakeItem", "&Make", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F9), imgMake);
    BuildItem = AddMenuItem(RunMenu, "BuildItem", "&Build", QKeySequence(Qt::ALT | Qt::Key_F9), imgBuild);
    // The target menu has no control of its own in the frame; it is reached
    // from here.
    RunMenu->addSeparator();

    OptionsMenu = AddMenu(this, "OptionsMenu", "&Options");
    Directories1 = AddMenuItem(OptionsMenu, "Directories1", "&Directories/Conditionals...");
    OutputDirectoryItem = AddMenuItem(OptionsMenu, "OutputDirectoryItem", "&Output Directory");
    OptionsMenu->addSeparator();
    CompilerOptionsItem = AddMenuItem(OptionsMenu, "CompilerOptionsItem", "&Compiler...", {}, imgCompilerOptions);
    Environment1 = AddMenuItem(OptionsMenu, "Environment1", "&Environment...");
    FileAssociation1 = AddMenuItem(OptionsMenu, "FileAssociation1", "File &Associations...");

    Window1 = AddMenu(this, "Window1", "&Window");
    NextItem = AddMenuItem(Window1, "NextItem", "Ne&xt", QKeySequence(Qt::Key_F6));
    PreviousItem = AddMenuItem(Window1, "PreviousItem", "Pre&vious", QKeySequence(Qt::SHIFT | Qt::Key_F6));
    Window1->addSeparator();
    TileHorizontallyItem = AddMenuItem(Window1, "TileHorizontallyItem", "Tile &Horizontally", {}, imgTileH);
    TileVerticallyItem = AddMenuItem(Window1, "TileVerticallyItem", "Tile &Vertically", {}, imgTileV);
    Cascade1 = AddMenuItem(Window1, "Cascade1", "&Cascade", {}, imgCascade);
    Arrangeicons1 = AddMenuItem(Window1, "Arrangeicons1", "&Arrange icons");

    HelpMenu = AddMenu(this, "HelpMenu", "&Help");
    ContentsItem = AddMenuItem(HelpMenu, "ContentsItem", "&Contents", QKeySequence(Qt::Key_F1), imgHelp);
    KeywordSearchItem = AddMenuItem(HelpMenu, "KeywordSearchItem", "&Keyword Search");
    EditorShortcutsItem = AddMenuItem(HelpMenu, "EditorShortcutsItem", "&Editor Shortcuts");
    HelpMenu->addSeparator();
    TipOfTheDayItem = AddMenuItem(HelpMenu, "TipOfTheDayItem", "Ti&p of the Day...");
    ORXHomePageItem = AddMenuItem(HelpMenu, "ORXHomePageItem", "ORX &Home Page");
    ORXPascalFAQItem = AddMenuItem(HelpMenu, "ORXPascalFAQItem", "&FAQ");
    RelatedsitesItem = AddMenuItem(HelpMenu, "RelatedsitesItem", "ORX Pascal &Related Sites...");
    UpdatesItem = AddMenuItem(HelpMenu, "UpdatesItem", "Download &Updates");
    TechSupportItem = AddMenuItem(HelpMenu, "TechSupportItem", "Get Technical &Support");
    HelpMenu->addSeparator();
    AboutItem = AddMenuItem(HelpMenu, "AboutItem", "&About...");

    TargetPopupMenu = AddMenu(this, "TargetPopupMenu", "&Target");
    RunMenu->addMenu(TargetPopupMenu);
    auto* targets = new QActionGroup(TargetPopupMenu);
    targets->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (int kind = 0; kind < TargetKindCount; ++kind) {
        TargetItems[kind] = AddMenuItem(TargetPopupMenu, TargetKinds[size_t(kind)].ItemName,
                                        TargetKinds[size_t(kind)].ItemCaption);
        TargetItems[kind]->setCheckable(true);
        targets->addAction(TargetItems[kind]);
    }

    MergeMenus();
}

void TFrameForm::BuildToolBar()
{
    MainToolBar = new QToolBar(QStringLiteral("Tool Bar"), this);
    MainToolBar->setObjectName(QStringLiteral("MainToolBar"));
    MainToolBar->setIconSize(QSize(16, 16));
    MainToolBar->setMovable(true);
    MainToolBar->setFloatable(true);
    addToolBar(Qt::TopToolBarArea, MainToolBar);

    auto button = [this](const char* name, const char* hint, int image) {
        QAction* action = MainToolBar->addAction(Images16(image), QString::fromLatin1(hint));
        action->setObjectName(QString::fromLatin1(name));
        action->setToolTip(QString::fromLatin1(hint));
        return action;
    };
    NewButton = button("NewButton", "New...", imgNew);
    OpenButton = button("OpenButton", "Open File", imgOpen);
    SaveButton = button("SaveButton", "Save", imgSave);
    SaveAllButton = button("SaveAllButton", "Save All", imgSaveAll);
    MainToolBar->addSeparator();
    FindButton = button("FindButton", "Find Text", imgFind);
    SearchAgainButton = button("SearchAgainButton", "Search Again", imgSearchAgain);
    MainToolBar->addSeparator();
    CutButton = button("CutButton", "Cut", imgCut);
    CopyButton = button("CopyButton", "Copy", imgCopy);
    PasteButton = button("PasteButton", "Paste", imgPaste);
    UndoButton = button("UndoButton", "Undo", imgUndo);
    MainToolBar->addSeparator();
    ExecuteButton = button("ExecuteButton", "Execute", imgExecute);
    RunButton = button("RunButton", "Run/Debug", imgRun);
    RunButton->setVisible(false);
    CompileButton = button("CompileButton", "Compile", imgCompile);
    MakeButton = button("MakeButton", "Make", imgMake);
    BuildButton = button("BuildButton", "Build", imgBuild);
    CompilerOptionsButton = button("CompilerOptionsButton", "Compiler Options", imgCompilerOptions);
    MainToolBar->addSeparator();
    TileHButton = button("TileHButton", "Tile Windows Horizontally", imgTileH);
    TileVButton = button("TileVButton", "Tile Windows Vertically", imgTileV);
    ArrangeButton = button("ArrangeButton", "Cascade Windows", imgCascade);
    MainToolBar->addSeparator();
    OutputButton = button("OutputButton", "Show Output Window", imgOutput);
    OutputButton->setCheckable(true);
    OutputButton->setChecked(true);
    MainToolBar->addSeparator();
    HelpButton = button("HelpButton", "Help", imgHelp);
}

void TFrameForm::BuildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(false);
    bar->setFixedHeight(19 + 2);
    for (int i = 0; i < 5; ++i) {
        StatusPanels[i] = new QLabel(bar);
        StatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        StatusPanels[i]->setFrameShape(QFrame::Panel);
        StatusPanels[i]->setFrameShadow(QFrame::Sunken);
        StatusPanels[i]->setContentsMargins(2, 0, 2, 0);
        const bool last = i == 4;
        if (last)
            StatusPanels[i]->setMinimumWidth(StatusPanelWidths[i]);
        else
            StatusPanels[i]->setFixedWidth(StatusPanelWidths[i]);
        // The last panel takes the room that is left: it shows a folder.
        bar->addWidget(StatusPanels[i], last ? 1 : 0);
    }
}

void TFrameForm::MergeMenus()
{
    TEditForm* active = ActiveEditor();
    if (active == menuOwner_ && !menuBar()->actions().isEmpty())
        return;
    menuOwner_ = active;
    QMenuBar* bar = menuBar();
    bar->clear();
    if (active) {
        for (QMenu* menu : active->MergedMenus())
            bar->addMenu(menu);
    } else {
        bar->addMenu(File1);
        bar->addMenu(Search1);
    }
    for (QMenu* menu : {ViewItem, RunMenu, OptionsMenu, Window1, HelpMenu})
        bar->addMenu(menu);
}

void TFrameForm::FillWindowMenu()
{
    // The list of open windows follows the menu's own items, as the system
    // appends it to an MDI frame's window menu.
    for (QAction* action : windowListActions_) {
        Window1->removeAction(action);
        action->deleteLater();
    }
    windowListActions_.clear();
    const QList<QMdiSubWindow*> windows = ClientArea->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty())
        return;
    windowListActions_ << Window1->addSeparator();
    int number = 1;
    for (QMdiSubWindow* window : windows) {
        const QString prefix = number < 10 ? QStringLiteral("&%1 ").arg(number) : QStringLiteral("%1 ").arg(number);
        QAction* action = Window1->addAction(prefix + window->windowTitle());
        action->setCheckable(true);
        action->setChecked(window == ClientArea->activeSubWindow());
        connect(action, &QAction::triggered, this, [this, window] {
            if (ClientArea->subWindowList().contains(window))
                ClientArea->setActiveSubWindow(window);
        });
        windowListActions_ << action;
        ++number;
    }
}
