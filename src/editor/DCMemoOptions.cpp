// The editor control's behaviour options and key mappings on QScintilla:
// tab stops, blocks, undo grouping, virtual space, the double click, drag,
// the caret, margins and scroll bars, web addresses, and the keys of the
// five mappings.

#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>
#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include "editor/DCMemo.h"
#include "editor/KeyChords.h"
#include "settings/EditorOptionRules.h"

namespace {

// Indicator 21 underlines web addresses and 22 shows the marked block; margin 3 is the one-pixel
// separator set up in ApplyBehaviour.
constexpr int UrlIndicator = 21;
constexpr int BlockIndicator = 22;
constexpr int GutterLineMargin = 3;

// A modifier pressed alone must not end a pending chord, so HandleMappedKey lets it through and
// the second key can be typed with Shift or Ctrl held.
bool IsModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt
           || key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
}

// The key with its modifiers, as the mapping tables are searched with it.
QKeyCombination CombinationOf(const QKeyEvent* event)
{
    return QKeyCombination(event->modifiers(), Qt::Key(event->key()));
}

// The message of each command that is one Scintilla command.
int ScintillaMessageOf(TEditorCommand command)
{
    using C = TEditorCommand;
    using B = QsciScintillaBase;
    // Commands not listed give 0, which RunEditorCommand takes as having no single message and
    // handles in its own switch.
    switch (command) {
    case C::CharLeft: return B::SCI_CHARLEFT;
    case C::CharRight: return B::SCI_CHARRIGHT;
    case C::LineUp: return B::SCI_LINEUP;
    case C::LineDown: return B::SCI_LINEDOWN;
    case C::WordLeft: return B::SCI_WORDLEFT;
    case C::WordRight: return B::SCI_WORDRIGHT;
    // SCI_VCHOME goes to the line's first non-blank character, and to column 0 when already there.
    case C::LineStart: return B::SCI_VCHOME;
    case C::LineEnd: return B::SCI_LINEEND;
    case C::PageUp: return B::SCI_PAGEUP;
    case C::PageDown: return B::SCI_PAGEDOWN;
    case C::DocStart: return B::SCI_DOCUMENTSTART;
    case C::DocEnd: return B::SCI_DOCUMENTEND;
    // The stuttered page commands first move to the edge of the view and only page on a second
    // press.
    case C::WindowTop: return B::SCI_STUTTEREDPAGEUP;
    case C::WindowBottom: return B::SCI_STUTTEREDPAGEDOWN;
    case C::SelCharLeft: return B::SCI_CHARLEFTEXTEND;
    case C::SelCharRight: return B::SCI_CHARRIGHTEXTEND;
    case C::SelLineUp: return B::SCI_LINEUPEXTEND;
    case C::SelLineDown: return B::SCI_LINEDOWNEXTEND;
    case C::SelWordLeft: return B::SCI_WORDLEFTEXTEND;
    case C::SelWordRight: return B::SCI_WORDRIGHTEXTEND;
    case C::SelLineStart: return B::SCI_VCHOMEEXTEND;
    case C::SelLineEnd: return B::SCI_LINEENDEXTEND;
    case C::SelPageUp: return B::SCI_PAGEUPEXTEND;
    case C::SelPageDown: return B::SCI_PAGEDOWNEXTEND;
    case C::SelDocStart: return B::SCI_DOCUMENTSTARTEXTEND;
    case C::SelDocEnd: return B::SCI_DOCUMENTENDEXTEND;
    case C::RectCharLeft: return B::SCI_CHARLEFTRECTEXTEND;
    case C::RectCharRight: return B::SCI_CHARRIGHTRECTEXTEND;
    case C::RectLineUp: return B::SCI_LINEUPRECTEXTEND;
    case C::RectLineDown: return B::SCI_LINEDOWNRECTEXTEND;
    case C::ScrollLineUp: return B::SCI_LINESCROLLUP;
    case C::ScrollLineDown: return B::SCI_LINESCROLLDOWN;
    case C::CentreCaret: return B::SCI_VERTICALCENTRECARET;
    case C::DeleteBack: return B::SCI_DELETEBACK;
    case C::DeleteChar: return B::SCI_CLEAR;
    case C::DeleteWordLeft: return B::SCI_DELWORDLEFT;
    case C::DeleteWordRight: return B::SCI_DELWORDRIGHT;
    case C::DeleteLine: return B::SCI_LINEDELETE;
    case C::DeleteToLineEnd: return B::SCI_DELLINERIGHT;
    case C::DeleteToLineStart: return B::SCI_DELLINELEFT;
    case C::NewLine: return B::SCI_NEWLINE;
    case C::BackTab: return B::SCI_BACKTAB;
    case C::ToggleOverwrite: return B::SCI_EDITTOGGLEOVERTYPE;
    case C::Undo: return B::SCI_UNDO;
    case C::Redo: return B::SCI_REDO;
    case C::LineCut: return B::SCI_LINECUT;
    case C::LineCopy: return B::SCI_LINECOPY;
    case C::LineTranspose: return B::SCI_LINETRANSPOSE;
    case C::MoveLinesUp: return B::SCI_MOVESELECTEDLINESUP;
    case C::MoveLinesDown: return B::SCI_MOVESELECTEDLINESDOWN;
    default: return 0;
    }
}

