/*
 * Carries out an editor window's text commands. The constructor removes the control's key bindings
 * that collide with menu shortcuts, connects the menu actions to handlers, filters the control's
 * keys for the pop-up menu's own shortcuts, and watches modifications to keep bookmark columns
 * current. Find, replace and search again share SearchOptions, work out a byte range from the
 * selection, and run their search either directly on the control's buffer or, for a regular
 * expression, on a copy under a progress dialog. Bookmarks are control markers whose pictures are
 * drawn lazily and whose in-line byte offsets live in bookmarkOffsets_. The remaining handlers
 * wrap edits in one undo step, bracket Cut and Copy with the clipboard history hook, and build
 * export and print jobs from the control's text and styles.
 */
#include "editor/EditCommands.h"

#include "editor/DCLexer.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QDir>
#include <QSet>
#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include "editor/DCLexer.h"
#include "editor/DCMemo.h"
#include "editor/EditorTexts.h"
#include "editor/Exporters.h"
#include "editor/GotoLineDialog.h"
#include "editor/GutterPictures.h"
#include "editor/MDIEdit.h"
#include "editor/MemoPrinter.h"
#include "editor/SearchDialogs.h"
#include "editor/SearchProgress.h"
#include "platform/SourceText.h"
#include "platform/MessageBoxes.h"
#include "platform/ModalDialogs.h"
#include "platform/PathHelpers.h"
#include "settings/EnvironmentSettings.h"

namespace {

using Sci = QsciScintillaBase;

// Digit 0 names bookmark 10 and digits 1 to 9 name bookmarks 1 to 9, so the ten digit keys cover
// bookmarks 1 to 10.
int BookmarkOfDigit(int digit) { return digit == 0 ? 10 : digit; }

// A shortcut as the editor control's key bindings write it.
int KeyCodeOf(const QKeySequence& sequence)
{
    // Only the first key of a sequence counts. The keypad flag is dropped, so a keypad key
    // compares equal to its main-keyboard twin. An empty sequence gives 0, which callers treat as
    // no shortcut.
    return sequence.isEmpty() ? 0 : sequence[0].toCombined() & ~Qt::KeypadModifier;
}

// Flattens a menu tree into its command actions. Submenus are walked recursively and contribute
// their items, not themselves, and separators are left out.
QList<QAction*> ActionsBelow(QMenu* menu)
{
    QList<QAction*> all;
    for (QAction* action : menu->actions()) {
        if (action->menu())
            all << ActionsBelow(action->menu());
        else if (!action->isSeparator())
            all << action;
    }
    return all;
}

// Keeps the 0xRRGGBB bits and drops alpha, the form the export source takes colours in.
quint32 RgbOf(const QColor& colour) { return colour.rgb() & 0xFFFFFF; }

// "/work/t1.pas" prints to "/work/t1.pdf".
QString PdfNameFor(const QString& fileName)
{
    // completeBaseName strips only the last suffix, so "/work/a.b.pas" keeps "a.b" before
    // PdfExtension is added.
    const QFileInfo file(fileName);
    return file.dir().filePath(file.completeBaseName() + QLatin1String(PdfExtension));
}

} // namespace

// The mode-change handler redraws bookmark pictures only once some were drawn (height above 0), so
// a window that never gets a bookmark never draws them.
TEditCommands::TEditCommands(TEditForm* form) : QObject(form), form_(form), editor_(form->Editor)
{
    setObjectName(QStringLiteral("EditCommands"));
    ClearCollidingBindings();
    ConnectMenus();
    editor_->installEventFilter(this);
    connect(editor_, &TDCMemo::OnStateChange, this, [this](TStateChanges changes) {
        if ((changes & csModeChanged) && bookmarkPictureHeight_ > 0)
            DefineBookmarkMarkers();
    });
    // Every modification notice goes to MoveBookmarkColumns, which acts only on the before-insert
    // and before-delete ones.
    connect(editor_, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char*, int length) { MoveBookmarkColumns(position, type, length); });
}

// --- Keys ---

