/*
 * Implements the editor window. The constructor builds the control, its highlighter and menus,
 * then connects the control's signals to handlers that refresh the status, undo and clipboard
 * commands. Saving runs from SaveItemClick through SaveFile (after SaveAsItemClick for an untitled
 * document) to ConfirmEncoding, the backup and WriteDocument, and then updates the highlighter and
 * the undo history. The frame's timer calls CheckExternalChange, which compares FileDate with the
 * file's date on disk. Closing goes through closeEvent, which asks FormCloseQuery and, unless the
 * window was discarded, stores the window state and resets the configuration in FormClose.
 */
#include "editor/MDIEdit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>

#include "settings/ConfigFile.h"
#include "editor/CPPParser.h"
#include "editor/DCMemo.h"
#include "editor/EditCommands.h"
#include "editor/HTMLParser.h"
#include "editor/PascalParser.h"
#include "editor/RCParser.h"
#include "editor/EditorTexts.h"
#include "platform/FileNames.h"
#include "platform/MessageBoxes.h"
#include "editor/EditorSetup.h"
#include "settings/EnvironmentSettings.h"
#include "platform/Images16.h"
#include "platform/PathHelpers.h"

// Both key handlers write this at every key down and up in any editor, so it holds the latest
// event of whichever window got it.
bool ShiftOnlyAtLastKey = false;