// The control's own bindings that match a menu item's key and action.
bool KeepsControlKey(QsciCommand::Command command, int key)
{
    // The key is compared with the combined value the command holds, so only these exact Ctrl
    // combinations are kept.
    switch (command) {
    case QsciCommand::SelectionCut: return key == (Qt::CTRL | Qt::Key_X).toCombined();
    case QsciCommand::SelectionCopy: return key == (Qt::CTRL | Qt::Key_C).toCombined();
    case QsciCommand::Paste: return key == (Qt::CTRL | Qt::Key_V).toCombined();
    case QsciCommand::SelectAll: return key == (Qt::CTRL | Qt::Key_A).toCombined();
    default: return false;
    }
}

} // namespace

// Static, so replacing it changes what Ctrl+click on an address does in every editor.
std::function<void(const QUrl&)> TDCMemo::UrlOpener = [](const QUrl& url) {
    QDesktopServices::openUrl(url);
};

// Empty unless set; mousePressEvent calls it only when set, and a true result means the click was
// handled.
std::function<bool(TDCMemo*, long position)> TDCMemo::CtrlClickHandler;

void TDCMemo::ApplyBehaviour()
{
    // Every key is the key mapping's: the control's own bindings would take
    // keys that belong to the menus (Ctrl+D, Ctrl+T, Ctrl+Y, ...). Only the
    // clipboard and select-all keys stay, as they do what the menu items of
    // the same keys do, also where a control has no menu; undo and redo are
    // ours (see keyPressEvent).
    for (QsciCommand* command : standardCommands()->commands()) {
        // Primary keys are cleared unless KeepsControlKey keeps them; every alternate key is
        // cleared.
        const bool keep = KeepsControlKey(command->command(), command->key());
        if (command->key() && !keep)
            command->setKey(0);
        if (command->alternateKey())
            command->setAlternateKey(0);
    }

    // qMax keeps both widths at least 1 when a setting holds 0 or less.
    setTabWidth(qMax(1, SpacesInTab));
    setIndentationWidth(qMax(1, BlockIndent));
    setTabIndents(true);

    // Virtual space: the caret may go past the end of a line unless Limit
    // EOL holds it there; past the end of the file means scrolling past the
    // last line.
    SendScintilla(SCI_SETVIRTUALSPACEOPTIONS,
                  StringsOptions.testFlag(soLimitEOL) ? SCVS_RECTANGULARSELECTION
                                                      : SCVS_RECTANGULARSELECTION | SCVS_USERACCESSIBLE);
    // SCI_SETENDATLASTLINE 1 stops scrolling at the last line; Beyond file end sends 0 to allow
    // scrolling past it.
    SendScintilla(SCI_SETENDATLASTLINE, StringsOptions.testFlag(soBeyondFileEnd) ? 0L : 1L);
    // With Select only text off, the selection is filled past each line end to the window's edge.
    SendScintilla(SCI_SETSELEOLFILLED, Options.testFlag(moSelectOnlyText) ? 0L : 1L);
    // RunEditorCommand calls ApplyBehaviour again when the overwrite mode toggles, so the caret
    // shape follows it.
    SendScintilla(SCI_SETCARETSTYLE,
                  Options.testFlag(moOverwriteCaret) && overwriteMode() ? CARETSTYLE_BLOCK : CARETSTYLE_LINE);

    SendScintilla(SCI_SETHSCROLLBAR, HideScrollBars ? 0L : 1L);
    SendScintilla(SCI_SETVSCROLLBAR, HideScrollBars ? 0L : 1L);
    // The scroll range starts at HorzMaxPos columns and grows with longer
    // lines, so no text is ever out of reach.
    const long columnWidth = SendScintilla(SCI_TEXTWIDTH, STYLE_DEFAULT, "m");
    // Columns become pixels through the width of "m" in the default style: 80 columns at 8 pixels
    // give 640. Both factors are at least 1, so the width is never 0.
    SendScintilla(SCI_SETSCROLLWIDTH, qMax(1L, long(HorzMaxPos) * qMax(1L, columnWidth)));

    // The gutter's separating line: a one-pixel colour margin after it.
    const bool gutter = Options.testFlag(moDrawGutter);
    // A colour margin of width 1 draws the separating line; width 0 hides it when the gutter is
    // off.
    SendScintilla(SCI_SETMARGINTYPEN, GutterLineMargin, long(SC_MARGIN_COLOUR));
    SendScintilla(SCI_SETMARGINWIDTHN, GutterLineMargin, gutter ? 1L : 0L);
    SendScintilla(SCI_SETMARGINBACKN, GutterLineMargin, GutterLineColor);

    SendScintilla(SCI_INDICSETSTYLE, UrlIndicator, INDIC_PLAIN);
    const TTextStyle& url = TextStyles.at(tsUrl);
    SendScintilla(SCI_INDICSETFORE, UrlIndicator,
                  url.FontColor == clUseControlFont ? FontColor : ColorOfNumber(url.FontColor));
    // The hidden state of the block is kept when the options are applied again.
    SendScintilla(SCI_INDICSETSTYLE, BlockIndicator, blockHidden_ ? INDIC_HIDDEN : INDIC_STRAIGHTBOX);
    SendScintilla(SCI_INDICSETFORE, BlockIndicator, SelBackColor);
    // Alpha 90 out of 255, drawn under the text, tints the block lightly without covering its
    // characters.
    SendScintilla(SCI_INDICSETALPHA, BlockIndicator, 90L);
    SendScintilla(SCI_INDICSETUNDER, BlockIndicator, 1L);

    // The dynamic property records that the update handler is connected, so repeated calls connect
    // it once per control.
    static const auto connected = "orxUrlWatch";
    if (!property(connected).toBool()) {
        setProperty(connected, true);
        connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) { HighlightUrlsInView(); });
    }
    HighlightUrlsInView();
}

