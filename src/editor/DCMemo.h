#pragma once
// The editor control: our class over QsciScintilla that gives the editor
// window what it needs (text as lines, loading and writing with a line-end
// format, caret as column and line from 0, modified flag, typing mode,
// undo state, word at the caret, one marked line, change and state events)
// and holds the editor settings that the options dialog sets.

#include <QFlags>
#include <QPoint>
#include <QStringList>
#include <Qsci/qsciscintilla.h>

#include <functional>
#include <map>
#include <vector>
#include <QKeyCombination>
#include <QUrl>

#include "settings/BuiltinTemplates.h"
#include "editor/KeyMappings.h"
#include "editor/ReplaceStep.h"
#include "platform/SourceText.h"
#include "settings/TextStyles.h"

enum TStringsOption {
    soBackUnindents = 1 << 0, soGroupUndo = 1 << 1, soForceCutCopy = 1 << 2,
    soAutoIndent = 1 << 3, soSmartTab = 1 << 4, soFindTextAtCursor = 1 << 5,
    soOverwriteBlocks = 1 << 6, soLimitEOL = 1 << 7, soPersistentBlocks = 1 << 8,
    soBeyondFileEnd = 1 << 9
};
Q_DECLARE_FLAGS(TStringsOptions, TStringsOption)

enum TMemoOption {
    moDrawMargin = 1 << 0, moDrawGutter = 1 << 1, moThumbTracking = 1 << 2,
    moColorSyntax = 1 << 3, moLeftIndent = 1 << 4, moDrawLineBookmarks = 1 << 5,
    moDblClickLine = 1 << 6, moDisableDrag = 1 << 7, moOverwriteCaret = 1 << 8,
    moSelectOnlyText = 1 << 9, moFoldMargin = 1 << 10
};
Q_DECLARE_FLAGS(TMemoOptions, TMemoOption)

enum TPrintOption {
    poShowProgress = 1 << 0, poWrapLines = 1 << 1, poInColor = 1 << 2,
    poPrintHeader = 1 << 3, poPrintSel = 1 << 4, poPrintSyntax = 1 << 5
};
Q_DECLARE_FLAGS(TPrintOptions, TPrintOption)

// What changed, as reported by OnStateChange.
// A selection can change while the caret stays (Select All from the start
// of the text), so it has its own bit.
enum TStateChange { csTextChanged = 1 << 0, csCaretMoved = 1 << 1, csModeChanged = 1 << 2,
                    csModifiedChanged = 1 << 3, csSelectionChanged = 1 << 4 };
Q_DECLARE_FLAGS(TStateChanges, TStateChange)

// Markers 1 to 10 are the bookmarks 1 to 10; the gutter shows them while
// moDrawLineBookmarks is set.
inline constexpr int FirstBookmarkMarker = 1;
inline constexpr int BookmarkCount = 10;
inline constexpr int BookmarkMarkerMask = ((1 << BookmarkCount) - 1) << FirstBookmarkMarker;

class QTimer;
class TCustomDCParser;
class TDCLexer;

class TDCMemo : public QsciScintilla {
    Q_OBJECT
public:
    explicit TDCMemo(QWidget* parent = nullptr);
    ~TDCMemo() override;

    // --- Text ---
    // Replaces the text with the file's, caret at the start, undo history and
    // modified flag cleared. On failure the text is unchanged and *error says
    // why.
    bool LoadFromFile(const QString& path, QString* error);
    // Writes every line followed by the line end of OutFormat, in the
    // encoding the file was loaded in.
    bool SaveToFile(const QString& path, QString* error);
    void SetUtf8Text(const QByteArray& utf8);
    QByteArray Utf8Text() const;
    // The bytes from start to end (positions of the text), without a copy
    // of the rest.
    QByteArray Utf8Range(long start, long end) const;

    TOutFormat OutFormat = TOutFormat::ofWindows;
    TTextEncoding Encoding = TTextEncoding::Utf8;

    // --- Caret (column, line), both from 0 ---
    QPoint CaretPos() const;
    // The byte position of a column (in characters) of a line, and the
    // number of characters between two byte positions.
    int PositionOf(int column, int line) const;
    long CharactersBetween(long start, long end) const;
    void SetCaretPos(int column, int line);
    void SetCaretLine(int line);
    void SetCaretColumn(int column);

