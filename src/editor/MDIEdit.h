#pragma once
// The editor window: one MDI child per document. It owns the editor control,
// the document's lifecycle (untitled, loaded, saved, closed, reloaded after an
// outside change) and its File, Edit and Search menus, which take the place
// of the frame's own while the window is active. It knows nothing of the
// frame: it tells what changed through its signals, which the frame connects
// when it makes the window, so a window also works (and is tested) alone.

#include <memory>
#include <QMdiSubWindow>

#include "settings/CompilerConfig.h"
#include "editor/HighlighterChoice.h"
#include "platform/CommonDialogs.h"

class QAction;
class QMenu;
class TDCMemo;
class TEditCommands;
class TCustomDCParser;
class TPascalParser;
class TRCParser;
class TCPPParser;
class THTMLParser;

class TEditForm : public QMdiSubWindow {
    Q_OBJECT
public:
    // Makes the window (the form's creation steps run here); the frame adds
    // it to its client area.
    explicit TEditForm(QWidget* parent = nullptr);
    ~TEditForm() override;

    TDCMemo* Editor = nullptr;
    // The commands of the menus that act on the text.
    TEditCommands* Commands = nullptr;

    QString FileName;
    quint32 FileDate = 0;
    bool IsUntitled = false;
    bool IsStartupBlank = false;
    int FileKind = fkPascal;
    THighlighterKind SyntaxParser = THighlighterKind::Pascal;
    // This window's compiler configuration; the one in force while the
    // window is active.
    TCFGInfo Config;

    // The window's own highlighters; the control colours with the one that
    // SyntaxParser names. Each is made when first chosen: most windows only
    // ever colour Pascal, and a keyword table costs memory.
    TCustomDCParser* ParserOf(THighlighterKind kind) const;

    TFileDialog SaveFileDialog{TDialogKind::Save};
    TFileDialog ExportDialog{TDialogKind::Save};

    // Menus (group 0) merged into the frame's menu bar while active.
    QMenu* File1 = nullptr;
    QMenu* Edit1 = nullptr;
    QMenu* SearchMenu = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QList<QMenu*> MergedMenus() const { return {File1, Edit1, SearchMenu}; }

    // File menu.
    QAction *NewItem, *NewSrc, *OpenItem, *ChangeDirectoryItem, *SaveItem, *SaveAsItem,
        *SaveAllItem, *CloseItem, *CloseAllItem, *HTMLFileItem, *RTFFileItem, *PrintItem,
        *ExitItem;
    QMenu* ReopenItem = nullptr;
    QMenu* ExportItem = nullptr;
    QAction* LastFile[5] = {};
    // Edit menu.
    QAction *Cut1, *Copy1, *Paste1, *Delete1, *UndoItem2, *RedoItem, *Selectall1;
    // Search menu.
    QAction *FindItem, *SearchAgainItem, *ReplceItem, *FindInFilesItem, *GotoLineNoItem;
    // Popup menu.
    QAction *Cut2, *Copy2, *Paste2, *UndoItem, *Redo1, *CloseWindow1, *NewWindow1, *TopicSearch1,
        *OpenFileatCursor1, *SearchWordatCursor1, *ReadOnlyItem, *PropertiesItem;
    QAction* ToggleBookmark[10] = {};
    QAction* GotoBookmark[10] = {};

    // Commands.
    // Save returns whether the document was written, so that the close
    // question does not let an unsaved window go.
    bool SaveItemClick();
    bool SaveAsItemClick();
    bool SaveFile();
    // Writes the text to FileName with the line ends of the settings, without
    // a backup, and marks it as not modified; reports a failure. Its only
    // question is ConfirmEncoding's.
    bool WriteDocument();
    // A Windows-1252 document that now holds a character the code page
    // lacks is saved as UTF-8 only when the user says so; otherwise the
    // caret goes to that character and false says the save is off.
    bool ConfirmEncoding();
    // Tells the status texts (StatusChanged).
    void ShowEditInfo();
    // The window became the active one: the current directory follows its
    // file, and the frame hears Activated and the window's states.
    void FormActivate();
    // The texts of the status panels 0 to 2: caret, modified, edit mode.
    QStringList StatusTexts() const;
    // Why panel 3 says "Long line", or empty.
    QString LongLineNote() const;

    // Loads the file into the control, reporting a failure to the user.
    bool LoadFile(const QString& path);
    // The highlighter and file kind that go with FileName.
    void ApplyHighlighterChoice(const THighlighterChoice& choice);

    // One tick of the outside-change watch (the frame's timer).
    void CheckExternalChange();

    // Asks the close question when modified; false keeps the window open.
    bool FormCloseQuery();
    // Closes a window that never got its document (its file could not be
    // read): no question, nothing remembered.
    void Discard();

    // Window state as stored: 0 normal, 1 minimized, 2 maximized.
    quint8 WindowStateValue() const;
    void ApplyWindowStateValue(quint8 state);

signals:
    // The caret, the modified flag or the edit mode changed (StatusTexts).
    void StatusChanged();
    void UndoStateChanged(bool canUndo, bool canRedo);
    void ClipboardStateChanged(bool canPaste, bool canCutCopy);
    // The window became active (FormActivate).
    void Activated();
    // The document was written by Save; its name and highlighter may be new.
    void Saved();
    // Save As wrote the document under a name the user chose (full path).
    void SavedAs(const QString& path);
    // The window is closing and still open: its file name and caret are as
    // they were, and it still counts as an editor window.
    void Closing();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void FormClose();
    void EditorChange();
    void EditorStateChange(int changes);
    void EditorKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void EditorKeyUp(int key, Qt::KeyboardModifiers modifiers);
    void RefreshClipboardCommands();
    void RefreshUndoCommands();

    mutable std::unique_ptr<TPascalParser> pascalParser_;
    mutable std::unique_ptr<TRCParser> rcParser_;
    mutable std::unique_ptr<TCPPParser> cppParser_;
    mutable std::unique_ptr<THTMLParser> htmlParser_;

    bool discarded_ = false;
};

// Whether Shift alone was held at the last key event in an editor.
extern bool ShiftOnlyAtLastKey;