void TDCMemo::HighlightUrlsInView()
{
    // Clearing and filling act on the current indicator, so it is chosen first.
    SendScintilla(SCI_SETINDICATORCURRENT, UrlIndicator);
    if (!HighlightUrls) {
        // With highlighting off the whole text is cleared, not only the lines in view.
        SendScintilla(SCI_INDICATORCLEARRANGE, 0, SendScintilla(SCI_GETLENGTH));
        return;
    }
    const long firstVisible = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    // The first visible display line is turned into a document line, since folded lines make the
    // two counts differ.
    const int first = int(SendScintilla(SCI_DOCLINEFROMVISIBLE, firstVisible));
    // One line more than fits on screen covers a partly shown line at the bottom; the result is
    // clamped to the last line.
    const int last = qMin(lines() - 1, first + int(SendScintilla(SCI_LINESONSCREEN)) + 1);
    for (int line = first; line <= last; ++line) {
        const long start = SendScintilla(SCI_POSITIONFROMLINE, line);
        const long end = SendScintilla(SCI_GETLINEENDPOSITION, line);
        // Each line's old marks are cleared before the new ones go in, so edited text keeps none
        // that no longer match; lines out of view keep theirs until they are scrolled in.
        SendScintilla(SCI_INDICATORCLEARRANGE, start, end - start);
        const QString lineText = text(line);
        for (const TUrlSpan& span : FindUrls(lineText)) {
            // Character offsets to byte positions of the UTF-8 document.
            const long from = start + lineText.left(span.Start).toUtf8().size();
            const long length = lineText.mid(span.Start, span.Length).toUtf8().size();
            SendScintilla(SCI_INDICATORFILLRANGE, from, length);
        }
    }
}

