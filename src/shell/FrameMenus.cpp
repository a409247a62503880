// The frame's own commands, where every command goes in the menus and on
// the tool bar, the status bar, and the merging of the active editor
// window's menus into the menu bar.

#include <QActionGroup>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "buildrun/PrimaryFile.h"
#include "editor/EditCommands.h"
#include "editor/MDIEdit.h"
#include "platform/ImageIndex.h"
#include "platform/MenuBuilding.h"
#include "settings/CompilerConfig.h"
#include "shell/MDIFrame.h"
#include "shell/ShellTexts.h"
#include "workbench/CommandTable.h"

namespace {

// Marks in the layouts below: a separator, and the two sub-menus.
constexpr const char* Separator = "-";
// Markers are compared by pointer, so layouts must use these constants rather than equal string
// literals.
constexpr const char* ReopenMenu = "@Reopen";
constexpr const char* TargetMenu = "@Target";

// One menu of the bar: its object name, its caption, and its items as command ids or markers.
struct TMenuLayout {
    const char* Name;
    const char* Caption;
    std::vector<const char*> Items;
};

// The menus in the order of the menu bar; File and Search give way to the
// active editor window's own.
const std::vector<TMenuLayout> MenuLayout = {
    {"File1", "&File", {"New1", "NewSrc", "Open1", "ChangeDirectory1", "MainCloseAllItem", ReopenMenu, Separator,
                        "Exit1"}},
    {"Search1", "&Search", {"FindInFilesItem"}},
    {"ViewItem", "&View", {"ToolbarItem", "CharacterMapItem", "CompReportItem", "EvalCalcItem", Separator,
                           "WindowListiItem"}},
    {"RunMenu", "&Build", {"ExecutItem", "ParametersItem", Separator, "CompileItem", "MakeItem", "BuildItem",
                           Separator, TargetMenu, Separator, "RunButton", "ContinueItem", "StepOverItem",
                           "StepIntoItem", "StepOutItem", "RunToCursorItem", "PauseItem", "StopDebugItem",
                           Separator, "ToggleBreakpointItem", "AddWatchItem"}},
    {"OptionsMenu", "&Options", {"Directories1", "OutputDirectoryItem", Separator, "CompilerOptionsItem",
                                 "Environment1", "FileAssociation1"}},
    {"Window1", "&Window", {"NextItem", "PreviousItem", Separator, "TileHorizontallyItem",
                            "TileVerticallyItem", "Cascade1", "Arrangeicons1"}},
    {"HelpMenu", "&Help", {"ContentsItem", "KeywordSearchItem", "EditorShortcutsItem", Separator,
                           "TipOfTheDayItem", "ORXHomePageItem", "ORXPascalFAQItem", "RelatedsitesItem",
                           "UpdatesItem", "TechSupportItem", Separator, "AboutItem"}},
};

// The tool bar from left to right: command ids looked up with Command, separators given by the
// marker.
const std::vector<const char*> ToolBarLayout = {
    "New1", "Open1", "SaveButton", "SaveAllButton", Separator,
    "FindButton", "SearchAgainButton", Separator,
    "CutButton", "CopyButton", "PasteButton", "UndoButton", Separator,
    "ExecutItem", "RunButton", "CompileItem", "MakeItem", "BuildItem", "CompilerOptionsItem", Separator,
    "TileHorizontallyItem", "TileVerticallyItem", "Cascade1", Separator,
    "CompReportItem", Separator,
    "ContentsItem",
};

// The tool buttons that act on the active window's text follow its own
// state signals; with no window they are off.
constexpr const char* TextButtons[] = {"CutButton", "CopyButton", "PasteButton", "UndoButton",
                                       "SearchAgainButton"};

} // namespace