    // --- State ---
    bool Modified() const { return isModified(); }
    void ClearModified() { setModified(false); }
    bool OverwriteMode() const { return overwriteMode(); }
    bool CanUndo() const { return isUndoAvailable(); }
    bool CanRedo() const { return isRedoAvailable(); }
    void ClearUndo();
    // Undo and redo take back a whole step at once, however many pieces it
    // has (a Replace All of thousands of matches), see ChangeInBulk.
    void undo() override;
    void redo() override;
    // Runs a change made of many pieces (a Replace All, an undo, indenting a
    // block) with the control's change note for each piece held back: for
    // each one the control counts the characters from the start of the text
    // for accessibility, so a change of n pieces would cost n times the text.
    // One text-changed report follows instead.
    void ChangeInBulk(const std::function<void()>& change);
    // Makes the replacements of `step` as one undo step, which undo and redo
    // take back and make again whole, each in one pass over its pieces
    // (DCMemoReplaceSteps.cpp). The control then keeps one mark in its undo
    // history instead of a copy of every piece's old and new text.
    void ReplaceInOneStep(TReplaceStep step);
    // Runs what a key or an input method does with the control's note for
    // each inserted or deleted piece held back (each would count the
    // characters from the start of the text); one text-changed report
    // follows when the text changed.
    void ChangeByUser(const std::function<void()>& change);
    // The clipboard and selection commands of the menus go the same way.
    void cut() override;
    void paste() override;
    void removeSelectedText() override;
    void replaceSelectedText(const QString& text) override;
    void insert(const QString& text) override;
    // Colouring a line lays it out again, and a line longer than
    // LongLineLimit costs as much to lay out as the key itself: while the
    // user types in one, it is coloured when typing pauses for
    // LongLineColourDelay.
    static constexpr int LongLineColourDelay = 300;
    // Colours what typing left uncoloured now (before the styles are read).
    void EndDeferredColouring();
    // Colours the whole text now.
    void ColourWholeText();
    // The first line of the loaded text longer than LongLineLimit
    // characters, or -1. The control lays such a line out whole for every
    // change in it, which takes a noticeable time for a line of megabytes.
    static constexpr qsizetype LongLineLimit = 100000;
    int LongLine() const { return longLine_; }
    int SelLength() const;
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool readOnly) { setReadOnly(readOnly); }

    // The word around the caret, ended by Delimeters and by blanks.
    QString WordAtCaret() const;
    // Where that word starts and ends on the caret's line, as columns.
    std::pair<int, int> WordColumnsAtCaret() const;
    // The point in the viewport below the start of that word, where choice
    // lists open.
    QPoint PointBelowWordStart() const;
    QString Delimeters;

    // Marks one line with a named text style; the line marked before gets its
    // own style back. -1 or an unknown style removes the mark.
    void MarkLine(int line, const QString& styleName);
    int MarkedLine() const { return markedLine_; }

    // --- Debugger marks (DCMemoDebugMarks.cpp) ---
    // The lines (from 0) that hold a breakpoint: the "BreakPoint" picture in
    // the gutter on the colours of the "BreakPoint" style. The marks move
    // with the text as lines are inserted and deleted above them.
    void SetBreakpointLines(const QList<int>& lines);
    QList<int> BreakpointLines() const;
    // The line where the debugged program stands, in the "SingleStep line"
    // style with an arrow in the gutter; -1 removes the mark.
    void SetExecutionLine(int line);
    int ExecutionLine() const;

    // --- Highlighting ---
    // The highlighter in use, or none; colouring happens only while
    // moColorSyntax is in Options.
    void SetSyntaxParser(TCustomDCParser* parser);
    TCustomDCParser* SyntaxParser() const { return syntaxParser_; }

    // --- Folding (DCMemoFolding.cpp): with moFoldMargin and a highlighter
    // that folds; the fold levels come with the colouring ---
    bool FoldingOn() const;
    // Folds or unfolds the innermost block that holds the caret's line.
    void ToggleFoldAtCaret();
    // Every fold closed, or every fold open.
    void FoldAllBlocks(bool fold);
    // Colouring sets fold levels between these two calls, and reports each
    // line whose level it changed (the lexer makes the calls): a line that
    // becomes a header starts open, and a closed fold whose first line stops
    // being a header is opened at the end.
    void FoldLevelsChanging();
    void FoldLevelChanged(int line, int now, int previous);
    void FoldLevelsChanged();

    // --- Settings (applied with ApplySettings) ---
    TStringsOptions StringsOptions;
    TMemoOptions Options;
    TPrintOptions PrintOptions;
    QString KeyMapping;
    QList<int> TabStops;
    int SpacesInTab = 8;
    int BlockIndent = 1;
    bool WantTabs = true;
    bool HideScrollBars = false;
    bool HighlightUrls = false;
    int HorzMaxPos = 512;
    bool UseMonoFont = true;
    int MarginPos = 80;
    int GutterWidth = 24;
    QColor MarginPen;
    QColor GutterBrush;
    QColor GutterLineColor;
    int LeftIndent = 2;
    QFont MemoFont;
    QColor Color;
    QColor FontColor;
    QColor SelColor, SelBackColor, MatchColor, MatchBackColor;
    std::array<TTextStyle, TextStyleCount> TextStyles;
    QList<TCodeTemplate> CodeTemplates;
    QString TemplatesType;

    // Puts the settings above into the control.
    void ApplySettings();

    // --- Code templates (DCMemoTemplates.cpp), with TemplatesType "Custom" ---
    // Ctrl+J: the template the word at the caret names exactly goes in at
    // once; otherwise a choice list offers the templates it may name.
    void ExpandCodeTemplate();
    // Replaces the word at the caret with the template's code, indented to
    // the word's column, the caret where the template marks it.
    void InsertCodeTemplate(int index);

    // --- Key mappings and the behaviour options (DCMemoOptions.cpp) ---
    // Runs one command of the key mappings.
    void RunEditorCommand(TEditorCommand command);
    // The persistent block of the Ctrl+K commands: its start and end, or
    // start == end == -1 when there is none.
    std::pair<int, int> BlockRange() const;
    // Colours the web addresses of the lines in view (HighlightUrls).
    void HighlightUrlsInView();
    // How a Ctrl+click on a web address opens it; tests replace it.
    static std::function<void(const QUrl&)> UrlOpener;
    // What a Ctrl+click elsewhere in the text does (Find Declaration, when
    // installed): given the control and the position clicked, true when it
    // took the click.
    static std::function<bool(TDCMemo*, long position)> CtrlClickHandler;

    // --- Block indent (DCMemoBlockIndent.cpp), by the rule of BlockIndent.h ---
    // Shifts the lines from position start to position end by BlockIndent
    // columns (to the left with outdent), in one undo step.
    void IndentLines(long start, long end, bool outdent);
    // The same for the selection, or for the caret's line without one.
    void IndentSelection(bool outdent);
    // A selection that touches more than one line: Tab and Shift+Tab shift
    // its lines.
    bool SelectionSpansLines() const;