bool TDCMemo::event(QEvent* event)
{
    // ShortcutOverride arrives before the key press; accepting it keeps an application shortcut on
    // the same key from firing.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A key the mapping binds, or the second key of a chord, is the
        // editor's, not a shortcut's.
        const bool mapped = pendingPrefix_.key() != Qt::Key_unknown
                            || LookUpKey(KeyMappingTable(KeyMappingIndex(KeyMapping)), CombinationOf(key)).Kind
                                   != TKeyLookup::None;
        // A read-only editor leaves its mapped keys to the shortcuts, while template keys are
        // taken in either case.
        if ((mapped && !isReadOnly()) || IsTemplateKey(key)) {
            key->accept();
            return true;
        }
    }
    return QsciScintilla::event(event);
}

bool TDCMemo::HandleMappedKey(QKeyEvent* event)
{
    // False leaves the event to the caller's usual handling.
    if (IsModifierKey(event->key()))
        return false;
    const QList<TKeyBinding>& table = KeyMappingTable(KeyMappingIndex(KeyMapping));
    // The prefix is cleared before the lookup, so the second key ends the chord whatever it finds.
    if (pendingPrefix_.key() != Qt::Key_unknown) {
        const QKeyCombination prefix = pendingPrefix_;
        pendingPrefix_ = QKeyCombination(Qt::Key_unknown);
        // An unknown second key ends the chord and is dropped.
        const TKeyLookup found = LookUpSecondKey(table, prefix, CombinationOf(event));
        if (found.Kind == TKeyLookup::Bound)
            RunEditorCommand(found.Command);
        event->accept();
        return true;
    }
    const TKeyLookup found = LookUpKey(table, CombinationOf(event));
    if (found.Kind == TKeyLookup::None)
        return false;
    // A prefix runs nothing: it is stored, and the next key completes the chord.
    if (found.Kind == TKeyLookup::Prefix)
        pendingPrefix_ = CombinationOf(event);
    else
        RunEditorCommand(found.Command);
    event->accept();
    return true;
}

void TDCMemo::BeforeTypedText(const QKeyEvent* event)
{
    // Only printable text from a key whose modifiers KeyChordTypesText accepts is treated as
    // typing; other keys leave selection and undo as they are.
    if (event->text().isEmpty() || !event->text().at(0).isPrint() || isReadOnly()
        || !KeyChordTypesText(event->modifiers()))
        return;
    // Typing replaces the selected block only with Overwrite blocks on and
    // Persistent blocks off; otherwise the text goes in at the caret.
    if (hasSelectedText()
        && (!StringsOptions.testFlag(soOverwriteBlocks) || StringsOptions.testFlag(soPersistentBlocks)))
        SendScintilla(SCI_SETEMPTYSELECTION, SendScintilla(SCI_GETCURRENTPOS));
    // Without group undo every key is an undo step of its own.
    if (!StringsOptions.testFlag(soGroupUndo)) {
        // An empty undo action between two keys keeps the control from merging their typing into
        // one undo step.
        SendScintilla(SCI_BEGINUNDOACTION);
        SendScintilla(SCI_ENDUNDOACTION);
    }
}