// run wraps a frame member as a command; active wraps an editor action and applies it through
// OnActive. The Enabled predicates are evaluated each time UpdateCommandStates passes commands_ a
// fresh context.
void TFrameForm::DeclareCommands()
{
    auto run = [this](void (TFrameForm::*handler)()) { return [this, handler](bool) { (this->*handler)(); }; };
    auto active = [this](void (*command)(TEditForm*)) { return [this, command](bool) { OnActive(command); }; };
    // Save, Save All and Find act on a window; a fixed primary file keeps
    // them, except after Close All.
    auto fileCommand = [this](const TCommandContext& c) {
        // e.g. no windows with a fixed primary file gives true until Close All sets closedAll_,
        // then false.
        return c.WindowCount > 0 || (PrimaryFileFixed() && !closedAll_);
    };
    // Tiling and cascading need at least one window.
    auto windowsOpen = [](const TCommandContext& c) { return c.WindowCount > 0; };
    commands_->Add({
        {.Id = "New1", .Caption = "&New...", .Hint = "New...", .Shortcut = Qt::CTRL | Qt::SHIFT | Qt::Key_N,
         .Image = imgNew, .Run = run(&TFrameForm::New1Click)},
        {.Id = "NewSrc", .Caption = "New &Source File", .Hidden = true},
        {.Id = "Open1", .Caption = "&Open...", .Hint = "Open File", .Image = imgOpen,
         .Run = run(&TFrameForm::Open1Click)},
        {.Id = "ChangeDirectory1", .Caption = "Change &Directory", .Hidden = true,
         .Run = run(&TFrameForm::ChangeDirectory1Click)},
        {.Id = "MainCloseAllItem", .Caption = "Close All", .Hidden = true,
         .Run = run(&TFrameForm::MainCloseAllItemClick)},
        {.Id = "Exit1", .Caption = "E&xit", .Shortcut = Qt::ALT | Qt::Key_F4, .Run = [this](bool) { close(); }},
        {.Id = "SaveButton", .Hint = "Save", .Image = imgSave,
         .Run = active([](TEditForm* f) { f->SaveItemClick(); }), .Enabled = fileCommand},
        {.Id = "SaveAllButton", .Hint = "Save All", .Image = imgSaveAll, .Run = run(&TFrameForm::SaveAllItemClick),
         .Enabled = fileCommand},
        {.Id = "FindButton", .Hint = "Find Text", .Image = imgFind,
         .Run = active([](TEditForm* f) { f->FindItem->trigger(); }), .Enabled = fileCommand},
        // The button acts on the active window even before its own first Find.
        {.Id = "SearchAgainButton", .Hint = "Search Again", .Image = imgSearchAgain,
         .Run = active([](TEditForm* f) { f->Commands->SearchAgainItemClick(); })},
        {.Id = "CutButton", .Hint = "Cut", .Image = imgCut, .Run = active([](TEditForm* f) { f->Cut1->trigger(); })},
        {.Id = "CopyButton", .Hint = "Copy", .Image = imgCopy,
         .Run = active([](TEditForm* f) { f->Copy1->trigger(); })},
        {.Id = "PasteButton", .Hint = "Paste", .Image = imgPaste,
         .Run = active([](TEditForm* f) { f->Paste1->trigger(); })},
        {.Id = "UndoButton", .Hint = "Undo", .Image = imgUndo,
         .Run = active([](TEditForm* f) { f->UndoItem2->trigger(); })},
        {.Id = "ToolbarItem", .Caption = "&Toolbar", .Shortcut = Qt::ALT | Qt::Key_0, .Checkable = true,
         .Checked = true, .Run = [this](bool on) { toolBar_->setVisible(on); }},
        // The item and the button check themselves when clicked; the pane's
        // own visibility is what gets toggled.
        {.Id = "CompReportItem", .Caption = "&Output Window", .Hint = "Show Output Window",
         .Shortcut = Qt::ALT | Qt::Key_2, .Image = imgOutput, .Checkable = true, .Checked = true,
         .Run = run(&TFrameForm::CompReportItemClick)},
        {.Id = "NextItem", .Caption = "Ne&xt", .Shortcut = Qt::Key_F6, .Run = run(&TFrameForm::NextItemClick)},
        {.Id = "PreviousItem", .Caption = "Pre&vious", .Shortcut = Qt::SHIFT | Qt::Key_F6,
         .Run = run(&TFrameForm::PreviousItemClick)},
        {.Id = "TileHorizontallyItem", .Caption = "Tile &Horizontally", .Hint = "Tile Windows Horizontally",
         .Image = imgTileH, .Run = run(&TFrameForm::TileHorizontallyItemClick), .Enabled = windowsOpen},
        {.Id = "TileVerticallyItem", .Caption = "Tile &Vertically", .Hint = "Tile Windows Vertically",
         .Image = imgTileV, .Run = run(&TFrameForm::TileVerticallyItemClick), .Enabled = windowsOpen},
        {.Id = "Cascade1", .Caption = "&Cascade", .Hint = "Cascade Windows", .Image = imgCascade,
         .Run = run(&TFrameForm::Cascade1Click), .Enabled = windowsOpen},
        {.Id = "Arrangeicons1", .Caption = "&Arrange icons", .Run = run(&TFrameForm::Arrangeicons1Click)},
    });
    // Search Again starts off; a window's Searched signal turns it on.
    Command("SearchAgainButton")->setEnabled(false);
}