void TEditCommands::ClearCollidingBindings()
{
    // The menus' shortcuts must reach their commands; the control's own
    // binding of the same key (Ctrl+D duplicates a line, Ctrl+T swaps lines,
    // Ctrl+Y redoes, Ctrl+L cuts a line...) would take the key first.
    QSet<int> taken;
    // Collects the combined key code of every shortcut in the window's own menus and pop-up; a
    // code of 0 (no shortcut) is skipped.
    for (QMenu* menu : {form_->File1, form_->Edit1, form_->SearchMenu, form_->PopupMenu1})
        for (QAction* action : ActionsBelow(menu))
            if (const int key = KeyCodeOf(action->shortcut()))
                taken.insert(key);
    // Setting a key to 0 unbinds it, so a control command loses only the key that is taken and
    // keeps the other one if it is free.
    for (QsciCommand* command : editor_->standardCommands()->commands()) {
        if (taken.contains(command->key()))
            command->setKey(0);
        if (taken.contains(command->alternateKey()))
            command->setAlternateKey(0);
    }

    // The pop-up's own shortcuts (those the main menus do not carry) are taken
    // by the key filter: the pop-up is not on screen, and its F1 comes before
    // the frame's.
    QSet<int> mainKeys;
    for (QMenu* menu : form_->MergedMenus())
        for (QAction* action : ActionsBelow(menu))
            if (const int key = KeyCodeOf(action->shortcut()))
                mainKeys.insert(key);
    // A pop-up shortcut that a main menu also carries is left to that menu's action; only the rest
    // go into popupKeys_.
    for (QAction* action : ActionsBelow(form_->PopupMenu1)) {
        const int key = KeyCodeOf(action->shortcut());
        if (key && !mainKeys.contains(key))
            popupKeys_ << action;
    }
}