void TDCMemo::TabKey()
{
    // A selection over several lines is indented as lines instead of getting spaces.
    if (SelectionSpansLines()) {
        IndentSelection(false);
        return;
    }
    const long pos = SendScintilla(SCI_GETCURRENTPOS);
    const int caretLine = int(SendScintilla(SCI_LINEFROMPOSITION, pos));
    // Virtual space counts, so a caret 3 places past the end of a 10-character line is at column
    // 13.
    const int column = int(SendScintilla(SCI_GETCOLUMN, pos))
                       + int(SendScintilla(SCI_GETSELECTIONNCARETVIRTUALSPACE, 0L));
    int target = -1;
    if (StringsOptions.testFlag(soSmartTab) && caretLine > 0) {
        QString above = text(caretLine - 1);
        // Line ends are cut and each tab counts as SpacesInTab spaces, so SmartTabColumn sees the
        // line above as plain columns.
        while (above.endsWith(QLatin1Char('\n')) || above.endsWith(QLatin1Char('\r')))
            above.chop(1);
        above.replace(QLatin1Char('\t'), QString(qMax(1, SpacesInTab), QLatin1Char(' ')));
        target = SmartTabColumn(above, column);
    }
    // Used when Smart tab is off, the caret is on the first line, or SmartTabColumn gives a
    // negative column; missing tab stops take the defaults.
    if (target < 0)
        target = NextTabStop(column, TabStops.value(0, DefaultTabStop1), TabStops.value(1, DefaultTabStop2));
    if (hasSelectedText())
        removeSelectedText();
    // At least one space goes in even when the target is not past the caret: column 13 with target
    // 16 gives 3 spaces.
    const QByteArray spaces(qMax(1, target - column), ' ');
    SendScintilla(SCI_REPLACESEL, spaces.constData());
}

std::pair<int, int> TDCMemo::BlockRange() const
{
    const long length = SendScintilla(SCI_GETLENGTH);
    // Position 0 is tested first because the end asked for from 0 would otherwise be taken for the
    // block's start.
    const bool atTextStart = SendScintilla(SCI_INDICATORVALUEAT, BlockIndicator, 0L) != 0;
    // While no block is marked the control keeps no runs of the indicator
    // and gives 0 as the end of any; that is no block at the text's start.
    const long start = atTextStart ? 0 : SendScintilla(SCI_INDICATOREND, BlockIndicator, 0L);
    // Empty text, a start at or past the end, or 0 with no run at position 0 all mean no block.
    if (length == 0 || start >= length || (start == 0 && !atTextStart))
        return {-1, -1};
    // Only the first run is taken; SetBlock never fills more than one range.
    const long end = SendScintilla(SCI_INDICATOREND, BlockIndicator, start);
    return {int(start), int(end)};
}

void TDCMemo::SetBlock(int start, int end)
{
    SendScintilla(SCI_SETINDICATORCURRENT, BlockIndicator);
    // The whole text is cleared first, so a new block always replaces the old one, and a start
    // below 0 or an end not after the start leaves none, as SetBlock(-1, -1) does.
    SendScintilla(SCI_INDICATORCLEARRANGE, 0, SendScintilla(SCI_GETLENGTH));
    // A block that is set again is always shown, even if the old one was hidden.
    blockHidden_ = false;
    SendScintilla(SCI_INDICSETSTYLE, BlockIndicator, INDIC_STRAIGHTBOX);
    if (start >= 0 && end > start)
        SendScintilla(SCI_INDICATORFILLRANGE, start, end - start);
}