// BuildMenus asserts the result, so every id in a layout must be declared here first.
QAction* TFrameForm::Command(const char* id) const { return commands_->Action(QString::fromLatin1(id)); }

// Each layout becomes a menu collected in sharedMenus_; the first two are then taken out as the
// frame's File and Search, which an active window's own menus replace, so MenuLayout must keep
// File and Search first.
void TFrameForm::BuildMenus()
{
    for (const TMenuLayout& layout : MenuLayout) {
        QMenu* menu = AddMenu(this, layout.Name, layout.Caption);
        for (const char* item : layout.Items) {
            if (item == Separator) {
                menu->addSeparator();
            } else if (item == ReopenMenu) {
                // Reopen item k opens list entry k + 1; an empty entry does nothing.
                AddReopenMenu(menu, lastFile_, TReopenList::Size);
                for (int k = 0; k < TReopenList::Size; ++k)
                    connect(lastFile_[k], &QAction::triggered, this, [this, k] {
                        const QString path = ReopenList.Entry(k + 1);
                        if (!path.isEmpty())
                            OpenFile(path);
                    });
            } else if (item == TargetMenu) {
                QMenu* targets = AddMenu(this, "TargetPopupMenu", "&Target");
                menu->addMenu(targets);
                auto* group = new QActionGroup(targets);
                // At most one target can be checked, and none is allowed, which matches
                // CheckTargetItem when the configured target has no item.
                group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
                for (const TTargetKindInfo& kind : TargetKinds) {
                    QAction* action = Command(kind.ItemName);
                    targets->addAction(action);
                    group->addAction(action);
                }
            } else {
                QAction* action = Command(item);
                // A layout id with no declared command stops a debug build here.
                Q_ASSERT_X(action, "BuildMenus", item);
                menu->addAction(action);
            }
        }
        sharedMenus_ << menu;
    }
    fileMenu_ = sharedMenus_.takeFirst();
    searchMenu_ = sharedMenus_.takeFirst();
    // The Window menu stays among the shared menus; it is found by its object name.
    windowMenu_ = findChild<QMenu*>(QStringLiteral("Window1"));
    // The tool bar can be hidden other than through this item, so its check is refreshed from the
    // real visibility each time the menu opens.
    connect(findChild<QMenu*>(QStringLiteral("ViewItem")), &QMenu::aboutToShow, this,
            [this] { Command("ToolbarItem")->setChecked(toolBar_->isVisible()); });
    connect(windowMenu_, &QMenu::aboutToShow, this, &TFrameForm::FillWindowMenu);
    // Fills the menu bar for the first time.
    MergeMenus();
}

