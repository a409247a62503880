// The editor window's File, Edit and Search menus and its popup menu.

#include <QMenu>

#include "editor/DCMemo.h"
#include "editor/MDIEdit.h"
#include "platform/Images16.h"
#include "platform/MenuBuilding.h"

namespace {

// Wraps one modifier-and-key combination as a single-key shortcut sequence, so that each
// AddMenuItem call below can take its shortcut inline.
QKeySequence Keys(QKeyCombination combination) { return QKeySequence(combination); }

} // namespace

// Builds every menu and action of the window and connects the ones that act on this window or its
// editor. Editor must already exist, because the connections and the context-menu setup at the end
// use it.
void TEditForm::BuildMenus()
{
    // --- File ---
    File1 = AddMenu(this, "File1", "&File");
    // Ctrl+N belongs to Insert Line in the popup menu, so New takes Ctrl+Shift+N.
    NewItem = AddMenuItem(File1, "NewItem", "&New", Keys(Qt::CTRL | Qt::SHIFT | Qt::Key_N), imgNew);
    NewSrc = AddHiddenItem(File1, "NewSrc", "New &Source File");
    OpenItem = AddMenuItem(File1, "OpenItem", "&Open...", {}, imgOpen);
    ReopenItem = AddReopenMenu(File1, LastFile, 5);
    ChangeDirectoryItem = AddHiddenItem(File1, "ChangeDirectoryItem", "Change &Directory");
    File1->addSeparator();
    SaveItem = AddMenuItem(File1, "SaveItem", "&Save", Keys(Qt::CTRL | Qt::Key_S), imgSave);
    SaveAsItem = AddMenuItem(File1, "SaveAsItem", "Save &as...");
    SaveAllItem = AddMenuItem(File1, "SaveAllItem", "Sa&ve All", {}, imgSaveAll);
    CloseItem = AddMenuItem(File1, "CloseItem", "&Close", {}, imgClose);
    CloseAllItem = AddMenuItem(File1, "CloseAllItem", "C&lose All", {}, imgCloseAll);
    File1->addSeparator();
    // The Export submenu shows inside File where addMenu places it, between the two separators.
    ExportItem = AddMenu(File1, "ExportItem", "&Export");
    File1->addMenu(ExportItem);
    HTMLFileItem = AddMenuItem(ExportItem, "HTMLFileItem", "&HTML File...");
    RTFFileItem = AddMenuItem(ExportItem, "RTFFileItem", "&RTF File...");
    File1->addSeparator();
    PrintItem = AddMenuItem(File1, "PrintItem", "&Print", {}, imgPrint);
    File1->addSeparator();
    // Exit carries Alt+F4 as its shortcut.
    ExitItem = AddMenuItem(File1, "ExitItem", "E&xit", Keys(Qt::ALT | Qt::Key_F4));

    // --- Edit ---
    Edit1 = AddMenu(this, "Edit1", "&Edit");
    Cut1 = AddMenuItem(Edit1, "Cut1", "Cu&t", Keys(Qt::CTRL | Qt::Key_X), imgCut);
    Copy1 = AddMenuItem(Edit1, "Copy1", "&Copy", Keys(Qt::CTRL | Qt::Key_C), imgCopy);
    Paste1 = AddMenuItem(Edit1, "Paste1", "&Paste", Keys(Qt::CTRL | Qt::Key_V), imgPaste);
    // Delete is bound to Ctrl+D here and is connected below to removing the selected text.
    Delete1 = AddMenuItem(Edit1, "Delete1", "&Delete", Keys(Qt::CTRL | Qt::Key_D));
    UndoItem2 = AddMenuItem(Edit1, "UndoItem2", "&Undo", Keys(Qt::CTRL | Qt::Key_Z), imgUndo);
    RedoItem = AddMenuItem(Edit1, "RedoItem", "&Redo", Keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    Edit1->addSeparator();
    Selectall1 = AddMenuItem(Edit1, "Selectall1", "Select &all", Keys(Qt::CTRL | Qt::Key_A));
    // Cut, Copy, Paste, Delete, Undo and Redo start disabled. RefreshClipboardCommands runs each
    // time the Edit menu is about to show and before the popup opens.
    for (QAction* a : {Cut1, Copy1, Paste1, Delete1, UndoItem2, RedoItem})
        a->setEnabled(false);

    // --- Search ---
    SearchMenu = AddMenu(this, "SearchMenu", "Search");
    FindItem = AddMenuItem(SearchMenu, "FindItem", "&Find...", Keys(Qt::CTRL | Qt::Key_F), imgFind);
    SearchAgainItem = AddMenuItem(SearchMenu, "SearchAgainItem", "&Search Again", Keys(Qt::Key_F3), imgSearchAgain);
    SearchAgainItem->setEnabled(false);
    ReplceItem = AddMenuItem(SearchMenu, "ReplceItem", "&Replace...", Keys(Qt::CTRL | Qt::Key_R));
    FindInFilesItem = AddMenuItem(SearchMenu, "FindInFilesItem", "Fin&d In Files...", {}, imgFindInFiles);
    SearchMenu->addSeparator();
    GotoLineNoItem = AddMenuItem(SearchMenu, "GotoLineNoItem", "Go to Line Number...", Keys(Qt::CTRL | Qt::Key_G));

    // --- Popup ---
    PopupMenu1 = AddMenu(this, "PopupMenu1", "");
    // The popup has its own Cut, Copy, Paste, Undo and Redo actions, with the same shortcuts as
    // those in the Edit menu. The Paste, Undo and Redo of both menus are connected to the same
    // editor slots below.
    Cut2 = AddMenuItem(PopupMenu1, "Cut2", "Cu&t", Keys(Qt::CTRL | Qt::Key_X));
    Copy2 = AddMenuItem(PopupMenu1, "Copy2", "&Copy", Keys(Qt::CTRL | Qt::Key_C));
    Paste2 = AddMenuItem(PopupMenu1, "Paste2", "&Paste", Keys(Qt::CTRL | Qt::Key_V));
    UndoItem = AddMenuItem(PopupMenu1, "UndoItem", "Undo", Keys(Qt::CTRL | Qt::Key_Z));
    Redo1 = AddMenuItem(PopupMenu1, "Redo1", "Redo", Keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    for (QAction* a : {Cut2, Copy2, Paste2, UndoItem, Redo1})
        a->setEnabled(false);
    PopupMenu1->addSeparator();
    QMenu* toggleBookmarks = AddMenu(PopupMenu1, "ToggleBookmarkItem", "&Toggle Bookmarks");
    PopupMenu1->addMenu(toggleBookmarks);
    QMenu* gotoBookmarks = AddMenu(PopupMenu1, "GotoBookmarkItem", "Goto Bookmarks");
    PopupMenu1->addMenu(gotoBookmarks);
    // There are ten bookmark slots, 0 to 9, and each gets a toggle action and a goto action. For n
    // = 3 this gives "Toggle Bookmark &3", with 3 as its accelerator and "ToggleBookmark3" as its
    // object name.
    for (int n = 0; n < 10; ++n) {
        ToggleBookmark[n] = toggleBookmarks->addAction(QStringLiteral("Toggle Bookmark &%1").arg(n));
        ToggleBookmark[n]->setObjectName(QStringLiteral("ToggleBookmark%1").arg(n));
        // Both kinds of bookmark action are checkable, so each can show a checked state per slot.
        ToggleBookmark[n]->setCheckable(true);
        GotoBookmark[n] = gotoBookmarks->addAction(QStringLiteral("Goto Bookmark &%1").arg(n));
        GotoBookmark[n]->setObjectName(QStringLiteral("GotoBookmark%1").arg(n));
        GotoBookmark[n]->setCheckable(true);
    }
    PopupMenu1->addSeparator();
    // "&&" puts one literal ampersand in the title instead of marking an accelerator.
    QMenu* insertDelete = AddMenu(PopupMenu1, "InsertDelete", "Insert && Delete");
    PopupMenu1->addMenu(insertDelete);
    // The insert, delete, block and folding actions are not kept in fields; only their object
    // names identify them.
    AddMenuItem(insertDelete, "InsertLine1", "Insert Line", Keys(Qt::CTRL | Qt::Key_N));
    AddMenuItem(insertDelete, "DeleteLine1", "Delete Line", Keys(Qt::CTRL | Qt::Key_Y));
    AddMenuItem(insertDelete, "Deletetoendofline1", "Delete to end of line", Keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Y));
    AddMenuItem(insertDelete, "Deletewordright1", "Delete word right", Keys(Qt::CTRL | Qt::Key_T));
    AddMenuItem(insertDelete, "Deletewordleft1", "Delete word left", Keys(Qt::CTRL | Qt::Key_W));
    QMenu* blockOperations = AddMenu(PopupMenu1, "BlockOperations1", "Block Operations");
    PopupMenu1->addMenu(blockOperations);
    AddMenuItem(blockOperations, "IndentBlockItem", "Indent Block", Keys(Qt::CTRL | Qt::SHIFT | Qt::Key_I));
    AddMenuItem(blockOperations, "UnindentBlockItem", "Outdent Block", Keys(Qt::CTRL | Qt::SHIFT | Qt::Key_U));
    QMenu* folding = AddMenu(PopupMenu1, "FoldingItem", "F&olding");
    PopupMenu1->addMenu(folding);
    AddMenuItem(folding, "ToggleFoldItem", "&Toggle Fold", Keys(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    AddMenuItem(folding, "FoldAllItem", "&Fold All", Keys(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    AddMenuItem(folding, "UnfoldAllItem", "&Unfold All", Keys(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    PopupMenu1->addSeparator();
    CloseWindow1 = AddMenuItem(PopupMenu1, "CloseWindow1", "Close Window");
    NewWindow1 = AddMenuItem(PopupMenu1, "NewWindow1", "New Window");
    PopupMenu1->addSeparator();
    TopicSearch1 = AddMenuItem(PopupMenu1, "TopicSearch1", "Topic Search", Keys(Qt::Key_F1));
    PopupMenu1->addSeparator();
    // Open File at Cursor takes Ctrl+Return as its shortcut.
    OpenFileatCursor1 = AddMenuItem(PopupMenu1, "OpenFileatCursor1", "Open &File at Cursor", Keys(Qt::CTRL | Qt::Key_Return));
    SearchWordatCursor1 = AddMenuItem(PopupMenu1, "SearchWordatCursor1", "Search &Text at Cursor", Keys(Qt::CTRL | Qt::ALT | Qt::Key_F));
    PopupMenu1->addSeparator();
    // Read Only is checkable, and its checked state reaches SetReadOnly through the lambda
    // connected below.
    ReadOnlyItem = AddMenuItem(PopupMenu1, "ReadOnlyItem", "Read &Only");
    ReadOnlyItem->setCheckable(true);
    PropertiesItem = AddMenuItem(PopupMenu1, "PropertiesItem", "P&roperties");

    // --- Commands of the window itself; those on the text are TEditCommands' ---
    // The commands that act on the frame (New, Open, Change Directory, the
    // Reopen items, Save All, Close All, Exit) are connected by the frame.
    connect(SaveItem, &QAction::triggered, this, [this] { SaveItemClick(); });
    connect(SaveAsItem, &QAction::triggered, this, [this] { SaveAsItemClick(); });
    // Close in the File menu and Close Window in the popup both just call the window's close.
    connect(CloseItem, &QAction::triggered, this, &QWidget::close);
    connect(CloseWindow1, &QAction::triggered, this, &QWidget::close);

    // Paste, Delete, Undo and Redo from both menus call the editor's slots directly, with no
    // window code in between.
    connect(Paste1, &QAction::triggered, Editor, &QsciScintilla::paste);
    connect(Paste2, &QAction::triggered, Editor, &QsciScintilla::paste);
    connect(Delete1, &QAction::triggered, Editor, &QsciScintilla::removeSelectedText);
    connect(UndoItem2, &QAction::triggered, Editor, &QsciScintilla::undo);
    connect(UndoItem, &QAction::triggered, Editor, &QsciScintilla::undo);
    connect(RedoItem, &QAction::triggered, Editor, &QsciScintilla::redo);
    connect(Redo1, &QAction::triggered, Editor, &QsciScintilla::redo);
    // A lambda is used because QsciScintilla::selectAll takes a bool. Connected directly to
    // triggered(bool), an unchecked action would pass false and clear the selection instead of
    // selecting all.
    connect(Selectall1, &QAction::triggered, Editor, [this] { Editor->selectAll(); });
    // Runs each time the Edit menu is about to show, so the state of its commands is set just
    // before they are seen.
    connect(Edit1, &QMenu::aboutToShow, this, &TEditForm::RefreshClipboardCommands);
    // triggered passes the action's new checked state, so the editor's read-only mode follows the
    // check mark.
    connect(ReadOnlyItem, &QAction::triggered, this, [this](bool on) { Editor->SetReadOnly(on); });

    // With this policy the editor emits customContextMenuRequested instead of showing a menu of
    // its own, which lets the lambda below show PopupMenu1 instead.
    Editor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Editor, &QWidget::customContextMenuRequested, this, [this, folding](const QPoint& pos) {
        RefreshClipboardCommands();
        // The Folding submenu is enabled only while folding is on in the editor; this is checked
        // again on every popup.
        folding->setEnabled(Editor->FoldingOn());
        // pos arrives in the editor's own coordinates and is mapped to screen coordinates for
        // popup.
        PopupMenu1->popup(Editor->mapToGlobal(pos));
    });
}