namespace {

constexpr int DesignedWidth = 598;
constexpr int DesignedHeight = 409;

// Shows the hourglass for the lifetime of the object.
class TBusyCursor {
public:
    // Qt stacks override cursors, so the destructor pops exactly the cursor this object set, even
    // when a save returns early.
    TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

// Mac wins when both settings are on; with neither, the line ends are Windows ones.
TOutFormat OutFormatFromSettings()
{
    if (EnvironmentSettings.SaveAsMacFile)
        return TOutFormat::ofMac;
    if (EnvironmentSettings.SaveAsUnixFile)
        return TOutFormat::ofUnix;
    return TOutFormat::ofWindows;
}

// Copies the file on disk to its backup; a failure is ignored, as a missing
// backup must not stop the save, and leaves an older backup as it was. A
// file that is its own backup name is left alone: the save replaces it.
void MakeBackup(const QString& fileName)
{
    const QString backup = DerivedFileName(fileName, QString::fromLatin1(BackupSuffix));
    // A path that is not a regular file, such as one not yet on disk, has nothing to copy.
    if (!StatFile(fileName).IsRegular || QFileInfo(backup).absoluteFilePath() == QFileInfo(fileName).absoluteFilePath())
        return;
    MakeBackupCopy(fileName, backup, nullptr);
}

} // namespace

TEditForm::TEditForm(QWidget* parent)
    : QMdiSubWindow(parent)
{
    // Qt deletes the window once its close is accepted; closeEvent decides whether it is.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("EditForm"));
    setWindowTitle(QStringLiteral("noname"));
    resize(DesignedWidth, DesignedHeight);
    setWindowIcon(Images16(imgNew));

    Editor = new TDCMemo(this);
    Editor->setObjectName(QStringLiteral("Editor"));
    setWidget(Editor);
    // SyntaxParser starts as Pascal, so a new window makes its Pascal parser here.
    Editor->SetSyntaxParser(ParserOf(SyntaxParser));
    // The environment settings: colours first, then the other options.
    ChangeSyntax(*Editor);
    ApplyOptions(*Editor);

    SaveFileDialog.Request.Filter = QString::fromLatin1(SaveFileFilter);
    SaveFileDialog.Request.DefaultExt = QString::fromLatin1(SaveFileDefaultExt);

    // The refresh handlers set the enabled state of the actions BuildMenus makes, so the menus
    // must exist before any handler can run.
    BuildMenus();
    Commands = new TEditCommands(this);
    // Paste follows the clipboard even while the caret stays put.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &TEditForm::RefreshClipboardCommands);

    connect(Editor, &TDCMemo::OnChange, this, &TEditForm::EditorChange);
    connect(Editor, &TDCMemo::OnStateChange, this, [this](TStateChanges c) { EditorStateChange(int(c)); });
    connect(Editor, &TDCMemo::OnKeyDown, this, &TEditForm::EditorKeyDown);
    connect(Editor, &TDCMemo::OnKeyUp, this, &TEditForm::EditorKeyUp);

    ShowEditInfo();
}

TEditForm::~TEditForm() = default;

// --- Loading ---

bool TEditForm::LoadFile(const QString& path)
{
    // LoadFromFile fills error on failure; the window stays open, and Discard exists for a window
    // whose file could not be read.
    QString error;
    if (Editor->LoadFromFile(path, &error))
        return true;
    MessageBoxes::ShowError(this, error);
    return false;
}

namespace {
// Makes the parser on the first request and keeps it for the window's lifetime; later calls return
// the same object.
template <typename T>
TCustomDCParser* MadeParser(std::unique_ptr<T>& parser)
{
    if (!parser)
        parser = std::make_unique<T>();
    return parser.get();
}
} // namespace

// The parser members are mutable so this const lookup can create them; None, the only kind without
// a parser, gives null, which is passed to the control as it is.
TCustomDCParser* TEditForm::ParserOf(THighlighterKind kind) const
{
    switch (kind) {
    case THighlighterKind::Pascal: return MadeParser(pascalParser_);
    case THighlighterKind::RC: return MadeParser(rcParser_);
    case THighlighterKind::CPP: return MadeParser(cppParser_);
    case THighlighterKind::HTML: return MadeParser(htmlParser_);
    case THighlighterKind::None: break;
    }
    return nullptr;
}

void TEditForm::ApplyHighlighterChoice(const THighlighterChoice& choice)
{
    SyntaxParser = choice.Highlighter;
    FileKind = choice.FileKind;
    Editor->SetSyntaxParser(ParserOf(SyntaxParser));
}

// --- Saving ---

bool TEditForm::SaveItemClick()
{
    // An untitled document goes through Save As, which names it and then comes back here;
    // IsStartupBlank is cleared even when the save fails or is cancelled.
    const bool saved = IsUntitled ? SaveAsItemClick() : SaveFile();
    IsStartupBlank = false;
    return saved;
}

bool TEditForm::SaveFile()
{
    // A file that may not be written is refused before its backup is made,
    // so the backup of an unchanged file is not replaced for nothing.
    QString error;
    if (!MayWriteFile(FileName, &error)) {
        MessageBoxes::ShowError(this, error);
        return false;
    }
    // The encoding question comes before the backup, so declining it leaves the backup as it was.
    if (!ConfirmEncoding())
        return false;
    // The hourglass shows from here to the return, including during any error box that
    // WriteDocument raises.
    TBusyCursor busy;
    if (EnvironmentSettings.CreateBackups)
        MakeBackup(FileName);
    if (!WriteDocument())
        return false;
    // The highlighter follows the name just written, which after Save As may have a new extension.
    ApplyHighlighterChoice(ChooseHighlighterOnSave(FileName));
    if (!EnvironmentSettings.UndoAfterSave)
        Editor->ClearUndo();
    // Refreshes the status and undo commands, since the save cleared the modified flag and perhaps
    // the undo history.
    EditorChange();
    emit Saved();
    return true;
}

bool TEditForm::ConfirmEncoding()
{
    // Only a Windows-1252 document is checked; any other encoding passes at once.
    if (Editor->Encoding != TTextEncoding::Windows1252)
        return true;
    const QByteArray text = Editor->Utf8Text();
    // Gives the byte offset of the first character the code page lacks, or a negative value when
    // there is none.
    const qsizetype at = FirstUnencodable(text, Editor->Encoding);
    if (at < 0)
        return true;
    // A UTF-8 character takes at most four bytes.
    const char32_t codePoint = QString::fromUtf8(text.mid(at, 4)).toUcs4().value(0);
    // The code point is shown in upper-case hex padded to four digits: U+3B1 becomes 03B1, while
    // U+1F600 keeps its five digits.
    QString question =
        QString::fromLatin1(EncodingQuestion)
            .arg(FileNamePart(FileName), QString::fromUcs4(&codePoint, 1),
                 QString::number(codePoint, 16).toUpper().rightJustified(4, u'0'));
    // The backup note is added only when a backup will be made, that is with backups on and an
    // existing file.
    if (EnvironmentSettings.CreateBackups && QFileInfo(FileName).isFile())
        question += QString::fromLatin1(EncodingBackupNote).arg(FileNamePart(DerivedFileName(FileName, QString::fromLatin1(BackupSuffix))));
    if (MessageBoxes::AskYesNo(this, question) != mbYes) {
        // Scintilla positions are byte offsets, so at puts the caret on that character.
        Editor->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, long(at));
        return false;
    }
    // After a yes the document stays UTF-8, so the ConfirmEncoding inside WriteDocument passes at
    // once.
    Editor->Encoding = TTextEncoding::Utf8;
    return true;
}