void TFrameForm::BuildToolBar()
{
    toolBar_ = new QToolBar(QStringLiteral("Tool Bar"), this);
    // QMainWindow uses object names to save and restore tool bar state.
    toolBar_->setObjectName(QStringLiteral("MainToolBar"));
    toolBar_->setIconSize(QSize(16, 16));
    toolBar_->setMovable(true);
    toolBar_->setFloatable(true);
    addToolBar(Qt::TopToolBarArea, toolBar_);
    for (const char* item : ToolBarLayout) {
        if (item == Separator)
            toolBar_->addSeparator();
        else
            toolBar_->addAction(Command(item));
    }
}

void TFrameForm::BuildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(false);
    bar->setFixedHeight(19 + 2);
    // Five panels with widths from StatusPanelWidths; panel 4 shows the current folder and panel 3
    // carries the long-line note as its tooltip.
    for (int i = 0; i < 5; ++i) {
        QLabel* panel = statusPanels_[i] = new QLabel(bar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setContentsMargins(2, 0, 2, 0);
        const bool last = i == 4;
        if (last)
            panel->setMinimumWidth(StatusPanelWidths[i]);
        else
            panel->setFixedWidth(StatusPanelWidths[i]);
        // The last panel takes the room that is left: it shows a folder.
        bar->addWidget(panel, last ? 1 : 0);
    }
}

// The closing window is left out of the count before the predicates are evaluated; the text
// buttons are only switched off here when no window remains, since the active window's signals
// drive them otherwise.
void TFrameForm::UpdateCommandStates(const TEditForm* closing)
{
    const int windows = EditWindowCount() - (closing ? 1 : 0);
    commands_->Update({windows});
    if (windows > 0)
        return;
    for (const char* id : TextButtons)
        Command(id)->setEnabled(false);
    // With a fixed primary file, status panel 0 keeps its text.
    if (!PrimaryFileFixed())
        SetStatusPanel(0, QString());
}

// A slot-shaped wrapper that counts every window, with none closing.
void TFrameForm::CommandStatesChanged() { UpdateCommandStates(); }

// Rebuilding is skipped when the same window still owns a non-empty bar; the bar is otherwise
// cleared and refilled, with the shared menus always after either the window's merged menus or the
// frame's File and Search.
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
        bar->addMenu(fileMenu_);
        bar->addMenu(searchMenu_);
    }
    for (QMenu* menu : sharedMenus_)
        bar->addMenu(menu);
}

// Entries from the previous opening are removed and deleted later; the separator is kept in the
// same list so that it goes too.
void TFrameForm::FillWindowMenu()
{
    // The list of open windows follows the menu's own items, as the system
    // appends it to an MDI frame's window menu.
    for (QAction* action : windowListActions_) {
        windowMenu_->removeAction(action);
        action->deleteLater();
    }
    windowListActions_.clear();
    const QList<QMdiSubWindow*> windows = clientArea_->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty())
        return;
    windowListActions_ << windowMenu_->addSeparator();
    int number = 1;
    for (QMdiSubWindow* window : windows) {
        // Windows 1 to 9 get an accelerator; e.g. the third reads "&3 " plus its title, while the
        // tenth reads "10 " plus its title.
        const QString prefix = number < 10 ? QStringLiteral("&%1 ").arg(number) : QStringLiteral("%1 ").arg(number);
        QAction* action = windowMenu_->addAction(prefix + window->windowTitle());
        action->setCheckable(true);
        action->setChecked(window == clientArea_->activeSubWindow());
        connect(action, &QAction::triggered, this, [this, window] {
            // The window may have closed since the menu was filled, so it is checked before being
            // activated.
            if (clientArea_->subWindowList().contains(window))
                clientArea_->setActiveSubWindow(window);
        });
        windowListActions_ << action;
        ++number;
    }
}