bool TEditCommands::eventFilter(QObject* watched, QEvent* event)
{
    // Both events are handled. Accepting ShortcutOverride makes Qt deliver the key to the control
    // instead of firing a window shortcut, and the KeyPress that follows runs the action.
    if (watched == editor_ && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int code = key->keyCombination().toCombined() & ~Qt::KeypadModifier;
        // Enter on the keypad stands for Return.
        const int alternative = (code & ~Qt::KeyboardModifierMask) == Qt::Key_Enter
                                    ? (code & Qt::KeyboardModifierMask) | Qt::Key_Return
                                    : code;
        // Ctrl+Enter on the keypad gives code Ctrl+Enter and alternative Ctrl+Return, so an action
        // bound to Ctrl+Return matches; the first matching action in popupKeys_ wins.
        for (QAction* action : popupKeys_) {
            const int wanted = KeyCodeOf(action->shortcut());
            if (wanted != code && wanted != alternative)
                continue;
            event->accept();
            // A disabled action still swallows its key, since the filter returns true, but nothing
            // runs.
            if (event->type() == QEvent::KeyPress && action->isEnabled()) {
                // The key handlers still hear the key (Ctrl+F1 on release).
                emit editor_->OnKeyDown(key->key(), key->modifiers());
                action->trigger();
            }
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// --- Menus ---

void TEditCommands::ConnectMenus()
{
    // item finds an action by object name. on connects triggered with this as context, so the
    // connections end when the commands object is destroyed.
    auto item = [this](const char* name) { return form_->findChild<QAction*>(QString::fromLatin1(name)); };
    auto on = [this](QAction* action, auto slot) { connect(action, &QAction::triggered, this, slot); };

    on(form_->FindItem, [this] { FindItemClick(); });
    on(form_->SearchWordatCursor1, [this] { SearchWordatCursor1Click(); });
    on(form_->ReplceItem, [this] { ReplceItemClick(); });
    on(form_->SearchAgainItem, [this] { SearchAgainItemClick(); });
    on(form_->GotoLineNoItem, [this] { GotoLineNoItemClick(); });
    // Search Again in this window then looks for the word Find in Files got.
    on(form_->FindInFilesItem, [this] { SearchOptions.TextToFind = editor_->WordAtCaret(); });

    // Each digit 0 to 9 gets a toggle and a go-to handler, with the digit captured by value.
    for (int digit = 0; digit < 10; ++digit) {
        on(form_->ToggleBookmark[digit], [this, digit] { ToggleBookmarkClick(digit); });
        on(form_->GotoBookmark[digit], [this, digit] { GotoBookmarkClick(digit); });
    }

    on(item("InsertLine1"), [this] { InsertLine(); });
    on(item("DeleteLine1"), [this] { DeleteLine(); });
    on(item("Deletetoendofline1"), [this] { DeleteToEndOfLine(); });
    on(item("Deletewordright1"), [this] { DeleteWordRight(); });
    on(item("Deletewordleft1"), [this] { DeleteWordLeft(); });
    on(item("IndentBlockItem"), [this] { editor_->IndentSelection(false); });
    on(item("UnindentBlockItem"), [this] { editor_->IndentSelection(true); });
    on(item("ToggleFoldItem"), [this] { editor_->ToggleFoldAtCaret(); });
    on(item("FoldAllItem"), [this] { editor_->FoldAllBlocks(true); });
    on(item("UnfoldAllItem"), [this] { editor_->FoldAllBlocks(false); });

    // The menu and pop-up copies of Cut and Copy share one handler each.
    for (QAction* cut : {form_->Cut1, form_->Cut2})
        on(cut, [this] { Cut1Click(); });
    for (QAction* copy : {form_->Copy1, form_->Copy2})
        on(copy, [this] { Copy1Click(); });

    on(form_->OpenFileatCursor1, [this] { OpenFileatCursor1Click(); });
    on(form_->HTMLFileItem, [this] { ExportClick(true); });
    on(form_->RTFFileItem, [this] { ExportClick(false); });
    on(form_->PrintItem, [this] { PrintItemClick(); });
}

// --- Search ---

std::string_view TEditCommands::Document() const
{
    // A view straight into the control's buffer, with no copy. SCI_GETCHARACTERPOINTER makes the
    // text contiguous, and the view is good only until the text next changes.
    const long length = editor_->SendScintilla(Sci::SCI_GETLENGTH);
    const auto* data = static_cast<const char*>(editor_->SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
    return {data, size_t(length)};
}

// The case and whole-word flags come from SharedSearchFlags and go back to it even when the dialog
// is cancelled. Search Again is enabled and Searched is emitted either way.
void TEditCommands::ShowFindDialog(bool wordAtCaret)
{
    SearchOptions.ShowNotFound = true;
    SearchOptions.CaseSensitive = SharedSearchFlags.CaseSensitive;
    SearchOptions.WholeWordsOnly = SharedSearchFlags.WholeWordsOnly;
    if (wordAtCaret)
        SearchOptions.TextToFind = editor_->WordAtCaret();
    TSearchDialog dialog(false, form_);
    dialog.SetOptions(SearchOptions);
    if (ModalDialogs::Execute(&dialog) == QDialog::Accepted) {
        SearchOptions = dialog.Options();
        // Set again after the dialog, so its options cannot turn the not-found message off.
        SearchOptions.ShowNotFound = true;
        AddToHistory(FindHistory, SearchOptions.TextToFind);
        // Marks Search Again as a find, not a replacement.
        lastWasReplace_ = false;
        FindNext(SearchOptions);
    }
    SharedSearchFlags.CaseSensitive = SearchOptions.CaseSensitive;
    SharedSearchFlags.WholeWordsOnly = SearchOptions.WholeWordsOnly;
    form_->SearchAgainItem->setEnabled(true);
    emit Searched();
    editor_->setFocus();
}

bool TEditCommands::OffersWordAtCaret() const
{
    // Off a word, the text searched for last stays in the box.
    return editor_->StringsOptions.testFlag(soFindTextAtCursor) && !editor_->WordAtCaret().isEmpty();
}

void TEditCommands::FindItemClick() { ShowFindDialog(OffersWordAtCaret()); }

void TEditCommands::SearchWordatCursor1Click() { ShowFindDialog(true); }

// On cancel, SearchOptions keep what the dialog was given, including a word taken from the caret.
void TEditCommands::ReplceItemClick()
{
    if (OffersWordAtCaret())
        SearchOptions.TextToFind = editor_->WordAtCaret();
    TSearchDialog dialog(true, form_);
    dialog.SetOptions(SearchOptions);
    const int result = ModalDialogs::Execute(&dialog);
    if (result == QDialog::Accepted || result == TSearchDialog::ReplaceAllResult) {
        // The shared flags belong to Find; Replace keeps its own.
        SearchOptions = dialog.Options();
        SearchOptions.ShowNotFound = true;
        AddToHistory(FindHistory, SearchOptions.TextToFind);
        AddToHistory(ReplaceHistory, SearchOptions.ReplaceText);
        lastWasReplace_ = true;
        // Remembered so that Search Again repeats the same kind of replacement.
        lastReplaceAll_ = result == TSearchDialog::ReplaceAllResult;
        Replace(SearchOptions, lastReplaceAll_);
    }
    editor_->setFocus();
}

void TEditCommands::SearchAgainItemClick()
{
    // Search Again always reports a miss, whatever the dialog left in ShowNotFound.
    SearchOptions.ShowNotFound = true;
    // A repeat goes on from the caret over the whole text: the match found
    // last is the selection now, and must not become the scope.
    TSearchOptions again = SearchOptions;
    again.EntireScope = false;
    again.SelectedOnly = false;
    if (lastWasReplace_)
        Replace(again, lastReplaceAll_);
    else
        FindNext(again);
    editor_->setFocus();
}

// Returns true when the query is invalid, so that callers stop. With no text to find, it returns
// true without showing a message.
bool TEditCommands::ReportInvalid(const TSearchOptions& options)
{
    QString why;
    if (IsValidQuery(options.Query(), &why))
        return false;
    if (!options.TextToFind.isEmpty())
        MessageBoxes::Show(form_, {TMsgKind::Error, QString(),
                                   QString::fromLatin1(InvalidExpression).arg(options.TextToFind, why), mbOK});
    return true;
}

void TEditCommands::NotFound(const TSearchOptions& options)
{
    if (options.ShowNotFound)
        MessageBoxes::Show(form_, {TMsgKind::Information, QString(),
                                   QString::fromLatin1(SearchNotFound).arg(options.TextToFind), mbOK});
}

namespace {

// The range a search covers and where it starts.
struct TSearchRange {
    qsizetype From;
    qsizetype To;
};

// With bytes 10 to 15 selected in a 100-byte text: SelectedOnly gives 10 to 15, EntireScope gives
// 0 to 100, forward gives 15 to 100 and backward gives 0 to 10. SelectedOnly with nothing selected
// falls through to the other cases.
TSearchRange RangeOf(const TDCMemo* editor, const TSearchOptions& o, qsizetype length)
{
    const qsizetype selStart = editor->SendScintilla(Sci::SCI_GETSELECTIONSTART);
    const qsizetype selEnd = editor->SendScintilla(Sci::SCI_GETSELECTIONEND);
    // The selected text as scope is searched whole.
    if (o.SelectedOnly && selStart != selEnd)
        return {selStart, selEnd};
    if (o.EntireScope)
        return {0, length};
    return o.Backward ? TSearchRange{0, selStart} : TSearchRange{selEnd, length};
}

} // namespace

// A plain query runs at once on the live buffer and always returns true. Only a regular expression
// goes through RunSearchWithProgress, whose result says whether it ran to the end.
bool TEditCommands::Search(const TSearchOptions& options, qsizetype from, qsizetype to,
                           const std::function<void(std::string_view, const TSearchQuery&)>& search)
{
    const TSearchQuery query = options.Query();
    if (!query.RegularExpression) {
        search(Document(), query);
        return true;
    }
    // The worker searches a copy, so nothing that runs meanwhile can pull
    // the text from under it.
    const std::string_view document = Document();
    // The copy owns the bytes, and the view handed to the callback points into it.
    const QByteArray copy(document.data(), qsizetype(document.size()));
    const std::string_view text(copy.constData(), size_t(copy.size()));
    return RunSearchWithProgress(form_, QString::fromLatin1(SearchProgressText).arg(options.TextToFind), from, to,
                                 query, [&](const TSearchQuery& q) { search(text, q); });
}

// Returns false for an invalid query, a cancelled search (no message) or a miss. A hit becomes the
// selection and is scrolled into view.
bool TEditCommands::FindNext(const TSearchOptions& options)
{
    if (ReportInvalid(options))
        return false;
    const TSearchRange range = RangeOf(editor_, options, qsizetype(Document().size()));
    TTextMatch m;
    const bool completed = Search(options, range.From, range.To, [&](std::string_view text, const TSearchQuery& q) {
        m = options.Backward ? FindBackward(text, range.From, range.To, q) : FindForward(text, range.From, range.To, q);
    });
    if (!completed)
        return false;
    if (!m.Found()) {
        NotFound(options);
        return false;
    }
    editor_->SendScintilla(Sci::SCI_SETSEL, m.Start, m.End);
    editor_->SendScintilla(Sci::SCI_SCROLLCARET);
    return true;
}

// Start and end are byte offsets into the buffer, and the length passed is a byte count, so the
// replacement goes in as raw bytes.
void TEditCommands::ReplaceRange(qsizetype start, qsizetype end, const QByteArray& bytes)
{
    editor_->SendScintilla(Sci::SCI_SETTARGETRANGE, start, end);
    editor_->SendScintilla(Sci::SCI_REPLACETARGET, uintptr_t(bytes.size()), bytes.constData());
}

// The begin and end undo actions bracket the edit so that the control undoes it as one step; the
// bracket sits inside ChangeByUser.
void TEditCommands::AsOneStep(const std::function<void()>& edit)
{
    editor_->ChangeByUser([&] {
        editor_->SendScintilla(Sci::SCI_BEGINUNDOACTION);
        edit();
        editor_->SendScintilla(Sci::SCI_ENDUNDOACTION);
    });
}

// Read-only text or an invalid query replace nothing and return 0. Replace All without prompting
// takes the one-pass path. Every other case walks from match to match, searching afresh after each
// edit because the text has changed.
int TEditCommands::Replace(const TSearchOptions& options, bool all)
{
    if (ReportInvalid(options) || editor_->isReadOnly())
        return 0;
    // ReplacementFor builds each match's bytes from this UTF-8 form, the matched text and the
    // query.
    const QByteArray replacement = options.ReplaceText.toUtf8();
    TSearchRange range = RangeOf(editor_, options, qsizetype(Document().size()));
    int count = 0;
    int found = 0;
    bool cancelled = false;

    if (all && !options.PromptOnReplace) {
        // Every match is found on the text as it stands; the editor then
        // makes the replacements and keeps them as one undo step.
        TReplaceStep step;
        const bool completed = Search(options, range.From, range.To, [&](std::string_view text, const TSearchQuery& q) {
            const QList<TTextMatch> matches = FindAll(text, range.From, range.To, q);
            found = int(matches.size());
            for (const TTextMatch& m : matches) {
                const QByteArray bytes = ReplacementFor(text, m, replacement, q);
                step.Add(text, m.Start, m.End, std::string_view(bytes.constData(), size_t(bytes.size())));
            }
        });
        if (!completed)
            return 0;
        count = found;
        if (count > 0) {
            // The caret goes back to the same column and line once the replacements are in.
            const QPoint caret = editor_->CaretPos();
            editor_->ReplaceInOneStep(std::move(step));
            editor_->SetCaretPos(caret.x(), caret.y());
        }
    } else {
        bool asking = options.PromptOnReplace;
        AsOneStep([&] {
            qsizetype from = range.From;
            qsizetype to = range.To;
            // The loop runs while from has not passed to, so the search covers up to and including
            // the range's end position.
            while (from <= to) {
                TTextMatch m;
                QByteArray bytes;
                const bool completed = Search(options, from, to, [&](std::string_view text, const TSearchQuery& q) {
                    // Backward searches keep the lower bound at range.From and shrink to; forward
                    // searches advance from.
                    m = options.Backward ? FindBackward(text, range.From, to, q) : FindForward(text, from, to, q);
                    if (m.Found())
                        bytes = ReplacementFor(text, m, replacement, q);
                });
                cancelled = !completed;
                // A cancelled search or no further match ends the walk. Replacements already made
                // stay in the undo step.
                if (cancelled || !m.Found())
                    break;
                ++found;
                editor_->SendScintilla(Sci::SCI_SETSEL, m.Start, m.End);
                editor_->SendScintilla(Sci::SCI_SCROLLCARET);
                TMsgButton answer = mbYes;
                if (asking)
                    answer = MessageBoxes::Show(form_, {TMsgKind::Confirmation, QString(),
                                                        QString::fromLatin1(ReplaceThisQuestion).arg(options.TextToFind),
                                                        mbYes | mbNo | mbAll | mbCancel});
                // Cancel leaves the earlier replacements in place.
                if (answer == mbCancel)
                    break;
                // All stops the questions and, further down, keeps the walk going even for a
                // single Replace.
                if (answer == mbAll)
                    asking = false;
                qsizetype next = m.End;
                if (answer != mbNo) {
                    ReplaceRange(m.Start, m.End, bytes);
                    editor_->SendScintilla(Sci::SCI_SETSEL, m.Start, m.Start + bytes.size());
                    // The range end moves by the change in length. A 3-byte match at 4 to 7
                    // replaced by 5 bytes raises to by 2, and the next search starts at 9, past
                    // the new text.
                    to += bytes.size() - (m.End - m.Start);
                    next = m.Start + bytes.size();
                    ++count;
                }
                // A single Replace stops after the first match, whether it was answered Yes or No.
                if (!all && answer != mbAll)
                    break;
                // Backward, the next search ends where this match began. Forward, an empty match
                // at 4 with an empty replacement gives next 4, so from becomes 5. With a 2-byte
                // replacement, next is 6 and from is 6.
                if (options.Backward) {
                    to = m.Start;
                } else {
                    // An empty match moves on by one, so the loop ends.
                    from = next > m.Start || m.End > m.Start ? next : next + 1;
                }
            }
        });
    }
    // Occurrences the user declined were found all the same: the report
    // says how many were replaced, none included.
    if (found == 0) {
        // A cancelled search shows no not-found message; NotFound itself still honours
        // ShowNotFound.
        if (!cancelled)
            NotFound(options);
    }
    else if (all || count == 0)
        MessageBoxes::Show(form_, {TMsgKind::Information, QString(),
                                   QString::fromLatin1(ReplacedCount).arg(count).arg(options.TextToFind), mbOK});
    // The count is of replacements made, not of matches found.
    return count;
}

void TEditCommands::GotoLineNoItemClick()
{
    TGotoLineDialog dialog(editor_->CaretPos().y() + 1, editor_->lines(), form_);
    if (ModalDialogs::Execute(&dialog) == QDialog::Accepted)
        editor_->SetCaretPos(0, dialog.LineNumber() - 1);
    editor_->setFocus();
}

// --- Bookmarks ---

void TEditCommands::DefineBookmarkMarkers()
{
    // Drawn to the line height, so again when the font changes.
    const int lineHeight = int(editor_->SendScintilla(Sci::SCI_TEXTHEIGHT, 0L));
    // A mode change that keeps the same line height redraws nothing.
    if (lineHeight == bookmarkPictureHeight_)
        return;
    bookmarkPictureHeight_ = lineHeight;
    // Bookmark b uses marker FirstBookmarkMarker + b - 1 and shows digit b % 10, so bookmark 10
    // shows 0, the digit key that sets it.
    for (int b = 1; b <= BookmarkCount; ++b)
        editor_->markerDefine(BookmarkPicture(b % 10, lineHeight), FirstBookmarkMarker + b - 1);
}

void TEditCommands::MoveBookmarkColumns(int position, int type, int length)
{
    // A change on a bookmark's line before it moves the bookmark with the
    // text; a deletion that reaches past it leaves it where the deletion
    // began. (A change that joins or splits lines moves the bookmark's
    // line mark only.)
    const bool inserting = type & Sci::SC_MOD_BEFOREINSERT;
    // Only the before-change notices count, so position and the line's bounds are still those of
    // the old text. An empty change moves nothing.
    if (!(inserting || (type & Sci::SC_MOD_BEFOREDELETE)) || length <= 0)
        return;
    const long line = editor_->SendScintilla(Sci::SCI_LINEFROMPOSITION, long(position));
    const long lineStart = editor_->SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
    const long lineEnd = editor_->SendScintilla(Sci::SCI_GETLINEENDPOSITION, line);
    // Take a line at 100 with offset 8, so the bookmark is at 108. Inserting 3 bytes at 105 makes
    // the offset 11, while inserting at 110 leaves it. Deleting 4 bytes at 102 gives max(102, 104)
    // - 100 = 4. Deleting 10 bytes at 102 gives 2, provided the deletion stays within the line.
    for (int b = 1; b <= BookmarkCount; ++b) {
        if (BookmarkLine(b) != line)
            continue;
        const long at = lineStart + bookmarkOffsets_[b];
        // An insertion exactly at the bookmark pushes it right; a deletion starting at the
        // bookmark leaves it where it is.
        if (inserting && position <= at)
            bookmarkOffsets_[b] += length;
        else if (!inserting && position < at && position + length <= lineEnd)
            bookmarkOffsets_[b] = int(qMax(position, at - length) - lineStart);
    }
}

int TEditCommands::BookmarkLine(int bookmark) const
{
    return int(editor_->SendScintilla(Sci::SCI_MARKERNEXT, 0L, 1L << (FirstBookmarkMarker + bookmark - 1)));
}

void TEditCommands::ToggleBookmarkClick(int digit)
{
    const int b = BookmarkOfDigit(digit);
    const int marker = FirstBookmarkMarker + b - 1;
    const QPoint caret = editor_->CaretPos();
    const long onLine = editor_->SendScintilla(Sci::SCI_MARKERGET, caret.y());
    editor_->SendScintilla(Sci::SCI_MARKERDELETEALL, marker);
    if (!(onLine & (1L << marker))) {
        // The pictures are drawn on the first add, not when the window opens.
        DefineBookmarkMarkers();
        editor_->SendScintilla(Sci::SCI_MARKERADD, caret.y(), marker);
        const long caretPos = editor_->SendScintilla(Sci::SCI_GETCURRENTPOS);
        // The caret's column is kept in bytes from the line's start, the unit MoveBookmarkColumns
        // works in.
        bookmarkOffsets_[b] = int(caretPos - editor_->SendScintilla(Sci::SCI_POSITIONFROMLINE, long(caret.y())));
    }
    // The lowest bookmark left on the caret line decides the check marks.
    const long mask = editor_->SendScintilla(Sci::SCI_MARKERGET, caret.y()) & BookmarkMarkerMask;
    int onCaretLine = 0;
    // With bookmark 2 already on the caret line, setting bookmark 7 there leaves onCaretLine at 2,
    // so digit 7's items stay unchecked.
    for (int m = FirstBookmarkMarker; m < FirstBookmarkMarker + BookmarkCount; ++m)
        if (mask & (1L << m)) {
            onCaretLine = m - FirstBookmarkMarker + 1;
            break;
        }
    form_->ToggleBookmark[digit]->setChecked(onCaretLine == b);
    form_->GotoBookmark[digit]->setChecked(onCaretLine == b);
}

void TEditCommands::GotoBookmarkClick(int digit)
{
    const int b = BookmarkOfDigit(digit);
    // The item checks itself when clicked; its mark shows the last toggle.
    form_->GotoBookmark[digit]->setChecked(!form_->GotoBookmark[digit]->isChecked());
    // A result of -1 leaves the caret where it is. Otherwise the stored offset is clamped to the
    // line's end, since joins and splits move only the line mark and the line may now be shorter.
    const int line = BookmarkLine(b);
    if (line >= 0) {
        const long lineStart = editor_->SendScintilla(Sci::SCI_POSITIONFROMLINE, long(line));
        const long lineEnd = editor_->SendScintilla(Sci::SCI_GETLINEENDPOSITION, long(line));
        editor_->SendScintilla(Sci::SCI_GOTOPOS, qMin(lineStart + bookmarkOffsets_[b], lineEnd));
        editor_->SendScintilla(Sci::SCI_SCROLLCARET);
    }
}

// --- Lines, words and blocks ---

void TEditCommands::InsertLine()
{
    if (editor_->isReadOnly())
        return;
    // The line breaks at the caret, which stays where it is.
    const long pos = editor_->SendScintilla(Sci::SCI_GETCURRENTPOS);
    AsOneStep([&] { editor_->SendScintilla(Sci::SCI_INSERTTEXT, uintptr_t(pos), "\n"); });
}

// Each deletion runs the control's own command at the caret, bracketed as one undo step.
void TEditCommands::DeleteLine() { AsOneStep([this] { editor_->SendScintilla(Sci::SCI_LINEDELETE); }); }

void TEditCommands::DeleteToEndOfLine() { AsOneStep([this] { editor_->SendScintilla(Sci::SCI_DELLINERIGHT); }); }

void TEditCommands::DeleteWordRight() { AsOneStep([this] { editor_->SendScintilla(Sci::SCI_DELWORDRIGHT); }); }

void TEditCommands::DeleteWordLeft() { AsOneStep([this] { editor_->SendScintilla(Sci::SCI_DELWORDLEFT); }); }

// --- Clipboard ---

void TEditCommands::ClipboardCommand(void (TDCMemo::*command)())
{
    if (!editor_->hasSelectedText()) {
        // Nothing selected copies nothing; with Force Cut and Copy the
        // clipboard is emptied instead.
        if (editor_->StringsOptions.testFlag(soForceCutCopy))
            QApplication::clipboard()->clear();
        return;
    }
    // With the system clipboard's history off, only the editors' own cuts
    // and copies reach the history: it listens just while they run.
    const bool lift = !EnvironmentSettings.UseSystemClipboard && Links.SetClipboardHistoryWritable;
    // Writable is switched off again right after the command, so that clipboard changes made
    // elsewhere go unrecorded.
    if (lift)
        Links.SetClipboardHistoryWritable(true);
    (editor_->*command)();
    if (lift)
        Links.SetClipboardHistoryWritable(false);
}

void TEditCommands::Cut1Click() { ClipboardCommand(&TDCMemo::cut); }

void TEditCommands::Copy1Click() { ClipboardCommand(&TDCMemo::copy); }

// --- Files ---

void TEditCommands::OpenFileatCursor1Click()
{
    // WordAtCaret takes its word between these delimiters, so the word is bounded as
    // FileNameDelimeters says. Afterwards the delimiters are set to AfterOpenAtCursorDelimeters,
    // not restored to their earlier value.
    editor_->Delimeters = QString::fromLatin1(FileNameDelimeters);
    const QString word = editor_->WordAtCaret();
    bool found = false;
    if (!word.isEmpty() && Links.GotoReportPosition) {
        // The word is made into a report row at position 0, tried first as written and then with
        // PascalExtension added.
        const QString position = QStringLiteral("(0)");
        found = Links.GotoReportPosition(FullPathOf(word) + position)
                || Links.GotoReportPosition(FullPathOf(word + QString::fromLatin1(PascalExtension)) + position);
    }
    // With no match, or no report hook, the Open dialog starts from the word, which may be empty.
    if (!found && Links.OpenWithDialog)
        Links.OpenWithDialog(word);
    editor_->Delimeters = QString::fromLatin1(AfterOpenAtCursorDelimeters);
}

void TEditCommands::ExportClick(bool html)
{
    TFileDialog& dialog = form_->ExportDialog;
    dialog.Request.DefaultExt = QString::fromLatin1(html ? HtmlExportDefaultExt : RtfExportDefaultExt);
    dialog.Request.Filter = QString::fromLatin1(html ? HtmlExportFilter : RtfExportFilter);
    dialog.Request.Title = QString::fromLatin1(html ? HtmlExportTitle : RtfExportTitle);
    // Exports are named after PrimaryFileName when that hook is set, and after this window's file
    // otherwise.
    dialog.SetFileName(ExportBaseName(Links.PrimaryFileName ? Links.PrimaryFileName() : form_->FileName));
    if (!dialog.Execute(form_))
        return;

    TExportSource source;
    source.Title = FileNamePart(form_->FileName);
    source.FontName = editor_->MemoFont.family();
    // QFont gives -1 for pointSizeF when the size was set in pixels; 10 points is used then.
    source.FontPoints = editor_->MemoFont.pointSizeF() > 0 ? editor_->MemoFont.pointSizeF() : 10;
    source.Paper = RgbOf(editor_->Color);
    // Styles are exported only when there is a syntax parser and colour syntax is on; otherwise a
    // single plain style is used.
    const bool coloured = editor_->SyntaxParser() && editor_->Options.testFlag(moColorSyntax);
    if (coloured) {
        // Every line is coloured now, not only those that were in view.
        editor_->ColourWholeText();
        for (const TTextStyle& s : editor_->TextStyles) {
            TExportStyle style;
            style.Name = QString::fromLatin1(s.Name);
            // Style colours that defer to the control take its font or paper colour; the others
            // are converted by ColorOfNumber.
            style.Ink = s.FontColor == clUseControlFont ? RgbOf(editor_->FontColor) : RgbOf(ColorOfNumber(s.FontColor));
            style.Paper = s.BackColor == clUseControlColor ? RgbOf(editor_->Color) : RgbOf(ColorOfNumber(s.BackColor));
            style.FontStyle = s.FontStyle;
            source.StyleTable << style;
        }
    } else {
        source.StyleTable << TExportStyle{QStringLiteral("Text"), RgbOf(editor_->FontColor), RgbOf(editor_->Color), 0};
    }
    source.Text = editor_->Utf8Text();
    // One style index per UTF-8 byte. Left at 0 when the text is uncoloured, which names the
    // single Text style.
    source.Styles = QByteArray(source.Text.size(), '\0');
    if (coloured) {
        // Characters and their styles come interleaved, a chunk at a time.
        constexpr long Chunk = 1 << 20;
        QByteArray styled;
        // SCI_GETSTYLEDTEXT writes a character byte and a style byte for each position, plus two
        // closing zero bytes, hence 2 * (end - start) + 2. The style of byte i sits at odd index 2
        // * (i - start) + 1. A 3 MiB text takes three chunks.
        for (long start = 0; start < source.Text.size(); start += Chunk) {
            const long end = qMin<long>(start + Chunk, long(source.Text.size()));
            styled.resize(2 * (end - start) + 2);
            editor_->SendScintilla(Sci::SCI_GETSTYLEDTEXT, start, end, styled.data());
            for (long i = start; i < end; ++i)
                source.Styles[qsizetype(i)] = char(TDCLexer::TextStyleOf(quint8(styled.at(2 * (i - start) + 1))));
        }
    }
    const QByteArray bytes = html ? ExportToHtml(source) : ExportToRtf(source);
    QString error;
    // The bytes go to the chosen file through WriteFileAtomically, and a failure shows its error
    // text.
    if (!WriteFileAtomically(dialog.FileName(), bytes, &error))
        MessageBoxes::ShowError(form_, error);
}

void TEditCommands::PrintItemClick()
{
    // The print settings as they stand now (the options dialog sets them
    // too when it applies its settings).
    TPrintOptions& options = editor_->PrintOptions;
    options.setFlag(poWrapLines, EnvironmentSettings.PrintWrapLines);
    options.setFlag(poInColor, EnvironmentSettings.PrintInColor);
    options.setFlag(poPrintHeader, EnvironmentSettings.PrintHeader);
    options.setFlag(poPrintSyntax, EnvironmentSettings.PrintSyntaxHighlight);
    TMemoPrinter printer(options);
    // The print dialog proposes the document's name for a PDF file in the
    // current or home folder; with no printer to choose the file is all it
    // can print to, so it starts beside the document.
    printer.setDocName(FileNamePart(form_->FileName));
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        printer.setOutputFileName(PdfNameFor(form_->FileName));
    printer.Header = FileNamePart(form_->FileName);
    // Negative margins mean none has been chosen yet in this window, so the printer's own margins
    // stay.
    if (printMargins_.left() >= 0)
        printer.setPageMargins(printMargins_, QPageLayout::Millimeter);
    const bool hasSelection = editor_->hasSelectedText();
    QPrintDialog dialog(&printer, form_);
    // The Selection choice is offered only when text is selected, and is then preselected.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, hasSelection);
    dialog.setPrintRange(hasSelection ? QAbstractPrintDialog::Selection : QAbstractPrintDialog::AllPages);
    if (ModalDialogs::Execute(&dialog) != QDialog::Accepted) {
        editor_->setFocus();
        return;
    }
    // Printing only the selection needs both a selection and that range chosen in the dialog.
    const bool selectionOnly = hasSelection && dialog.printRange() == QAbstractPrintDialog::Selection;
    editor_->PrintOptions.setFlag(poPrintSel, selectionOnly);
    // Margins are kept only after the dialog was accepted, for the next print from this window.
    printMargins_ = printer.pageLayout().margins(QPageLayout::Millimeter);
    // Both bounds stay -1 when the whole text prints.
    long from = -1, to = -1;
    if (selectionOnly) {
        from = editor_->SendScintilla(Sci::SCI_GETSELECTIONSTART);
        to = editor_->SendScintilla(Sci::SCI_GETSELECTIONEND);
    }
    if (!printer.Print(editor_, from, to))
        MessageBoxes::ShowError(form_, QString::fromLatin1(PrintFailed));
    editor_->setFocus();
}