void TDCMemo::RunEditorCommand(TEditorCommand command)
{
    using C = TEditorCommand;
    // These are handled before the table lookup, so they go through undo() and redo() and not
    // through the messages ScintillaMessageOf lists for them.
    if (command == C::Undo || command == C::Redo) {
        command == C::Undo ? undo() : redo();
        return;
    }
    // Shift+Tab on a selection of several lines shifts them back like Tab
    // shifts them on; elsewhere it is the control's own.
    if (command == C::BackTab && SelectionSpansLines()) {
        IndentSelection(true);
        return;
    }
    if (const int message = ScintillaMessageOf(command)) {
        // Comparing the mode before and after the message catches any command that toggles
        // overwrite.
        const bool wasOverwrite = overwriteMode();
        SendScintilla(message);
        if (overwriteMode() != wasOverwrite) {
            ApplyBehaviour(); // the caret shape follows the mode
            emit OnStateChange(csModeChanged);
        }
        return;
    }
    const long pos = SendScintilla(SCI_GETCURRENTPOS);
    const int caretLine = int(SendScintilla(SCI_LINEFROMPOSITION, pos));
    // The block is read once for the whole switch; both values are -1 when there is none.
    const auto [blockStart, blockEnd] = BlockRange();
    const bool editable = !isReadOnly();
    switch (command) {
    case C::MatchBrace: moveToMatchingBrace(); break;
    case C::SelectToBrace: selectToMatchingBrace(); break;
    case C::Cancel:
        SendScintilla(SCI_CANCEL);
        // The selection collapses at the caret position read before the switch.
        SendScintilla(SCI_SETEMPTYSELECTION, pos);
        break;
    case C::Tab: if (editable) TabKey(); break;
    case C::Cut:
    case C::Copy:
        if (SendScintilla(SCI_GETSELECTIONMODE) == SC_SEL_LINES) {
            // Marked lines go whole, with their line ends.
            const long from = SendScintilla(SCI_GETSELECTIONSTART);
            const long to = SendScintilla(SCI_GETSELECTIONEND);
            const long first = SendScintilla(SCI_POSITIONFROMLINE, SendScintilla(SCI_LINEFROMPOSITION, from));
            const long next = SendScintilla(SCI_LINEFROMPOSITION, to) + 1;
            const long last = next < lines() ? SendScintilla(SCI_POSITIONFROMLINE, next) : SendScintilla(SCI_GETLENGTH);
            SendScintilla(SCI_CANCEL);
            SendScintilla(SCI_SETSELECTIONMODE, SC_SEL_STREAM);
            SendScintilla(SCI_CANCEL);
            SendScintilla(SCI_SETSEL, first, last);
        }
        if (command == C::Copy)
            copy();
        else if (editable)
            cut();
        break;
    case C::Paste: if (editable) paste(); break;
    case C::KillToLineEnd: {
        if (!editable)
            break;
        const long lineEnd = SendScintilla(SCI_GETLINEENDPOSITION, caretLine);
        // With the caret before the line end the rest of the line is cut; at the end, the line
        // break up to the next line's start is cut.
        const long to = pos < lineEnd ? lineEnd : SendScintilla(SCI_POSITIONFROMLINE, caretLine + 1);
        // Nothing is selected or cut when the range would be empty.
        if (to > pos) {
            SendScintilla(SCI_SETSEL, pos, to);
            cut();
        }
        break;
    }
    case C::OpenLine:
        if (editable) {
            // Going back to the old position leaves the caret before the new line break.
            SendScintilla(SCI_NEWLINE);
            SendScintilla(SCI_GOTOPOS, pos);
        }
        break;
    case C::InsertLineAbove:
        if (editable) {
            // The line is pushed down from column 0 and the caret moves up onto the new empty
            // line.
            SendScintilla(SCI_HOME);
            SendScintilla(SCI_NEWLINE);
            SendScintilla(SCI_LINEUP);
        }
        break;
    case C::InsertLineBelow:
        if (editable) {
            SendScintilla(SCI_LINEEND);
            SendScintilla(SCI_NEWLINE);
        }
        break;
    case C::UpperCase:
    case C::LowerCase:
        if (!editable)
            break;
        // The word from the caret to its end, so with the caret on the first "l" of "hello" only
        // "llo" changes.
        if (!hasSelectedText()) // the word at and after the caret
            SendScintilla(SCI_SETSEL, pos, SendScintilla(SCI_WORDENDPOSITION, pos, 1L));
        SendScintilla(command == C::UpperCase ? SCI_UPPERCASE : SCI_LOWERCASE);
        break;
    case C::MarkStream:
    case C::MarkLines:
    case C::MarkColumn:
        // A set move-extends flag means marking is on; a second press of any mark command ends it
        // at the caret.
        if (SendScintilla(SCI_GETMOVEEXTENDSSELECTION)) {
            SendScintilla(SCI_CANCEL); // a second press ends marking
            SendScintilla(SCI_SETEMPTYSELECTION, pos);
        } else {
            // The mode is set and the following moves extend the selection in it.
            SendScintilla(SCI_SETSELECTIONMODE,
                          command == C::MarkLines ? SC_SEL_LINES
                          : command == C::MarkColumn ? SC_SEL_RECTANGLE : SC_SEL_STREAM);
        }
        break;
    case C::BlockBegin:
        // The begin is kept so BlockEnd can use it while no block shows: begin at 10 without a
        // block shows nothing, and BlockEnd at 25 then marks 10 to 25. An old end past the caret
        // stays the end.
        blockBegin_ = int(pos);
        SetBlock(int(pos), blockEnd > pos ? blockEnd : -1);
        break;
    case C::BlockEnd: {
        const int begin = blockStart >= 0 ? blockStart : blockBegin_;
        if (begin >= 0 && pos > begin)
            SetBlock(begin, int(pos));
        break;
    }
    case C::BlockMarkWord:
        SetBlock(int(SendScintilla(SCI_WORDSTARTPOSITION, pos, 1L)),
                 int(SendScintilla(SCI_WORDENDPOSITION, pos, 1L)));
        break;
    case C::BlockMarkLine:
        // The line end is included; the last line ends at its own end.
        SetBlock(int(SendScintilla(SCI_POSITIONFROMLINE, caretLine)),
                 int(caretLine + 1 < lines() ? SendScintilla(SCI_POSITIONFROMLINE, caretLine + 1)
                                             : SendScintilla(SCI_GETLINEENDPOSITION, caretLine)));
        break;
    case C::BlockHide:
        if (blockStart < 0)
            break;
        // Hiding only swaps the indicator style; the block stays, but copy, move and delete do
        // nothing while it is hidden.
        blockHidden_ = !blockHidden_;
        SendScintilla(SCI_INDICSETSTYLE, BlockIndicator, blockHidden_ ? INDIC_HIDDEN : INDIC_STRAIGHTBOX);
        viewport()->update();
        break;
    case C::BlockCopy:
    case C::BlockMove: {
        if (!editable || blockStart < 0 || blockHidden_)
            break;
        // A move into the block itself, its edges included, does nothing.
        if (command == C::BlockMove && pos >= blockStart && pos <= blockEnd)
            break;
        const QByteArray bytes = Utf8Range(blockStart, blockEnd);
        // The delete and the insert form one undo step.
        SendScintilla(SCI_BEGINUNDOACTION);
        long at = pos;
        if (command == C::BlockMove) {
            // Positions are bytes, like the copied text. When the block lies before the caret, the
            // caret shifts back by its length: block 10 to 20 with caret 50 inserts at 40.
            SendScintilla(SCI_DELETERANGE, blockStart, long(bytes.size()));
            if (at > blockStart)
                at -= bytes.size();
        }
        SendScintilla(SCI_INSERTTEXT, at, bytes.constData());
        SendScintilla(SCI_ENDUNDOACTION);
        // The block follows the copied or moved text, and the caret goes to its start.
        SetBlock(int(at), int(at + bytes.size()));
        SendScintilla(SCI_GOTOPOS, at);
        break;
    }
    case C::BlockDelete:
        if (editable && blockStart >= 0 && !blockHidden_) {
            // The block mark is removed together with its text.
            SendScintilla(SCI_DELETERANGE, blockStart, long(blockEnd - blockStart));
            SetBlock(-1, -1);
        }
        break;
    case C::BlockIndent:
    case C::BlockUnindent:
        // The block's positions go to IndentLines, which picks the lines and returns at once in a
        // read-only editor.
        if (blockStart >= 0)
            IndentLines(blockStart, blockEnd, command == C::BlockUnindent);
        break;
    case C::GotoBlockBegin:
        if (blockStart >= 0)
            SendScintilla(SCI_GOTOPOS, blockStart);
        break;
    case C::GotoBlockEnd:
        if (blockStart >= 0)
            SendScintilla(SCI_GOTOPOS, blockEnd);
        break;
    default: break;
    }
}