bool TEditForm::WriteDocument()
{
    if (!ConfirmEncoding())
        return false;
    // The line ends are read from the settings at every write, so a changed setting applies to the
    // next save.
    Editor->OutFormat = OutFormatFromSettings();
    QString error;
    if (!Editor->SaveToFile(FileName, &error)) {
        MessageBoxes::ShowError(this, error);
        return false;
    }
    Editor->ClearModified();
    // Our own write is no outside change.
    FileDate = FileDateOf(FileName);
    return true;
}

bool TEditForm::SaveAsItemClick()
{
    SaveFileDialog.SetFileName(FileName);
    if (!SaveFileDialog.Execute(this))
        return false;
    const QString chosen = SaveFileDialog.FileName();
    // The overwrite question is asked only for a file that exists; it shows the name in upper
    // case.
    if (StatFile(chosen).Exists
        && MessageBoxes::AskYesNo(this, FileNamePart(chosen).toUpper() + QString::fromLatin1(OverwriteQuestionSuffix)) != mbYes)
        return false;
    FileName = chosen;
    setWindowTitle(ShownFileName(FileNamePart(chosen)));
    // IsUntitled must be cleared before SaveItemClick, or SaveItemClick would open Save As again.
    IsUntitled = false;
    const bool saved = SaveItemClick();
    emit SavedAs(FullPathOf(FileName));
    FileDate = FileDateOf(FileName);
    return saved;
}

// --- Status and activation ---

QStringList TEditForm::StatusTexts() const
{
    const QPoint caret = Editor->CaretPos();
    return {QString::fromLatin1(CaretPanelFormat).arg(caret.x() + 1, 4).arg(caret.y() + 1, 4),
            Editor->Modified() ? QString::fromLatin1(ModifiedPanelText) : QString(),
            QString::fromLatin1(Editor->OverwriteMode() ? OverwritePanelText : InsertPanelText),
            Editor->LongLine() >= 0 ? QString::fromLatin1(LongLinePanelText) : QString()};
}

QString TEditForm::LongLineNote() const
{
    const int line = Editor->LongLine();
    return line < 0 ? QString() : QString::fromLatin1(LongLinePanelTip).arg(line + 1).arg(TDCMemo::LongLineLimit);
}

void TEditForm::ShowEditInfo() { emit StatusChanged(); }

void TEditForm::FormActivate()
{
    // The process's current directory follows the active file; a name with no folder part leaves
    // the directory as it was.
    const QString folder = FolderPart(FileName);
    if (!folder.isEmpty())
        QDir::setCurrent(folder);
    emit Activated();
    ShowEditInfo();
    // Each activation sends the frame this window's undo state through UndoStateChanged.
    RefreshUndoCommands();
}

// --- Editor events ---

void TEditForm::EditorChange()
{
    // Any edit clears IsStartupBlank, as a save does.
    IsStartupBlank = false;
    ShowEditInfo();
    RefreshUndoCommands();
}

void TEditForm::RefreshUndoCommands()
{
    // The menu and popup pairs of undo and redo follow the same two flags.
    const bool canUndo = Editor->CanUndo();
    const bool canRedo = Editor->CanRedo();
    UndoItem2->setEnabled(canUndo);
    UndoItem->setEnabled(canUndo);
    RedoItem->setEnabled(canRedo);
    Redo1->setEnabled(canRedo);
    emit UndoStateChanged(canUndo, canRedo);
}

void TEditForm::EditorStateChange(int changes)
{
    ShowEditInfo();
    // Only caret, selection and mode changes can change what Cut, Copy and Delete may do;
    // clipboard changes arrive through the dataChanged connection instead.
    if (changes & (csCaretMoved | csSelectionChanged | csModeChanged))
        RefreshClipboardCommands();
}