signals:
    void OnChange();
    void OnStateChange(TStateChanges changes);
    void OnKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void OnKeyUp(int key, Qt::KeyboardModifiers modifiers);
    // A click in the gutter beside a line (from 0).
    void GutterClicked(int line);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // Files dragged from the file manager are left to the frame, which opens
    // them; text drags stay with the editor.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // DCMemoChangeNotes.cpp: the caret and change reports.
    void ConnectChangeNotes();
    // DCMemoDebugMarks.cpp: the marks' pictures and colours, and the
    // gutter's clicks (connected once, by the constructor).
    void DefineDebugMarks();
    void ConnectGutterClicks();
    void ApplyDebugMarkColours();
    void HandleKey(QKeyEvent* event);
    long reportedCaret_ = 0;
    long reportedAnchor_ = 0;
    QTimer* deferredColouring_ = nullptr;
    // How far the text was coloured, and its size, before a change.
    struct TStyledExtent {
        long EndStyled = 0;
        long Length = 0;
        long Lines = 0;
    };
    void DeferColouringOfLongLine(const TStyledExtent& before);
    bool textChanging_ = false;
    // The steps made by ReplaceInOneStep, by the number the control's undo
    // history knows them by, and whether each is taken back now.
    struct TKeptStep {
        TReplaceStep Step;
        bool TakenBack = false;
    };
    std::map<long, TKeptStep> keptSteps_;
    long nextStepNumber_ = 1;
    // Set while the control undoes or redoes: the kept step it came to.
    bool undoingOrRedoing_ = false;
    long stepReached_ = 0;
    // The control's note that its undo or redo came to a kept step.
    void KeptStepReached(long number, bool takeBack);
    void UndoOrRedo(bool undo);
    void ReplayStep(long number, bool takeBack);
    void ReplaceBytes(qsizetype start, qsizetype end, std::string_view bytes);
    void ForgetKeptSteps(bool all);
    bool IsTemplateKey(const QKeyEvent* event) const;
    // The options of the control beyond colours and font (DCMemoOptions.cpp).
    void ApplyBehaviour();
    // Runs the key through the key mapping; false when the mapping leaves
    // it to the control (text, and keys no mapping binds).
    bool HandleMappedKey(QKeyEvent* event);
    // Typed text: the block options and the undo grouping.
    void BeforeTypedText(const QKeyEvent* event);
    void TabKey();
    void SetBlock(int start, int end);
    void SetDesignTimeSettings();
    void ApplyColouring();
    void ApplyFolding();
    void OpenFoldOfLostHeader(int line);
    TCustomDCParser* syntaxParser_ = nullptr;
    TDCLexer* lexer_ = nullptr;
    int markedLine_ = -1;
    int markedHandle_ = -1;
    int longLine_ = -1;
    bool loading_ = false;
    int foldLevelsChanging_ = 0;
    std::vector<int> lostHeaders_; // closed folds whose header went, while colouring
    QKeyCombination pendingPrefix_{Qt::Key_unknown};
    int blockBegin_ = -1;
    bool blockHidden_ = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TStringsOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(TMemoOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(TPrintOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(TStateChanges)

// A 0x00BBGGRR colour number (or a system colour) as a QColor.
QColor ColorOfNumber(quint32 number);