void TDCMemo::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint at = event->position().toPoint();
        // POSITIONFROMPOINTCLOSE gives -1 away from any character, so clicks in margins or past
        // the text skip the tests below.
        const long pos = SendScintilla(SCI_POSITIONFROMPOINTCLOSE, at.x(), at.y());
        // Ctrl+click on a highlighted web address opens it.
        if (HighlightUrls && (event->modifiers() & Qt::ControlModifier) && pos >= 0
            && SendScintilla(SCI_INDICATORVALUEAT, UrlIndicator, pos)) {
            // The run of the indicator under the click gives the whole address, which UrlToOpen
            // turns into what is opened.
            const long start = SendScintilla(SCI_INDICATORSTART, UrlIndicator, pos);
            const long end = SendScintilla(SCI_INDICATOREND, UrlIndicator, pos);
            const QString found = QString::fromUtf8(Utf8Range(start, end));
            UrlOpener(QUrl(UrlToOpen(found)));
            event->accept();
            return;
        }
        // Addresses are tested first, so CtrlClickHandler only sees Ctrl+clicks elsewhere.
        if ((event->modifiers() & Qt::ControlModifier) && pos >= 0 && CtrlClickHandler
            && CtrlClickHandler(this, pos)) {
            event->accept();
            return;
        }
        // Without dragging a click in the selection only places the caret.
        if (Options.testFlag(moDisableDrag) && hasSelectedText() && pos >= 0
            && pos >= SendScintilla(SCI_GETSELECTIONSTART) && pos < SendScintilla(SCI_GETSELECTIONEND))
            SendScintilla(SCI_SETEMPTYSELECTION, SendScintilla(SCI_GETCURRENTPOS));
    }
    QsciScintilla::mousePressEvent(event);
}

void TDCMemo::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && Options.testFlag(moDblClickLine)) {
        const QPoint at = event->position().toPoint();
        // POSITIONFROMPOINT gives the nearest position even away from the text, so a double click
        // past a line's end still picks that line.
        const long pos = SendScintilla(SCI_POSITIONFROMPOINT, at.x(), at.y());
        const int line = int(SendScintilla(SCI_LINEFROMPOSITION, pos));
        // The whole line with its line break; the last line has none and ends at its end.
        const long end = line + 1 < lines() ? SendScintilla(SCI_POSITIONFROMLINE, line + 1)
                                            : SendScintilla(SCI_GETLINEENDPOSITION, line);
        SendScintilla(SCI_SETSEL, SendScintilla(SCI_POSITIONFROMLINE, line), end);
        event->accept();
        return;
    }
    QsciScintilla::mouseDoubleClickEvent(event);
}