void TEditForm::RefreshClipboardCommands()
{
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    // A clipboard without text data leaves Paste disabled.
    const bool canPaste = mime && mime->hasText();
    const bool hasSelection = Editor->hasSelectedText();
    // With Force Cut and Copy, Cut and Copy of nothing empty the clipboard,
    // so they stay usable without a selection.
    const bool canCutCopy = hasSelection || Editor->StringsOptions.testFlag(soForceCutCopy);
    Paste1->setEnabled(canPaste);
    Paste2->setEnabled(canPaste);
    for (QAction* a : {Cut1, Cut2, Copy1, Copy2})
        a->setEnabled(canCutCopy);
    // Delete needs a selection even with Force Cut and Copy on.
    Delete1->setEnabled(hasSelection);
    emit ClipboardStateChanged(canPaste, canCutCopy);
}

void TEditForm::EditorKeyDown(int, Qt::KeyboardModifiers modifiers)
{
    // The keypad flag is masked out, so Shift with a keypad key still counts as Shift alone; Shift
    // with Ctrl does not.
    ShiftOnlyAtLastKey = (modifiers & ~Qt::KeypadModifier) == Qt::ShiftModifier;
}

void TEditForm::EditorKeyUp(int key, Qt::KeyboardModifiers modifiers)
{
    ShiftOnlyAtLastKey = (modifiers & ~Qt::KeypadModifier) == Qt::ShiftModifier;
    // Ctrl+F1 fires the topic search when the key is released, not when it is pressed.
    if (key == Qt::Key_F1 && (modifiers & ~Qt::KeypadModifier) == Qt::ControlModifier)
        TopicSearch1->trigger();
}

// --- Outside changes ---

void TEditForm::CheckExternalChange()
{
    const quint32 onDisk = FileDateOf(FileName);
    // A zero date on either side is taken as unknown and asks nothing, as for a window whose
    // FileDate was never set.
    if (onDisk != FileDate && FileDate != 0 && onDisk != 0) {
        // Known from now on, whatever the answer: one question per change.
        FileDate = onDisk;
        if (MessageBoxes::AskYesNo(this, QString::fromLatin1(ReloadQuestion)) == mbYes) {
            // The caret is kept as column and line and put back after the reload.
            const QPoint caret = Editor->CaretPos();
            if (LoadFile(FileName)) {
                Editor->ClearModified();
                Editor->SetCaretPos(caret.x(), caret.y());
            }
            // Status and undo are refreshed even when the reload failed and the old text stayed.
            ShowEditInfo();
            RefreshUndoCommands();
        }
    }
}

// --- Closing ---

bool TEditForm::FormCloseQuery()
{
    // A discarded window, or one without changes, closes without a question.
    if (discarded_ || !Editor->Modified())
        return true;
    switch (MessageBoxes::AskYesNoCancel(this, QString::fromLatin1(SaveChangesQuestion).arg(FileName))) {
    case mbYes:
        // A save that did not happen (Save As cancelled, a write error)
        // keeps the window, so the edits are not lost.
        return SaveItemClick();
    case mbNo:
        return true;
    // Cancel, or any answer other than yes or no, keeps the window open.
    default:
        return false;
    }
}

void TEditForm::closeEvent(QCloseEvent* event)
{
    // An ignored event keeps the window, so Qt does not delete it.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    // A discarded window skips FormClose: its state is not stored and Closing is not emitted.
    if (!discarded_)
        FormClose();
    QMdiSubWindow::closeEvent(event);
}

void TEditForm::FormClose()
{
    EnvironmentSettings.EditorWindowState = WindowStateValue();
    emit Closing();
    // Only this window's own configuration is reset: resetting whichever
    // window is active would take a background window's close out on the
    // configuration of the window the user builds.
    LoadGlobalConfig(Config);
}

void TEditForm::Discard()
{
    discarded_ = true;
    close();
}

quint8 TEditForm::WindowStateValue() const
{
    // Minimized is checked first, so a window minimized from the maximized state stores the
    // minimized value.
    if (isMinimized())
        return wsMinimized;
    if (isMaximized())
        return wsMaximized;
    return wsNormal;
}

void TEditForm::ApplyWindowStateValue(quint8 state)
{
    switch (state) {
    case wsMinimized: showMinimized(); break;
    case wsMaximized: showMaximized(); break;
    // Any other value, whether normal or unknown, shows the window normally.
    default: show(); break;
    }
}
